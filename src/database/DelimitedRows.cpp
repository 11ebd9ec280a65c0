// Delimited text read a row at a time: the header row gives the field names, every later row a
// record. Cells may be quoted ("a,b", "say ""hi""") and hold line breaks inside the quotes.
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "base/LegacyCodePage.h"
#include "database/DataFileRows.h"
#include "database/TableData.h"

namespace stikora {
namespace {

// Enough of the file to judge its encoding and its separator.
constexpr qint64 kSampleSize = 64 * 1024;
constexpr qint64 kChunkSize = 64 * 1024;
// The longest record kept. The file is read a row at a time so that memory does not grow with
// it, but one row of a file with an endless line or a quote never closed would otherwise be the
// whole file; no label takes anything near this from one row. Longer records are read to their
// end and left out as bad rows.
constexpr qint64 kMaxRecordBytes = 1024 * 1024;
constexpr char kSeparators[] = {',', '\t', ';'};

// The separator the header row uses most, outside quotes; a comma when it uses none.
char SeparatorOf(const QByteArray& sample) {
  int counts[3] = {0, 0, 0};
  bool quoted = false;
  for (char c : sample) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    for (int i = 0; i < 3; ++i)
      if (c == kSeparators[i]) ++counts[i];
  }
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  return kSeparators[best];
}

// True when most lines of the sample that hold bytes above ASCII are valid UTF-8 (at least as
// many as are not): a file in UTF-8 with a stray row of another encoding stays UTF-8, and that
// row is reported; a file in the legacy code page is read in it.
bool MostlyUtf8(const QByteArray& sample, bool cutShort) {
  QList<QByteArray> lines = sample.split('\n');
  if (cutShort && !lines.isEmpty()) lines.removeLast();  // its last character may be cut
  int valid = 0, invalid = 0;
  for (const QByteArray& line : lines) {
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<uchar>(c) < 0x80; })) continue;
    // Invalid bytes would come back as replacement characters.
    (QString::fromUtf8(line).toUtf8() == line ? valid : invalid)++;
  }
  return valid >= invalid;
}

class TDelimitedRows final : public TDataFileRows {
 public:
  explicit TDelimitedRows(const QString& path) : TDataFileRows(path), file_(path) {}

  bool Open(QString* error) {
    if (!file_.open(QIODevice::ReadOnly)) return *error = UnreadableFile(Path(), file_.errorString()), false;
    const QByteArray sample = file_.peek(kSampleSize);
    if (sample.startsWith("\xFF\xFE") || sample.startsWith("\xFE\xFF"))
      return *error = UnreadableFile(Path(), QStringLiteral("it is UTF-16 text; save it as UTF-8")), false;
    qint64 start = 0;
    if (sample.startsWith("\xEF\xBB\xBF")) {
      utf8_ = true;
      start = 3;
    } else {
      utf8_ = MostlyUtf8(sample, sample.size() == kSampleSize);
    }
    const QString suffix = QFileInfo(Path()).suffix().toLower();
    separator_ = suffix == u"tsv" || suffix == u"tab" ? '\t' : SeparatorOf(sample.mid(start));
    file_.seek(start);
    line_ = 1;
    TRawRow header;
    if (!ReadCells(header)) return *error = UnreadableFile(Path(), QStringLiteral("it has no header row")), false;
    if (!header.Bad.isEmpty()) return *error = UnreadableFile(Path(), QStringLiteral("its header row: ") + header.Bad), false;
    QVariantList names;
    for (const QString& cell : header.Cells) names << cell;
    SetFieldNames(ColumnNames(names, static_cast<int>(names.size())));
    dataStart_ = file_.pos() - (buffer_.size() - at_);
    dataLine_ = line_;
    return true;
  }

 protected:
  bool Rewind(QString* error) override {
    buffer_.clear();
    at_ = 0;
    line_ = dataLine_;
    if (!file_.seek(dataStart_)) {
      if (error) *error = UnreadableFile(Path(), file_.errorString());
      return false;
    }
    return true;
  }

