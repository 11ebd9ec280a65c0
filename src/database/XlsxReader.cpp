// Excel 2007+ workbooks: a zip archive of XML parts. The workbook part lists the sheets, its
// relations name each sheet's part, shared strings hold the texts; each sheet becomes a table
// named like the Excel driver names it ("Sheet1$").
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <memory>

#include "database/TableData.h"
#include "database/XlsxDates.h"

namespace stikora {
namespace {

// Parts larger than this are refused: parsing one takes about a second per 50 MB, and a sheet
// that big holds more cells than kMaxTableCells anyway. A damaged or hostile size field (a
// "2 GB" shared-string table) so ends the reading at once with a message.
constexpr zip_uint64_t kMaxPartSize = 64ull * 1024 * 1024;

struct TZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

// A part read straight out of the archive, so that the XML reader holds only its window of
// the text and never the whole part.
class TZipPart : public QIODevice {
 public:
  explicit TZipPart(zip_file_t* file) : file_(file) { open(QIODevice::ReadOnly); }
  ~TZipPart() override { zip_fclose(file_); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const zip_int64_t got = zip_fread(file_, data, static_cast<zip_uint64_t>(maxSize));
    return got < 0 ? -1 : got;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* file_;
};

// A part of the workbook: absent (null, no error), too large (null, *error says so) or open.
std::unique_ptr<QIODevice> OpenPart(zip_t* zip, const QString& name, QString* error) {
  const QByteArray path = name.toUtf8();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(zip, path.constData(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return nullptr;
  if (st.size > kMaxPartSize) {
    *error = QStringLiteral("the part %1 is larger than %2 MB").arg(name).arg(kMaxPartSize >> 20);
    return nullptr;
  }
  zip_file_t* f = zip_fopen(zip, path.constData(), ZIP_FL_NOCASE);
  if (!f) return nullptr;
  return std::make_unique<TZipPart>(f);
}

// The text of an element with rich-text runs: every <t> inside it, concatenated.
QString ElementText(QXmlStreamReader& xml) {
  QString text;
  const QStringView end = xml.name();
  const QString endName = end.toString();
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"t") text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (xml.isStartElement() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr")) xml.skipCurrentElement();
    else if (xml.isEndElement() && xml.name() == endName) break;
  }
  return text;
}

// The shared strings; false when there are more of them than cells a workbook may hold (each
// string is kept for as long as the sheets are read).
bool SharedStrings(QIODevice* part, QStringList* strings) {
  if (!part) return true;
  QXmlStreamReader xml(part);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
      if (strings->size() >= kMaxTableCells) return false;
      *strings << ElementText(xml);
    }
  }
  return true;
}

// Column index (0-based) of a cell reference such as "AB12"; -1 when it has no letters.
int ColumnOf(QStringView ref) {
  int column = 0, letters = 0;
  for (QChar c : ref) {
    if (!c.isLetter()) break;
    column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    if (++letters > 3) return -1;
  }
  return letters ? column - 1 : -1;
}

QVariant NumberValue(const QString& text) {
  bool ok = false;
  const double d = text.toDouble(&ok);
  return ok ? NumberCell(d) : QVariant(text);
}

constexpr int kMaxColumns = 16384;  // the widest sheet Excel writes

// The workbook-wide facts a cell's value depends on.
struct TWorkbookContext {
  QStringList shared;               // shared strings
  std::vector<TCellShape> styles;   // by cell style index
  bool date1904 = false;
  qint64 cellsLeft = kMaxTableCells;  // what the sheets read so far have left of the budget
};

// A number cell: a date, time or both when its style shows one, else the number.
QVariant NumberCellValue(const QString& raw, int style, const TWorkbookContext& book) {
  const TCellShape shape = style >= 0 && style < static_cast<int>(book.styles.size()) ? book.styles[style] : TCellShape::Number;
  if (shape != TCellShape::Number) {
    bool ok = false;
    const double serial = raw.toDouble(&ok);
    if (ok)
      if (const QString text = SerialText(serial, shape, book.date1904); !text.isEmpty()) return text;
  }
  return NumberValue(raw);
}

// The rows of a sheet; false when they would take more cells than the workbook has left.
bool SheetRows(QIODevice* part, TWorkbookContext& book, std::vector<QVariantList>* out) {
  std::vector<QVariantList>& rows = *out;
  rows.clear();
  if (!part) return true;
  const QStringList& shared = book.shared;
  qint64 widest = 1;
  const auto fits = [&](qint64 rowCount) { return rowCount * widest <= book.cellsLeft; };
  QXmlStreamReader xml(part);
  QVariantList row;
  bool inRow = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"row") {
      // Rows may skip numbers: empty rows in between are kept as empty records.
      bool ok = false;
      const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
      if (ok && number > 0 && number <= 1048576) {
        if (!fits(number)) return false;
        while (static_cast<int>(rows.size()) < number - 1) rows.emplace_back();
      }
      row.clear();
      inRow = true;
    } else if (xml.isEndElement() && xml.name() == u"row") {
      rows.push_back(row);
      inRow = false;
      if (!fits(static_cast<qint64>(rows.size()))) return false;
    } else if (inRow && xml.isStartElement() && xml.name() == u"c") {
      const auto attributes = xml.attributes();
      int column = ColumnOf(attributes.value(QLatin1String("r")));
      if (column < 0) column = static_cast<int>(row.size());
      if (column >= kMaxColumns) {
        xml.skipCurrentElement();
        continue;
      }
      widest = std::max<qint64>(widest, column + 1);
      if (!fits(static_cast<qint64>(rows.size()) + 1)) return false;
      const QString type = attributes.value(QLatin1String("t")).toString();
      bool styled = false;
      const int style = attributes.value(QLatin1String("s")).toInt(&styled);
      QString raw;
      bool inline_ = false;
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"v") raw = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && xml.name() == u"is") {
          raw = ElementText(xml);
          inline_ = true;
        } else if (xml.isEndElement() && xml.name() == u"c") break;
      }
      QVariant value;
      if (type == u"s") {
        bool ok = false;
        const int index = raw.toInt(&ok);
        value = ok && index >= 0 && index < shared.size() ? shared[index] : QString();
      } else if (type == u"inlineStr" || type == u"str" || inline_) {
        value = raw;
      } else if (type == u"b") {
        value = raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      } else if (type == u"e") {
        value = raw;
      } else if (!raw.isEmpty()) {
        value = NumberCellValue(raw, styled ? style : -1, book);
      }
      while (row.size() <= column) row.append(QVariant());
      row[column] = value;
    }
  }
  // Trailing empty rows are formatting, not records.
  while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                      [](const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }))
    rows.pop_back();
  book.cellsLeft -= static_cast<qint64>(rows.size()) * widest;
  return true;
}

