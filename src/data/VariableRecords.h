#pragma once

#include <QByteArray>
#include <QString>

#include "data/OutputFormat.h"
#include "data/RecordFields.h"

namespace stikora {

// The five kinds of variable records a label carries. Their byte layouts are also the label
// file's, so each has a fixed size and reads/writes exactly that many bytes; strings are
// length-prefixed in the legacy code page. Each record's Fields() names every stored field
// once: its key in the label's JSON description and its place in the bytes.

struct TDatabaseFieldVar {
  static constexpr int kSize = 352;
  QString FieldName;   // string[30]
  QString FieldValue;  // string[200]: value when the source was opened; informational
  int TrimValue = 1;
  TOutputFormat Format;
  QByteArray ToBytes() const;
  static TDatabaseFieldVar FromBytes(const QByteArray& bytes);
  static const TRecordFields<TDatabaseFieldVar>& Fields();
  bool operator==(const TDatabaseFieldVar&) const = default;
};

struct TDateVar {
  static constexpr int kSize = 152;
  QString Name;  // string[16]
  int FormatIndex = 0;
  int DayOffset = 0;
  int MonthOffset = 0;
  int YearOffset = 0;
  int UnitIndex = 0;
  double Snapshot = 0;
  QByteArray ToBytes() const;
  static TDateVar FromBytes(const QByteArray& bytes);
  static const TRecordFields<TDateVar>& Fields();
  bool operator==(const TDateVar&) const = default;
};

struct TTimeVar {
  static constexpr int kSize = 152;
  QString Name;  // string[16]
  int FormatIndex = 0;
  int MinuteOffset = 0;
  int HourOffset = 0;
  int UnitIndex = 0;
  double Snapshot = 0;
  QByteArray ToBytes() const;
  static TTimeVar FromBytes(const QByteArray& bytes);
  static const TRecordFields<TTimeVar>& Fields();
  bool operator==(const TTimeVar&) const = default;
};

struct TCounterVar {
  static constexpr int kSize = 204;
  static constexpr int kValueCapacity = 20;
  QString Name;  // string[16]
  int CounterCharset = 0;
  QString CurrentValue = QStringLiteral("0");  // string[20]
  int Step = 1;
  QString Limit = QStringLiteral("9");       // string[20]
  QString ResetValue = QStringLiteral("0");  // string[20]
  int EveryN = 1;
  TOutputFormat Format;
  QByteArray ToBytes() const;
  static TCounterVar FromBytes(const QByteArray& bytes);
  static const TRecordFields<TCounterVar>& Fields();
  bool operator==(const TCounterVar&) const = default;
};

struct TFormulaVar {
  static constexpr int kSize = 329;
  QString Name;        // string[16]
  QString Expression;  // string[200]
  TOutputFormat Format;
  QByteArray ToBytes() const;
  static TFormulaVar FromBytes(const QByteArray& bytes);
  static const TRecordFields<TFormulaVar>& Fields();
  bool operator==(const TFormulaVar&) const = default;
};

// The output-format block on its own (111 bytes).
const TRecordFields<TOutputFormat>& OutputFormatFields();
QByteArray OutputFormatToBytes(const TOutputFormat& f);
TOutputFormat OutputFormatFromBytes(const QByteArray& bytes);

}  // namespace stikora
