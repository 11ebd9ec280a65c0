#pragma once

#include <QIODevice>
#include <QString>
#include <vector>

namespace stikora {

// What a workbook's number format shows a number as.
enum class TCellShape { Number, Date, DateTime, Time };

// The shape of every cell style of a workbook's styles part, by style index (a cell's "s").
// Workbooks hold at most 64000 cell styles and a few hundred number formats; styles and
// formats past kMaxStyles are not kept, and their cells show plain numbers.
inline constexpr int kMaxStyles = 65536;
std::vector<TCellShape> StyleShapes(QIODevice* stylesPart);
// The shape a number format shows: built-in id, or the custom format code when given.
TCellShape FormatShape(int numFmtId, const QString& formatCode);
// A date serial as text in the forms the .xls reader gives: "yyyy-MM-dd", "yyyy-MM-dd
// HH:mm:ss" or "HH:mm:ss"; empty when the serial is no date. date1904 selects the workbook's
// other epoch.
QString SerialText(double serial, TCellShape shape, bool date1904);

}  // namespace stikora
