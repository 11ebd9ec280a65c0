#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "objects/OAText.h"
#include "printing/CommandTestSupport.h"
#include "printing/JobPort.h"
#include "printing/JobRecords.h"
#include "printing/PrintJob.h"

namespace stikora::test {

// A query held in memory: rows of named fields.
class TableRecords final : public TJobRecords {
 public:
  TableRecords(QStringList fields, std::vector<QStringList> rows) : fields_(std::move(fields)), rows_(std::move(rows)) {}
  bool IsOpen() const override { return open_; }
  QString FieldText(const QString& name) const override {
    const int column = fields_.indexOf(name);
    if (!open_ || rows_.empty() || column < 0) return {};
    return rows_[std::min<size_t>(current_, rows_.size() - 1)].value(column);
  }
  int RecordCount() const override { return open_ ? static_cast<int>(rows_.size()) : 0; }
  void First() override {
    current_ = 0;
    eof_ = rows_.empty();
  }
  void Next() override {
    if (current_ + 1 < rows_.size()) ++current_;
    else eof_ = true;
  }
  bool Eof() const override { return eof_; }
  int RecordNumber() const override { return open_ && !rows_.empty() ? static_cast<int>(current_) + 1 : 0; }
  void SetOpen(bool open) { open_ = open; }

 private:
  QStringList fields_;
  std::vector<QStringList> rows_;
  size_t current_ = 0;
  bool eof_ = false;
  bool open_ = true;
};

// A port that notes what the job did with it.
class NotingJobPort final : public TJobPort {
 public:
  bool Open(const TPrinterSetting&) override {
    events << QStringLiteral("open");
    return openWorks;
  }
  bool StartDocument() override {
    events << QStringLiteral("start");
    return startWorks;
  }
  bool EndDocument() override {
    events << QStringLiteral("end");
    return true;
  }
  void Close(const TPrinterSetting&) override { events << QStringLiteral("close"); }
  QStringList events;
  bool openWorks = true;
  bool startWorks = true;
};

// Keeps every message instead of showing it.
class NotingPrompt final : public TUserPrompt {
 public:
  Answer Ask(const QString& caption, const QString& text, Buttons, Icon icon) override {
    messages << caption + QLatin1Char('|') + text;
    icons.push_back(icon);
    return Answer::Ok;
  }
  QStringList messages;
  std::vector<Icon> icons;
};

// The title of the boxes that say a print job failed or stopped short, with the separator
// NotingPrompt puts before the text.
inline QString FailureCaption() { return Msg(QStringLiteral("All"), QStringLiteral("cuowu"), QStringLiteral("Error")) + u'|'; }

// The course of a stream in short: "H" a job header, "B" the back-up command, "A<x>,<y>:<text>"
// a printer-font text, "G<name>" a graphic download, "P<q>" a form end with its quantity,
// "FE" the end of a stored form, "FK" the start of a stored form.
inline QStringList Outline(const QByteArray& bytes) {
  QStringList out;
  for (const QByteArray& raw : Lines(WithoutPictures(bytes))) {
    const QByteArray line = raw.trimmed();
    if (line == "N" || line == "FS\"offline\"") {
      out << QStringLiteral("H");
    } else if (line == "JF") {
      out << QStringLiteral("B");
    } else if (line.startsWith("GM\"")) {
      out << QStringLiteral("G") + QString::fromLatin1(line.mid(3, line.indexOf('"', 3) - 3));
    } else if (line.startsWith("P1,")) {
      out << QStringLiteral("P") + QString::fromLatin1(line.mid(3));
    } else if (line == "FE") {
      out << QStringLiteral("FE");
    } else if (line.startsWith("FK\"ZA21ROD")) {
      out << QStringLiteral("FK");
    } else if (line.startsWith("A")) {
      const QList<QByteArray> fields = line.mid(1).split(',');
      const qsizetype quote = line.indexOf('"');
      const QByteArray text = quote >= 0 ? line.mid(quote + 1, line.size() - quote - 2) : line.mid(line.lastIndexOf(',') + 1);
      out << QStringLiteral("A%1,%2:%3").arg(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]),
                                              QString::fromLatin1(text));
    }
  }
  return out;
}

}  // namespace stikora::test
