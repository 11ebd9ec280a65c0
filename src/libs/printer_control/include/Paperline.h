#ifndef PAPERLINE_H
#define PAPERLINE_H

/* Paperline: a flat C interface to a CUPS queue's page settings and paper forms.
 *
 * The queue's stored settings are its default options (media, orientation, copies, resolution,
 * colour, sides, collation, media source and type), read and written as a device-mode record
 * (DeviceMode.h) followed by GetPrinterDevmodeSize() - 148 bytes of the library's own data.
 * Forms are the queue's media plus the sizes added with AddPaperSize. Every call reaches the
 * server the CUPS client is set to (cupsSetServer, CUPS_SERVER, client.conf) and keeps nothing
 * between calls. A server that refuses to change a queue for this user gets the settings written
 * into the user's own CUPS option file instead, as lpoptions does.
 *
 * Printer names are queue names; arguments marked "unused" are accepted and ignored. A window
 * handle is the owner window's native id (QWidget::winId()), or null. */

#include "DeviceMode.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PAPERLINE_BUILDING)
#define PAPERLINE_API __attribute__((visibility("default")))
#else
#define PAPERLINE_API
#endif

/* Size in bytes of the whole device-mode record; -1 when the printer cannot be opened. */
PAPERLINE_API int GetPrinterDevmodeSize(void* window, const char* printerName);

/* Copies the first byteCount bytes of the stored record into buffer. 1 done, 0 failure. */
PAPERLINE_API int GetPrinterDevmodeStruct(const char* printerName, void* buffer, int byteCount);

/* Writes the current record (GetPrinterDevmodeSize bytes) into buffer. 1 done, 0 failure. */
PAPERLINE_API int GetPrinterDevmodeStructEx(void* window, const char* printerName, void* buffer, int unused);

/* Copies byteCount bytes over the stored record and stores the result. 1 done, 0 failure. */
PAPERLINE_API int SetPrinterDevmodeStruct(const char* printerName, const void* devMode, int byteCount);

/* Merges the members that devMode->dmFields selects with the stored settings and writes the
 * whole merged record back into devMode, which must hold GetPrinterDevmodeSize bytes. The stored
 * settings do not change. 1 done, 0 failure. */
PAPERLINE_API int SetPrinterDevmodeStructEx(void* window, const char* printerName, void* devMode, int unused);

/* Shows the page settings dialog, initialised from inDevMode merged with the stored settings
 * (inDevMode may be null), and writes the result into outDevMode (GetPrinterDevmodeSize bytes).
 * 1 OK, 2 cancelled, 0 failure or no dialog possible (no owner window, or the program has no Qt
 * Widgets application). The stored settings do not change. */
PAPERLINE_API int PrinterDlg(void* window, const char* printerName, void* unused, const void* inDevMode,
                             void* outDevMode);

/* Shows the page settings dialog initialised from the stored settings and copies the result into
 * the 148-byte public part at devMode, all members but dmDriverExtra. 1 OK, 2 cancelled, 0 failure
 * or no dialog possible. The stored settings do not change. */
PAPERLINE_API int ShowPrinterDlg(void* window, const char* printerName, StikoraDeviceMode* devMode);

/* 1 when the printer's information can be read, else 0. */
PAPERLINE_API int GetPrinterInfo(const char* printerName, void* unused);
PAPERLINE_API int SetPrinterInfo(const char* printerName, void* unused1, void* unused2, void* unused3);

/* The stored paper size code (STIKORA_DMPAPER_USER for a user-defined size); -1 on failure. */
PAPERLINE_API int GetPaperSizeID(const char* printerName);

/* Stores a paper size code; for STIKORA_DMPAPER_USER also width and length (tenths of a
 * millimetre), which are ignored for every other code. 1 done, 0 failure. */
PAPERLINE_API int SetPaperSizeID(const char* printerName, int paperSize, int width, int length);

/* Copies the stored form name with its NUL (at most 32 bytes) into buffer. 0 done, -1 failure. */
PAPERLINE_API int GetPaperFormName(const char* printerName, char* buffer);

/* Adds a form of width x height thousandths of a millimetre named formName (1 to 31 bytes).
 * 1 added, 0 a form of that exact name (letter case counts) exists, -1 failure. */
PAPERLINE_API int AddPaperSize(const char* printerName, const char* formName, int width, int height);

#ifdef __cplusplus
}
#endif

#endif
