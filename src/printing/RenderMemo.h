#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <map>
#include <memory>

#include "printing/PrintCopies.h"

namespace stikora {

class TOABarCode;
class TOAControl;

// The last thing made for each owner, with the inputs it was made from: asked again with equal
// inputs it is handed back instead of made anew. One entry per owner, however often it is asked.
template <typename TOwner, typename TInputs, typename TValue>
class TLastMade {
 public:
  template <typename TMake>
  TValue& Get(const TOwner& owner, const TInputs& inputs, TMake make) {
    auto it = entries_.find(owner);
    if (it == entries_.end())
      it = entries_.emplace(owner, TEntry{inputs, make()}).first;
    else if (!(it->second.Inputs == inputs))
      it->second = TEntry{inputs, make()};
    return it->second.Value;
  }
  void Clear() { entries_.clear(); }

 private:
  struct TEntry {
    TInputs Inputs;
    TValue Value;
  };
  std::map<TOwner, TEntry> entries_;
};

// What identifies a barcode's print copy: the document's barcode as last rebuilt (every
// property change that alters the symbol rebuilds its pictures) and its data, which a refused
// value changes without a rebuild.
struct TBarcodeCopyInputs {
  qint64 OrgPicture = 0;
  qint64 DstPicture = 0;
  QString Text;
  QString Data;
  int Dpi = 0;
  bool operator==(const TBarcodeCopyInputs&) const = default;
};

// What identifies a PCX file: the picture itself (a copy shares its identity, an edit does not)
// and the barcode-text padding rule.
struct TPcxInputs {
  qint64 Picture = 0;
  bool BarcodeText = false;
  bool operator==(const TPcxInputs&) const = default;
};

// The print renderings of the running job. A label whose object has the same inputs as on the
// label before (a fixed logo, a text whose value did not change) reuses its picture and PCX
// file, and both passes over one label share a barcode's print copy. Off outside a job: then
// everything is made afresh and nothing is kept.
class TRenderMemo {
 public:
  TRenderMemo();
  ~TRenderMemo();

  // Switching either way forgets everything kept.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  QImage TextPicture(const TOAControl& text, const TTextPrintInputs& in);
  QImage ImagePicture(const TOAControl& image, const TImagePrintInputs& in);
  // The barcode at zoom 1 rendered at dpi (TOABarCode::PrintCopy with that resolution).
  TOABarCode& BarcodeCopy(const TOABarCode& barcode, int dpi);
  // The PCX file of a picture stored under the name.
  QByteArray Pcx(const QByteArray& name, const QImage& picture, bool barcodeText);

 private:
  template <typename TOwner, typename TInputs, typename TValue, typename TMake>
  TValue Kept(TLastMade<TOwner, TInputs, TValue>& memo, const TOwner& owner, const TInputs& in, TMake make);

  bool enabled_ = false;
  TLastMade<const TOAControl*, TTextPrintInputs, QImage> texts_;
  TLastMade<const TOAControl*, TImagePrintInputs, QImage> images_;
  TLastMade<const TOABarCode*, TBarcodeCopyInputs, std::unique_ptr<TOABarCode>> barcodes_;
  // Made outside a job; kept only until the next one is asked for.
  std::unique_ptr<TOABarCode> unkeptBarcode_;
  TLastMade<QByteArray, TPcxInputs, QByteArray> pcx_;
};

}  // namespace stikora
