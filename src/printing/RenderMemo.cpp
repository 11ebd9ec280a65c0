/*
 * Hands out print pictures, barcode copies and PCX files, remaking one only when its recorded
 * inputs differ from the owner's last ones or when keeping is off. A picture handed back unchanged
 * keeps its cacheKey, and that lets Pcx reuse the file made from it.
 */
#include "printing/RenderMemo.h"

#include "barcode/OABarCode.h"
#include "printing/Pcx.h"

namespace stikora {
namespace {

std::unique_ptr<TOABarCode> MakeBarcodeCopy(const TOABarCode& barcode, int dpi) {
  std::unique_ptr<TOABarCode> copy = barcode.PrintCopy();
  if (copy->PrnDPI() != dpi) copy->SetPrnDPI(dpi);
  return copy;
}

}  // namespace

TRenderMemo::TRenderMemo() = default;
TRenderMemo::~TRenderMemo() = default;

void TRenderMemo::SetEnabled(bool on) {
  enabled_ = on;
  // Several entries are keyed by object addresses, which mean nothing once those objects are gone.
  texts_.Clear();
  images_.Clear();
  barcodes_.Clear();
  unkeptBarcode_.reset();
  pcx_.Clear();
}

// Returns by value, which is cheap for the implicitly shared QImage and QByteArray. BarcodeCopy
// cannot go through here because its unique_ptr cannot be copied.
template <typename TOwner, typename TInputs, typename TValue, typename TMake>
TValue TRenderMemo::Kept(TLastMade<TOwner, TInputs, TValue>& memo, const TOwner& owner, const TInputs& in,
                         TMake make) {
  if (!enabled_) return make();
  return memo.Get(owner, in, make);
}

QImage TRenderMemo::TextPicture(const TOAControl& text, const TTextPrintInputs& in) {
  return Kept(texts_, &text, in, [&] { return TextPrintBitmap(in); });
}

QImage TRenderMemo::ImagePicture(const TOAControl& image, const TImagePrintInputs& in) {
  return Kept(images_, &image, in, [&] { return ImagePrintBitmap(in); });
}

TOABarCode& TRenderMemo::BarcodeCopy(const TOABarCode& barcode, int dpi) {
  if (!enabled_) {
    // Destroys the copy returned by the previous call, so that reference must no longer be in use.
    unkeptBarcode_ = MakeBarcodeCopy(barcode, dpi);
    return *unkeptBarcode_;
  }
  const TBarcodeCopyInputs in{barcode.OrgBitmap().cacheKey(), barcode.DstBitmap().cacheKey(), barcode.Text(),
                              barcode.Data(), dpi};
  return *barcodes_.Get(&barcode, in, [&] { return MakeBarcodeCopy(barcode, dpi); });
}

QByteArray TRenderMemo::Pcx(const QByteArray& name, const QImage& picture, bool barcodeText) {
  return Kept(pcx_, name, TPcxInputs{picture.cacheKey(), barcodeText}, [&] { return PcxFile(picture, barcodeText); });
}

}  // namespace stikora
