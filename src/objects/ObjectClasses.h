#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "objects/TextDefaults.h"

namespace stikora {

class TOAControl;
class TObjectHost;

// The drawing tools; the same numbers are the object type codes of the label file.
enum TTool : int {
  tlSelect = 0,
  tlText = 1,
  tlBarCode = 2,
  tlImage = 3,
  tlLine = 4,
  tlRectangle = 5,
  tlEllipse = 6,
  tlHVLine = 7,
  tlInvertArea = 8,
};
inline constexpr int kToolCount = 9;

// The class name each drawing tool creates ("TOAText" for tlText, ...); empty for others.
QString ClassNameForTool(int tool);

// Everything a kind needs to set up a new object from a finished drag with its tool.
struct TCreateRequest {
  int tool = tlSelect;
  QPoint start;  // workspace pixels
  QPoint end;
  double zoom = 1.0;     // the document's zoom factor
  int printerDpi = 203;  // resolution of the document's printer
  TTextDefaults text;    // face, size and text of the interface language (texts only)
  // The kind's interactive step (property dialog, picture choice); false = the user cancelled.
  std::function<bool(TOAControl&)> completeInUi;
};

// One registered object class: how to construct it bare (file loading, undo, paste) and how
// to place a new one drawn with its tool.
struct TObjectClass {
  using ConstructFn = std::function<std::unique_ptr<TOAControl>(TObjectHost* owner)>;
  using PlaceFn = std::function<bool(TOAControl& object, const TCreateRequest& request)>;

  int kind = tlSelect;  // tool number and label file type code
  QString className;
  ConstructFn construct;
  // Sets up a freshly constructed object; false discards it (zero size, cancelled dialog).
  PlaceFn place;
};

// The table from tool to object class. Each object kind registers itself from its own source
// file, so the document creates whatever kinds the program has without knowing them:
//   static const bool registered = (TObjectClasses::Register({tlRectangle, "TOARectangle", ...}), true);
class TObjectClasses {
 public:
  // Adds or replaces the class of cls.kind; returns the class it replaced.
  static std::optional<TObjectClass> Register(TObjectClass cls);
  // Removes the class of a kind (tools of that kind then create nothing).
  static void Unregister(int kind);
  static const TObjectClass* ForKind(int kind);
  static const TObjectClass* ForName(const QString& className);
};

// Ready-made placements for kinds whose drag means the same thing:
// the dragged rectangle becomes the object's box; a box without width or height is discarded.
bool PlaceFromDraggedBox(TOAControl& object, const TCreateRequest& request);
// The object goes to the drag's start point (its size follows from its content).
bool PlaceAtDragStart(TOAControl& object, const TCreateRequest& request);

}  // namespace stikora
