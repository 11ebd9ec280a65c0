#ifndef STIKORA_DEVICE_MODE_H
#define STIKORA_DEVICE_MODE_H

/* The printer device-mode record: a public part of 148 bytes laid out as the Windows ANSI
 * device mode, followed by dmDriverExtra bytes of the library's own private data. Texts are 8-bit
 * and NUL-terminated within their 32 bytes; paper length and width are tenths of a millimetre. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct StikoraDeviceMode {
  char dmDeviceName[32];
  uint16_t dmSpecVersion;
  uint16_t dmDriverVersion;
  uint16_t dmSize; /* size of the public part: 148 */
  uint16_t dmDriverExtra;
  uint32_t dmFields; /* STIKORA_DM_* bits: which members hold a setting */
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality; /* horizontal resolution in dots per inch */
  int16_t dmColor;
  int16_t dmDuplex;
  int16_t dmYResolution;
  int16_t dmTTOption;
  int16_t dmCollate;
  char dmFormName[32];
  uint16_t dmLogPixels;
  uint32_t dmBitsPerPel;
  uint32_t dmPelsWidth;
  uint32_t dmPelsHeight;
  uint32_t dmDisplayFlags;
  uint32_t dmDisplayFrequency;
  uint32_t dmICMMethod;
  uint32_t dmICMIntent;
  uint32_t dmMediaType;
  uint32_t dmDitherType;
  uint32_t dmReserved1;
  uint32_t dmReserved2;
} StikoraDeviceMode;

/* dmFields bits. */
#define STIKORA_DM_ORIENTATION 0x00000001u
#define STIKORA_DM_PAPERSIZE 0x00000002u
#define STIKORA_DM_PAPERLENGTH 0x00000004u
#define STIKORA_DM_PAPERWIDTH 0x00000008u
#define STIKORA_DM_SCALE 0x00000010u
#define STIKORA_DM_COPIES 0x00000100u
#define STIKORA_DM_DEFAULTSOURCE 0x00000200u
#define STIKORA_DM_PRINTQUALITY 0x00000400u
#define STIKORA_DM_COLOR 0x00000800u
#define STIKORA_DM_DUPLEX 0x00001000u
#define STIKORA_DM_YRESOLUTION 0x00002000u
#define STIKORA_DM_TTOPTION 0x00004000u
#define STIKORA_DM_COLLATE 0x00008000u
#define STIKORA_DM_FORMNAME 0x00010000u

/* Member values. */
#define STIKORA_DMORIENT_PORTRAIT 1
#define STIKORA_DMORIENT_LANDSCAPE 2
#define STIKORA_DMCOLOR_MONOCHROME 1
#define STIKORA_DMCOLOR_COLOR 2
#define STIKORA_DMDUP_SIMPLEX 1
#define STIKORA_DMDUP_VERTICAL 2   /* long edge */
#define STIKORA_DMDUP_HORIZONTAL 3 /* short edge */
#define STIKORA_DMPAPER_USER 256   /* user-defined size: dmPaperWidth x dmPaperLength */

#ifdef __cplusplus
}
#endif

#endif
