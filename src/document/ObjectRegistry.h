#pragma once

#include <QPoint>
#include <QString>
#include <vector>

namespace stikora {

class TOAControl;

// One object as hit testing knows it: how many box objects contain it, and which.
struct LabObjRec {
  static constexpr int kMaxLinks = 50;
  enum TKind { rkBox = 1, rkOutline = 2 };  // texts, images, barcodes, inverse areas / lines and shapes

  TOAControl* Object = nullptr;
  int Depth = 0;
  int Id = 0;
  int Kind = rkBox;
  QString TypeName;             // "Text", "Image", "Barcode", "HVLine", "Line", "Ellipse", "Rectangle", "InvertArea"
  std::vector<int> Contained;   // ids of the objects this one contains
  std::vector<int> Containers;  // ids of the objects that contain this one
};

// The hit-test registry of a document: a record per object, kept sorted deepest first, so that
// a click on objects stacked inside others picks the innermost ones.
class TObjectRegistry {
 public:
  static constexpr int kMaxFreeIds = 187;

  void Register(TOAControl* object);
  void Unregister(const TOAControl* object);
  // Recomputes an object's containment after it moved or changed size.
  void Update(const TOAControl* object);
  // Takes a replacement object in the place of another (same id and links).
  void Replace(const TOAControl* old, TOAControl* object);
  void Clear();

  const std::vector<LabObjRec>& Records() const { return records_; }
  const LabObjRec* Find(const TOAControl* object) const;
  const LabObjRec* FindId(int id) const;
  TOAControl* ObjectOfId(int id) const;

  // The ids of the objects under a workspace point, of the deepest level that has one.
  std::vector<int> HitTest(QPoint point) const;

 private:
  int NewId();
  void Link(LabObjRec& container, LabObjRec& inner);
  void Unlink(LabObjRec& record);
  void Sort();
  LabObjRec* FindMutable(const TOAControl* object);
  LabObjRec* FindIdMutable(int id);

  std::vector<LabObjRec> records_;
  std::vector<int> freeIds_;
};

// Whether a workspace point counts as a click on the object: its box for texts, images,
// barcodes and inverse areas; the hit area of lines, rectangles and ellipses.
bool ObjectHit(const TOAControl& object, QPoint point);

}  // namespace stikora
