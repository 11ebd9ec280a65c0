#include "PaperCodes.h"

#include <array>

#include "MediaNames.h"

namespace stikora::cups {
namespace {

struct PaperCode {
  int code;
  std::string_view media;
};

// Windows DMPAPER_* codes and the PWG 5101.1 self-describing names of the same papers. Codes that
// name a paper of the same size turned (Ledger, Letter Small, ...) are left out: reading a queue
// must give one code per media.
constexpr std::array<PaperCode, 17> kPaperCodes{{
    {1, "na_letter_8.5x11in"},
    {3, "na_ledger_11x17in"},  // Tabloid
    {5, "na_legal_8.5x14in"},
    {6, "na_invoice_5.5x8.5in"},  // Statement
    {7, "na_executive_7.25x10.5in"},
    {8, "iso_a3_297x420mm"},
    {9, "iso_a4_210x297mm"},
    {11, "iso_a5_148x210mm"},
    {12, "jis_b4_257x364mm"},
    {13, "jis_b5_182x257mm"},
    {14, "na_foolscap_8.5x13in"},  // Folio
    {20, "na_number-10_4.125x9.5in"},
    {27, "iso_dl_110x220mm"},
    {28, "iso_c5_162x229mm"},
    {37, "na_monarch_3.875x7.5in"},
    {43, "jpn_hagaki_100x148mm"},
    {70, "iso_a6_105x148mm"},
}};

}  // namespace

std::string_view MediaOfPaperCode(int code) {
  for (const PaperCode& p : kPaperCodes)
    if (p.code == code) return p.media;
  return {};
}

int PaperCodeOfMedia(std::string_view media) {
  const std::string pwg = NormalisedMedia(media);
  for (const PaperCode& p : kPaperCodes)
    if (p.media == pwg) return p.code;
  return 0;
}

}  // namespace stikora::cups
