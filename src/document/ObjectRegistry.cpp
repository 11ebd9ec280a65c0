/*
 * Keeps one record per object with links to the objects whose bounds enclose it or lie inside it,
 * and answers which objects a point hits. Depth counts an object's containers, and the records
 * stay sorted with the deepest first, which HitTest relies on to prefer inner objects. Register,
 * Update, Replace and Unregister renew links and order. Update and HitTest read the bounds or
 * shape of registered objects, so an object has to be unregistered before it is destroyed.
 */
#include "document/ObjectRegistry.h"

#include <algorithm>

#include "objects/OAHVLine.h"
#include "objects/OAShapeControl.h"

namespace stikora {
namespace {

// Decides by kind whether an object can be a container: rkBox can, while rkOutline can lie inside
// others but never contains them.
struct TKindName {
  int objStyle;
  const char* typeName;
  int kind;
};

// Type name and registry kind by ObjStyle; lines are told apart by class below.
constexpr TKindName kKinds[] = {
    {osText, "Text", LabObjRec::rkBox},           {osBarCode, "Barcode", LabObjRec::rkBox},
    {osImage, "Image", LabObjRec::rkBox},         {osLine, "Line", LabObjRec::rkOutline},
    {osRectangle, "Rectangle", LabObjRec::rkOutline}, {osEllipse, "Ellipse", LabObjRec::rkOutline},
    {osInvertArea, "InvertArea", LabObjRec::rkBox},
};

// Shared edges count as enclosed, so two equal boxes enclose each other. Each then gains one level
// of depth, and both stay reachable by repeated clicks.
bool Encloses(const QRect& outer, const QRect& inner) {
  return outer.left() <= inner.left() && outer.top() <= inner.top() && outer.right() >= inner.right() &&
         outer.bottom() >= inner.bottom();
}

}  // namespace

bool ObjectHit(const TOAControl& object, QPoint point) {
  // An inverse area skips the class tests and is hit anywhere in its rectangle.
  if (object.ObjStyle() != osInvertArea) {
    if (const auto* line = dynamic_cast<const TOALineControl*>(&object)) return line->HitTest(point);
    if (const auto* shape = dynamic_cast<const TOAShapeControl*>(&object)) return shape->HitTest(point);
  }
  const QRect r = object.BoundsRect();
  // Edges included: the right and bottom edge lie one past the last pixel.
  return point.x() >= r.left() && point.x() <= r.left() + r.width() && point.y() >= r.top() &&
         point.y() <= r.top() + r.height();
}

// Freed ids are used again, the last one first. With ids 0, 1 and 2 taken, unregistering 1 makes
// the next object 1 and the one after it 3.
int TObjectRegistry::NewId() {
  if (!freeIds_.empty()) {
    const int id = freeIds_.back();
    freeIds_.pop_back();
    return id;
  }
  // The record count, unless an id kept while the pool was full already holds it.
  int id = static_cast<int>(records_.size());
  while (FindIdMutable(id)) ++id;
  return id;
}

// The pointer leads into records_ and holds only until the next insert, erase or sort. Links
// therefore store ids.
LabObjRec* TObjectRegistry::FindMutable(const TOAControl* object) {
  for (LabObjRec& r : records_)
    if (r.Object == object) return &r;
  return nullptr;
}

LabObjRec* TObjectRegistry::FindIdMutable(int id) {
  for (LabObjRec& r : records_)
    if (r.Id == id) return &r;
  return nullptr;
}

const LabObjRec* TObjectRegistry::Find(const TOAControl* object) const {
  return const_cast<TObjectRegistry*>(this)->FindMutable(object);
}

const LabObjRec* TObjectRegistry::FindId(int id) const { return const_cast<TObjectRegistry*>(this)->FindIdMutable(id); }

TOAControl* TObjectRegistry::ObjectOfId(int id) const {
  const LabObjRec* r = FindId(id);
  return r ? r->Object : nullptr;
}

void TObjectRegistry::Link(LabObjRec& container, LabObjRec& inner) {
  // When either list is full the whole link is dropped, so Depth always equals the number of
  // Containers.
  if (static_cast<int>(container.Contained.size()) >= LabObjRec::kMaxLinks ||
      static_cast<int>(inner.Containers.size()) >= LabObjRec::kMaxLinks)
    return;
  ++inner.Depth;
  container.Contained.push_back(inner.Id);
  inner.Containers.push_back(container.Id);
}

// Removes the record from both sides of its links, lowering the depth of what it contained; Update
// can then link afresh without duplicates.
void TObjectRegistry::Unlink(LabObjRec& record) {
  for (int id : record.Contained)
    if (LabObjRec* inner = FindIdMutable(id)) {
      std::erase(inner->Containers, record.Id);
      --inner->Depth;
    }
  for (int id : record.Containers)
    if (LabObjRec* outer = FindIdMutable(id)) std::erase(outer->Contained, record.Id);
  record.Contained.clear();
  record.Containers.clear();
  record.Depth = 0;
}

void TObjectRegistry::Sort() {
  std::stable_sort(records_.begin(), records_.end(),
                   [](const LabObjRec& a, const LabObjRec& b) { return a.Depth > b.Depth; });
}

void TObjectRegistry::Register(TOAControl* object) {
  if (!object || Find(object)) return;
  LabObjRec rec;
  rec.Object = object;
  rec.Id = NewId();
  for (const TKindName& k : kKinds)
    if (k.objStyle == object->ObjStyle()) {
      rec.TypeName = QLatin1String(k.typeName);
      rec.Kind = k.kind;
    }
  if (dynamic_cast<const TOAHVLine*>(object)) rec.TypeName = QStringLiteral("HVLine");
  // The record has to be in the list first, since Update finds it by its object.
  records_.push_back(std::move(rec));
  Update(object);
}

void TObjectRegistry::Update(const TOAControl* object) {
  LabObjRec* self = FindMutable(object);
  if (!self) return;
  Unlink(*self);
  const QRect box = object->BoundsRect();
  for (LabObjRec& other : records_) {
    if (&other == self) continue;
    const QRect otherBox = other.Object->BoundsRect();
    if (self->Kind != LabObjRec::rkOutline && Encloses(box, otherBox)) Link(*self, other);
    if (other.Kind != LabObjRec::rkOutline && Encloses(otherBox, box)) Link(other, *self);
  }
  // Sorting waits until the loop is over because self and other point into records_.
  Sort();
}

void TObjectRegistry::Unregister(const TOAControl* object) {
  LabObjRec* rec = FindMutable(object);
  if (!rec) return;
  Unlink(*rec);
  if (static_cast<int>(freeIds_.size()) < kMaxFreeIds) freeIds_.push_back(rec->Id);
  records_.erase(records_.begin() + (rec - records_.data()));
  // Objects that lay inside the removed one have lost a level, so the order is renewed.
  Sort();
}

// The record keeps its Id, TypeName and Kind, so ids held elsewhere now lead to the new object,
// which should be of the same kind.
void TObjectRegistry::Replace(const TOAControl* old, TOAControl* object) {
  if (LabObjRec* rec = FindMutable(old)) {
    rec->Object = object;
    Update(object);
  }
}

void TObjectRegistry::Clear() {
  records_.clear();
  freeIds_.clear();
}

std::vector<int> TObjectRegistry::HitTest(QPoint point) const {
  std::vector<int> hits;
  int depth = -1;
  for (const LabObjRec& r : records_) {
    if (!ObjectHit(*r.Object, point)) continue;
    // Stops at the first hit that lies less deep. A text inside an image has depth 1 against 0, so
    // a click on the text returns the text alone; misses do not end the search.
    if (depth >= 0 && r.Depth < depth) break;
    depth = r.Depth;
    hits.push_back(r.Id);
  }
  return hits;
}

}  // namespace stikora
