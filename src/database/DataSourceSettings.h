#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace stikora {

// One sort entry of the data source dialog.
struct TSortEntry {
  QString FieldName;  // string[20]
  bool Descending = false;
  bool operator==(const TSortEntry&) const = default;
};

// One filter condition of the data source dialog.
struct TFilterCondition {
  static constexpr int kOperatorCount = 7;
  bool OrJoin = false;     // joined to the previous condition by "or" (ignored for the first)
  QString FieldName;       // string[20]
  int OperatorIndex = 0;   // into FilterOperator()
  QString Value;           // string[50]; text values are kept in double quotes
  bool operator==(const TFilterCondition&) const = default;
};

// "=", "<>", "<", ">", "<=", ">=", "LIKE"; empty for an index out of range.
QString FilterOperator(int index);

// The data source dialog's state, kept with the document as a byte block so that the dialog
// reopens as it was left. The block goes into the label file unchanged.
//
// Layout (little-endian, strings length-prefixed in the legacy code page):
//   i32 table count T (<= 100), i32 selected table index, i32 field count F (<= 100),
//   u8 sort count S, u8 condition count C,
//   T x string[20] table names, F x string[20] field names, F x u8 selected flags,
//   S x 22 sort entries (string[20] field, u8 descending),
//   C x 74 conditions (u8 or-flag, string[20] field, u8 operator, string[50] value),
//   i32 1 = data file mode / 0 = ODBC mode,
//   data file mode only: string[255] data file path,
//   i32 ODBC mode: 4096 when a data source name is stored, else 0; file mode: length of the
//       connection string,
//   4096 bytes: data source name (ODBC mode) or connection string (file mode), NUL-terminated,
//       zero-filled.
struct TDataSourceSettings {
  static constexpr int kMaxNames = 100;  // tables, fields, sort entries and conditions each
  static constexpr int kNameCapacity = 20;
  static constexpr int kPathCapacity = 255;
  static constexpr int kValueCapacity = 50;
  static constexpr int kTextArea = 4096;
  static constexpr int kSortSize = 22;
  static constexpr int kConditionSize = 74;

  QStringList TableNames;
  int SelectedTable = -1;
  QStringList FieldNames;
  std::vector<bool> FieldSelected;  // one per field name
  std::vector<TSortEntry> SortEntries;
  std::vector<TFilterCondition> Conditions;
  bool FileMode = false;
  QString FilePath;          // data file mode
  QString SourceName;        // ODBC mode: the data source name
  QString ConnectionString;  // data file mode; never with a password

  // The block's bytes. Lists beyond 100 entries are cut to their first 100; a password in the
  // connection string is not written.
  QByteArray ToBytes() const;
  // Reads a block; false (and *out untouched) when it is empty, truncated or holds counts
  // outside its limits.
  static bool FromBytes(const QByteArray& bytes, TDataSourceSettings* out);

  bool operator==(const TDataSourceSettings&) const = default;
};

}  // namespace stikora
