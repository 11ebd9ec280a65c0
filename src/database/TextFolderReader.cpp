// A folder of delimited text files as a data source: each file a table named as the text
// driver names it ("items.csv" is the table "items#csv"), the first line the field names.
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "base/LegacyCodePage.h"
#include "base/Messages.h"
#include "database/TableData.h"

namespace stikora {
namespace {

// Text files larger than this are refused. A file is held twice while it is decoded (its bytes
// and its text, two bytes a character), so this keeps one file under 100 MB; a file with one
// line of 100 MB so gives a message at once instead of a stall.
constexpr qint64 kMaxTextFileSize = 32 * 1024 * 1024;

// UTF-8 when the bytes are valid UTF-8 (a byte order mark is dropped), else the legacy code
// page that files from older systems use.
QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return FromLegacy(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

}  // namespace

std::optional<std::vector<QVariantList>> ParseDelimited(const QString& text, qint64 maxCells) {
  std::vector<QVariantList> rows;
  qint64 widest = 1;
  QVariantList row;
  QString field;
  bool quoted = false, fieldStarted = false;
  const auto endField = [&] {
    row.append(field);
    field.clear();
    fieldStarted = false;
    widest = std::max<qint64>(widest, row.size());
  };
  const auto endRow = [&] {
    endField();
    // A blank line is no record.
    if (!(row.size() == 1 && row.front().toString().isEmpty())) rows.push_back(row);
    row.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if ((static_cast<qint64>(rows.size()) + 1) * widest > maxCells) return std::nullopt;
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == u'"' && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == u',') {
      endField();
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endRow();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
  if (static_cast<qint64>(rows.size()) * widest > maxCells) return std::nullopt;
  return rows;
}

bool ReadTextFolder(const QString& folder, std::vector<TTableData>* tables, QString* error) {
  const QDir dir(folder);
  if (!dir.exists()) {
    *error = Msg(QStringLiteral("common"), QStringLiteral("message29"), QStringLiteral("File not exist")) + "\n" + folder;
    return false;
  }
  const QStringList files = dir.entryList({"*.csv", "*.txt", "*.tab", "*.asc", "*.CSV", "*.TXT", "*.TAB", "*.ASC"},
                                          QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  tables->clear();
  qint64 cellsLeft = kMaxTableCells;
  for (const QString& name : files) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    if (f.size() > kMaxTextFileSize) {
      *error = UnreadableFile(f.fileName(), QStringLiteral("larger than %1 MB").arg(kMaxTextFileSize >> 20));
      return false;
    }
    QString table = name;
    const qsizetype dot = table.lastIndexOf(u'.');
    if (dot >= 0) table[dot] = u'#';
    auto rows = ParseDelimited(DecodeText(f.read(kMaxTextFileSize)), cellsLeft);
    if (!rows) {
      *error = TooManyCells(f.fileName());
      return false;
    }
    tables->push_back(MakeTable(table, std::move(*rows)));
    cellsLeft -= static_cast<qint64>(tables->back().Rows.size() + 1) * std::max<qint64>(1, tables->back().Columns.size());
  }
  return true;
}

}  // namespace stikora
