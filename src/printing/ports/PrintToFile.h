#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace stikora {

// What the print dialog says about saving the commands to a file instead of printing.
struct TPrintToFile {
  static constexpr int kMarkerSet = 99;

  bool Enabled = false;         // the job writes to the file instead of a port
  bool SaveBoxChecked = false;  // the dialog's save-to-file box
  QString FileName;
  int FirstMarker = 0;
  int SecondMarker = kMarkerSet;

  // The file receives the commands only when the second marker is set, the first is not,
  // the box is checked and a file was chosen; otherwise the commands go nowhere.
  bool WritesFile() const {
    return SecondMarker == kMarkerSet && FirstMarker != kMarkerSet && SaveBoxChecked && !FileName.isEmpty();
  }
};

// Appends text to the file when the settings say so; true when nothing had to be written.
bool AppendToPrintFile(const TPrintToFile& target, QByteArrayView text, QString* error = nullptr);

// The print file kept open across many sends: what they append collects in the file's buffer
// and goes out in large writes; Close writes out the rest. A write that fails (opening, a
// buffer going out, the last flush) makes that call return false with the reason.
class TPrintFileWriter {
 public:
  // Appends text to the target's file when the settings say so; a different file than the open
  // one closes that first.
  bool Append(const TPrintToFile& target, QByteArrayView text, QString* error = nullptr);
  // Writes out what is buffered and closes the file; true when nothing was open.
  bool Close(QString* error = nullptr);
  bool IsOpen() const { return file_.isOpen(); }

 private:
  bool Fail(QString* error);

  QFile file_;
};

}  // namespace stikora
