#pragma once

#include <QObject>
#include <QPointer>

namespace stikora {

class TLabelDocument;

// The document a main-window tool bar works on. When an owner (the document's window) is given,
// the document counts as gone as soon as the owner is destroyed.
class TActiveDocument {
 public:
  void Set(TLabelDocument* document, QObject* owner = nullptr) {
    document_ = document;
    owner_ = owner;
    owned_ = owner != nullptr;
  }
  TLabelDocument* Get() const { return owned_ && !owner_ ? nullptr : document_; }

 private:
  TLabelDocument* document_ = nullptr;
  QPointer<QObject> owner_;
  bool owned_ = false;
};

}  // namespace stikora