  bool ReadRow(TRawRow& row) override {
    if (!ReadCells(row)) return false;
    CheckWidth(row);
    return true;
  }

 private:
  // The next record's cells, decoded, without the check against the header.
  bool ReadCells(TRawRow& row) {
    QList<QByteArray> cells;
    while (true) {
      row = {};
      row.Line = line_;
      cells.clear();
      if (!ReadRecord(cells, row.Bad)) return false;
      // A blank line is no record.
      if (!(cells.size() == 1 && cells.front().isEmpty()) || !row.Bad.isEmpty()) break;
    }
    for (const QByteArray& cell : cells) {
      bool bad = false;
      row.Cells << Decode(cell, bad);
      if (bad && row.Bad.isEmpty())
        row.Bad = utf8_ ? QStringLiteral("its text is not UTF-8 like the rest of the file")
                        : QStringLiteral("its text is not in the code page %1").arg(LegacyCodePage());
    }
    return true;
  }

  int Get() {
    if (at_ >= buffer_.size() && !Fill()) return -1;
    return static_cast<uchar>(buffer_[at_++]);
  }
  int Peek() {
    if (at_ >= buffer_.size() && !Fill()) return -1;
    return static_cast<uchar>(buffer_[at_]);
  }
  bool Fill() {
    buffer_ = file_.read(kChunkSize);
    at_ = 0;
    return !buffer_.isEmpty();
  }

  // The cells of the next record; false at the end of the file. A record longer than
  // kMaxRecordBytes is read to its end, keeping nothing of it, and comes back bad.
  bool ReadRecord(QList<QByteArray>& cells, QString& bad) {
    QByteArray field;
    bool quoted = false, fieldStarted = false, any = false;
    qint64 bytes = 0;
    const auto keep = [&](char c) {
      if (bytes <= kMaxRecordBytes) field += c;
    };
    const auto endCell = [&] {
      if (bytes <= kMaxRecordBytes) cells << field;
      field.clear();
    };
    const auto endRecord = [&] {
      endCell();
      if (bytes > kMaxRecordBytes) {
        cells.clear();
        bad = QStringLiteral("it is longer than %1 MB").arg(kMaxRecordBytes >> 20);
      }
    };
    for (int c = Get(); c >= 0; c = Get()) {
      any = true;
      ++bytes;
      if (quoted) {
        if (c == '"') {
          if (Peek() == '"') {
            Get();
            keep('"');
          } else {
            quoted = false;
          }
          continue;
        }
        if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
        keep(static_cast<char>(c));
      } else if (c == '"' && !fieldStarted) {
        quoted = fieldStarted = true;
      } else if (c == separator_) {
        endCell();
        fieldStarted = false;
      } else if (c == '\r' || c == '\n') {
        if (c == '\r' && Peek() == '\n') Get();
        ++line_;
        endRecord();
        return true;
      } else {
        keep(static_cast<char>(c));
        fieldStarted = true;
      }
    }
    if (!any) return false;
    endRecord();
    if (quoted && bad.isEmpty()) bad = QStringLiteral("a quoted cell is not closed before the end of the file");
    return true;
  }

  QString Decode(const QByteArray& bytes, bool& bad) const {
    if (!utf8_) return FromLegacy(bytes, &bad);
    QString text = QString::fromUtf8(bytes);
    bad = text.toUtf8() != bytes;
    return text;
  }

  QFile file_;
  bool utf8_ = true;
  char separator_ = ',';
  QByteArray buffer_;
  qsizetype at_ = 0;
  qint64 line_ = 1;
  qint64 dataStart_ = 0;
  qint64 dataLine_ = 2;
};

}  // namespace

std::unique_ptr<TDataFileRows> OpenDelimitedRows(const QString& path, QString* error) {
  auto rows = std::make_unique<TDelimitedRows>(path);
  if (!rows->Open(error)) return nullptr;
  return rows;
}

}  // namespace stikora
