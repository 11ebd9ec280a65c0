#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// The data source section of a label file: whether the label's query was open when it was
// saved and, when it was, what reopens it.
//
// Layout: u8 active; when 1: i32 current record number (not in files of version 320 and
// older), i32 statement length, i32 connection string length, i32 settings block length, then
// the statement bytes, the connection string bytes (legacy code page) and the settings block.
struct TDataSourceSection {
  bool Active = false;
  qint32 RecordNumber = 0;
  QString Statement;
  QString ConnectionString;  // never written with a password
  QByteArray Settings;       // the data source dialog's settings block (TDataSourceSettings)

  // The section as the current file version writes it.
  QByteArray ToBytes() const;
  // Reads a section from data at *offset and moves *offset past it. withRecordNumber is false
  // for files of version 320 and older. False when the section is cut short or its lengths
  // are impossible; *offset and *out are then left as they were.
  static bool Read(const QByteArray& data, qsizetype* offset, bool withRecordNumber, TDataSourceSection* out);

  bool operator==(const TDataSourceSection&) const = default;
};

}  // namespace stikora
