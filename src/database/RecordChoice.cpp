/*
 * Keeps one shared record choice, created on the first call and returned by reference.
 */
#include "database/RecordChoice.h"

namespace stikora {

TRecordChoice& RecordChoice() {
  static TRecordChoice choice;
  return choice;
}

}  // namespace stikora
