#pragma once

#include <cstdint>

namespace stikora::labelfile {

// Format versions: the writer produces kVersion3400; the reader also takes the older ones.
inline constexpr int kVersion300 = 300;
inline constexpr int kVersion310 = 310;
inline constexpr int kVersion320 = 320;
inline constexpr int kVersion1112 = 1112;
inline constexpr int kVersion3202 = 3202;
inline constexpr int kVersion3400 = 3400;

inline bool IsKnownVersion(int v) {
  return v == kVersion300 || v == kVersion310 || v == kVersion320 || v == kVersion1112 || v == kVersion3202 ||
         v == kVersion3400;
}

// The families of record layouts: versions that share one layout share a family.
enum TLayout : int {
  lyV300 = 0,   // 300
  lyV310 = 1,   // 310
  lyV320 = 2,   // 320
  lyV3400 = 3,  // 1112, 3202, 3400
};
inline constexpr int kLayoutCount = 4;
inline TLayout LayoutOf(int version) {
  switch (version) {
    case kVersion300:
      return lyV300;
    case kVersion310:
      return lyV310;
    case kVersion320:
      return lyV320;
    default:
      return lyV3400;
  }
}

// Header block (48 bytes) offsets.
inline constexpr int kHeaderSize = 48;
inline constexpr int kSignatureAt = 1;  // Str[30]
inline constexpr int kSignatureCapacity = 30;
inline constexpr char kSignature[] = "Label Document";
inline constexpr int kSignatureLength = 14;
inline constexpr int kPrintPositionAdjustAt = 32;
inline constexpr int kVersionAt = 36;
inline constexpr int kFitModeAt = 40;
inline constexpr int kFitZoomAt = 44;

// Where the body starts: blob length and offset, then printer model, settings, page, zoom.
inline constexpr int kBodyAtOld = 48;     // 300, 310: blob length/offset sit in the header at 40/44
inline constexpr int kBlobFieldsAt = 48;  // 320 and later
inline constexpr int kBodyAt = 56;
inline constexpr int kPageSetupAtOld = 89;
inline constexpr int kPageSetupAt = 97;
inline constexpr int kObjectCountAt = 161;

// A document holds at most this many objects.
inline constexpr int kMaxObjects = 200;

// Legacy files (before the version field): marker and the fixed positions of their blocks.
inline constexpr int kLegacyMarkerAt = 52;
inline constexpr std::uint16_t kLegacyMarker = 0x2A02;
inline constexpr int kLegacyBlobFieldsAt = 54;
inline constexpr int kLegacyPageAt = 62;
inline constexpr int kLegacyPageSize = 72;
inline constexpr int kLegacyObjectsAt = kLegacyPageAt + kLegacyPageSize + 4;

}  // namespace stikora::labelfile
