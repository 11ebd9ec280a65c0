#pragma once

#include <QRect>
#include <QString>

namespace stikora {

class TOAControl;

// What a label object needs from whoever owns it: name lookup for automatic names and a
// place to report that part of the workspace must be painted again.
class TObjectHost {
 public:
  virtual ~TObjectHost() = default;
  virtual TOAControl* FindComponent(const QString& name) const = 0;
  virtual void InvalidateRect(const QRect& rect) = 0;
};

}  // namespace stikora