QString PartPath(QString target) {
  if (target.startsWith(u'/')) return target.mid(1);
  if (!target.startsWith(u"xl/")) target = "xl/" + target;
  return target;
}

}  // namespace

bool ReadXlsx(const QString& path, std::vector<TTableData>* tables, QString* error) {
  const auto fail = [&](const QString& why) {
    *error = UnreadableFile(path, why);
    return false;
  };
  int code = 0;
  std::unique_ptr<zip_t, TZipCloser> zip(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &code));
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString why = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return fail(why);
  }
  QString tooLarge;
  const std::unique_ptr<QIODevice> workbook = OpenPart(zip.get(), QStringLiteral("xl/workbook.xml"), &tooLarge);
  if (!tooLarge.isEmpty()) return fail(tooLarge);
  if (!workbook) return fail(QStringLiteral("no workbook part"));

  QHash<QString, QString> targets;  // relation id -> part
  if (const auto part = OpenPart(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), &tooLarge)) {
    QXmlStreamReader rels(part.get());
    while (!rels.atEnd()) {
      if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship")
        targets.insert(rels.attributes().value(QLatin1String("Id")).toString(),
                       rels.attributes().value(QLatin1String("Target")).toString());
    }
  }
  TWorkbookContext book;
  if (!SharedStrings(OpenPart(zip.get(), QStringLiteral("xl/sharedStrings.xml"), &tooLarge).get(), &book.shared))
    return fail(TooManySharedStrings());
  if (const auto part = OpenPart(zip.get(), QStringLiteral("xl/styles.xml"), &tooLarge)) book.styles = StyleShapes(part.get());
  if (!tooLarge.isEmpty()) return fail(tooLarge);

  tables->clear();
  QXmlStreamReader xml(workbook.get());
  int sheetNumber = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"workbookPr") {
      const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
      book.date1904 = flag == u"1" || flag == u"true";
      continue;
    }
    if (xml.name() != u"sheet") continue;
    ++sheetNumber;
    const auto attributes = xml.attributes();
    const QString name = attributes.value(QLatin1String("name")).toString();
    QString id;
    for (const auto& a : attributes)
      if (a.name() == u"id") id = a.value().toString();  // r:id, whatever the prefix
    const QString part = targets.contains(id) ? PartPath(targets.value(id))
                                              : QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber);
    std::vector<QVariantList> rows;
    const bool fits = SheetRows(OpenPart(zip.get(), part, &tooLarge).get(), book, &rows);
    if (!tooLarge.isEmpty()) return fail(tooLarge);
    if (!fits) {
      *error = TooManyCells(path);
      return false;
    }
    tables->push_back(MakeTable(name + u'$', std::move(rows)));
  }
  if (xml.hasError() && tables->empty()) return fail(xml.errorString());
  return true;
}

}  // namespace stikora
