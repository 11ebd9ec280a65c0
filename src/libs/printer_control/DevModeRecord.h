#pragma once
// The whole device-mode record: the public part and the library's private data after it.
#include <cstddef>
#include <cstdint>

#include "DeviceMode.h"

namespace stikora::paperline {

// Options of the queue that have no public member.
struct PrivateData {
  char magic[4];  // kMagic: the record was made by this library
  char mediaSource[32];
  char mediaType[32];
  char reserved[28];
};

struct DevModeRecord {
  StikoraDeviceMode pub;
  PrivateData priv;
};

inline constexpr char kMagic[4] = {'P', 'L', 'N', '1'};

static_assert(sizeof(StikoraDeviceMode) == 148, "the public part is 148 bytes");
static_assert(offsetof(StikoraDeviceMode, dmFields) == 40 && offsetof(StikoraDeviceMode, dmFormName) == 70 &&
                  offsetof(StikoraDeviceMode, dmBitsPerPel) == 104 && offsetof(StikoraDeviceMode, dmReserved2) == 144,
              "public members sit where the record format puts them");
static_assert(sizeof(DevModeRecord) == sizeof(StikoraDeviceMode) + sizeof(PrivateData), "no padding");

inline constexpr int kRecordSize = static_cast<int>(sizeof(DevModeRecord));

}  // namespace stikora::paperline
