/* The header is C, and the exports link from C. */
#include "KelAddPrinter.h"

int KelExportsFromC(void) {
  int (*const exports[])(const char*) = {KelInstallPortMonitor, KelSetDefaultPrinter};
  int (*const withTwo[])(const char*, const char*) = {KelAddPrinter, KelChangePrnPort};
  int (*const getPort)(const char*, char*) = KelGetPrnPort;
  return (int)(sizeof exports / sizeof exports[0] + sizeof withTwo / sizeof withTwo[0]) + (getPort != 0);
}
