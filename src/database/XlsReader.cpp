// Excel 97-2003 workbooks through freexl; each sheet becomes a table named like the Excel
// driver names it ("Sheet1$"), the first row holds the field names.
#include <freexl.h>

#include <algorithm>

#include <QFile>

#include "database/TableData.h"
#include "database/XlsDimensions.h"

namespace stikora {
namespace {

// The format's own limits (65536 rows of 256 columns a sheet) let a file of a few kilobytes
// declare 16 million cells, for each of which the workbook library sets memory aside as it
// opens the file; files are measured before they are handed to it. Files larger than this are
// not measured (nor read): a sheet of kMaxTableCells cells takes about 20 MB.
constexpr qint64 kMaxXlsFileSize = 64 * 1024 * 1024;

struct TXlsHandle {
  const void* handle = nullptr;
  ~TXlsHandle() {
    if (handle) freexl_close(handle);
  }
};

QVariant CellValue(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return static_cast<qint64>(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return NumberCell(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
      return {};
  }
}

}  // namespace

bool ReadXls(const QString& path, std::vector<TTableData>* tables, QString* error) {
  const auto fail = [&](const QString& why) {
    *error = UnreadableFile(path, why);
    return false;
  };
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (file.size() > kMaxXlsFileSize) return fail(QStringLiteral("larger than %1 MB").arg(kMaxXlsFileSize >> 20));
    const std::optional<TXlsDeclared> declared = XlsDeclared(file.readAll());
    if (!declared) return fail(QStringLiteral("no workbook, or a damaged one"));
    if (declared->cells > kMaxTableCells) {
      *error = TooManyCells(path);
      return false;
    }
    if (declared->sharedStrings > kMaxTableCells) return fail(TooManySharedStrings());
  }
  TXlsHandle xls;
  int rc = freexl_open(path.toLocal8Bit().constData(), &xls.handle);
  if (rc != FREEXL_OK) {
    xls.handle = nullptr;  // freexl frees its handle itself when opening fails
    return fail(QStringLiteral("error %1").arg(rc));
  }
  unsigned int sheets = 0;
  if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) return fail(QStringLiteral("no sheets"));
  tables->clear();
  qint64 cellsLeft = kMaxTableCells;
  for (unsigned int s = 0; s < sheets && s <= 0xFFFF; ++s) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(s), &name) != FREEXL_OK) continue;
    if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(s)) != FREEXL_OK) continue;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rowCount, &columnCount) != FREEXL_OK) continue;
    // A row counts as a cell at least: a sheet may declare millions of rows of no columns.
    cellsLeft -= qint64(rowCount) * std::max<qint64>(columnCount, 1);
    if (cellsLeft < 0) {
      *error = TooManyCells(path);
      return false;
    }
    std::vector<QVariantList> rows;
    rows.reserve(rowCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
      QVariantList row;
      for (unsigned short c = 0; c < columnCount; ++c) {
        FreeXL_CellValue cell;
        row.append(freexl_get_cell_value(xls.handle, r, c, &cell) == FREEXL_OK ? CellValue(cell) : QVariant());
      }
      rows.push_back(row);
    }
    tables->push_back(MakeTable(QString::fromUtf8(name ? name : "") + u'$', std::move(rows)));
  }
  return true;
}

}  // namespace stikora
