#ifndef KELADDPRINTER_H
#define KELADDPRINTER_H

/* KelAddPrinter: installs the driver printer "KRN-Transfer" as a raw CUPS queue, checks the
 * spooler backends that stand for the port monitors, makes a queue the default and reads or
 * changes a queue's port (its device URI).
 *
 * The setup file "setup.ini" lies beside the calling program's executable ($STIKORA_SETUP_INI
 * names another); what the functions record lives in "KelAddPrinter.ini" in the configuration
 * folder ($STIKORA_CONFIG_DIR, else $XDG_CONFIG_HOME/stikora, else ~/.config/stikora). Every call
 * reaches the server the CUPS client is set to and never asks for a password. The functions
 * share no state but must not run at the same time. */

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KELADDPRINTER_BUILDING)
#define KELADDPRINTER_API __attribute__((visibility("default")))
#else
#define KELADDPRINTER_API
#endif

/* 0 nothing to do or done; 1 the serial monitor is installed with a lower or unreadable version;
 * 2 the same for the USB monitor; -15 a monitor could not be added: its backend is missing, or
 * there is no setup file, or the setup file names no monitor (name or file) for the port. */
KELADDPRINTER_API int KelInstallPortMonitor(const char* portName);

/* Adds the raw queue "KRN-Transfer" on the device URI of portName (a device URI, "COMn", "LPTn"
 * or "IP_host"). 1 added; 0 otherwise, with the failure's IPP status on stderr when the server
 * did not add it. */
KELADDPRINTER_API int KelAddPrinter(const char* driverSectionName, const char* portName);

/* Makes the queue the default: on the server, or where the server refuses, the user's own
 * default. 1 done, 0 failure (also for a null name). */
KELADDPRINTER_API int KelSetDefaultPrinter(const char* printerName);

/* Copies the queue's device URI and its NUL into buffer when it is shorter than 200 bytes.
 * 1 the queue exists (whether or not its URI could be read), 0 it does not. */
KELADDPRINTER_API int KelGetPrnPort(const char* printerName, char* buffer);

/* Sets the queue's device URI from portName, as KelAddPrinter makes it. 1 the queue exists
 * (whether or not the server took the new port), 0 it does not. */
KELADDPRINTER_API int KelChangePrnPort(const char* printerName, const char* portName);

#ifdef __cplusplus
}
#endif

#endif
