/* A program in C without Qt: the header is C, the exports link from C, and asking for a dialog
 * gives the failure result. Prints what it saw. */
#include <stdio.h>
#include <string.h>

#include "Paperline.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  StikoraDeviceMode dm;
  char form[32];
  memset(&dm, 0, sizeof dm);
  const int size = GetPrinterDevmodeSize(NULL, argv[1]);
  const int paper = GetPaperSizeID(argv[1]);
  if (GetPaperFormName(argv[1], form) != 0) strcpy(form, "?");
  const int dialog = ShowPrinterDlg((void*)1, argv[1], &dm);
  printf("size %d paper %d form %s dialog %d\n", size, paper, form, dialog);
  return 0;
}
