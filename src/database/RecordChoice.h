#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace stikora {

// The records chosen in the record chooser, for the print job: 1-based positions in the order
// of the query, the same list as comma-separated text, and the first of them as the start.
struct TRecordChoice {
  std::vector<int> Records;
  QString Text;
  int StartRecord = 0;  // 0 when nothing was chosen
  std::uint64_t QuerySerial = 0;  // the query the positions belong to
};

// The program-wide choice (the main window has one data link for the active document).
TRecordChoice& RecordChoice();

}  // namespace stikora
