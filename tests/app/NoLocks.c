/* Preloaded into stikora-cli by a test: flock() fails as it does on a network file system
   mounted without lock support, so that a label there can be printed in a test. */
#include <errno.h>
#include <sys/file.h>

int flock(int fd, int operation) {
  (void)fd;
  (void)operation;
  errno = ENOLCK;
  return -1;
}
