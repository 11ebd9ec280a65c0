// Arguments of the label file commands of stikora-cli.
#include "app/main/CliOptions.h"

namespace stikora {
namespace {

TCliOptions Fail(const QString& text) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Error;
  opts.error = text;
  return opts;
}

// A whole number of at least `least` for option `name`.
bool Number(const QString& text, int least, int& out) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < least) return false;
  out = value;
  return true;
}

// "all", "first" or a list of record numbers such as "2,5,9".
bool Records(const QString& text, TCliOptions& opts) {
  if (text == QLatin1String("all")) {
    opts.recordStyle = 0;
    return true;
  }
  if (text == QLatin1String("first")) {
    opts.recordStyle = 1;
    return true;
  }
  opts.recordStyle = 2;
  opts.selectedRecords.clear();
  for (const QString& part : text.split(QLatin1Char(','))) {
    int number = 0;
    if (!Number(part.trimmed(), 1, number)) return false;
    opts.selectedRecords.push_back(number);
  }
  return !opts.selectedRecords.empty();
}

}  // namespace

TCliOptions ParsePrint(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Print;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool takesValue = a == QLatin1String("--port") || a == QLatin1String("-n") || a == QLatin1String("-m") ||
                            a == QLatin1String("--start") || a == QLatin1String("--records") ||
                            a == QLatin1String("--quantity-field");
    if (takesValue && i + 1 >= args.size()) return Fail(QStringLiteral("%1 needs a value").arg(a));
    if (a == QLatin1String("--port")) {
      opts.portTarget = args[++i];
    } else if (a == QLatin1String("-n")) {
      if (!Number(args[++i], 0, opts.labels)) return Fail(QStringLiteral("-n needs a whole number of labels, not %1").arg(args[i]));
    } else if (a == QLatin1String("-m")) {
      if (!Number(args[++i], 1, opts.copies)) return Fail(QStringLiteral("-m needs a whole number of copies from 1, not %1").arg(args[i]));
    } else if (a == QLatin1String("--start")) {
      if (!Number(args[++i], 1, opts.startRecord)) return Fail(QStringLiteral("--start needs a record number from 1, not %1").arg(args[i]));
    } else if (a == QLatin1String("--records")) {
      if (!Records(args[++i], opts)) return Fail(QStringLiteral("--records takes all, first or record numbers such as 2,5,9, not %1").arg(args[i]));
    } else if (a == QLatin1String("--quantity-field")) {
      opts.quantityField = args[++i];
    } else if (a == QLatin1String("--counter-every-label")) {
      opts.counterEveryLabel = true;
    } else if (a == QLatin1String("--export")) {
      opts.exportForm = true;
    } else if (a == QLatin1String("--download-every-label")) {
      opts.downloadEveryLabel = true;
    } else if (a.startsWith(QLatin1Char('-'))) {
      return Fail(QStringLiteral("unknown option for print: %1").arg(a));
    } else if (opts.labelFile.isEmpty()) {
      opts.labelFile = a;
    } else {
      return Fail(QStringLiteral("print takes one label file, not also %1").arg(a));
    }
  }
  if (opts.labelFile.isEmpty()) return Fail(QStringLiteral("print needs a label file"));
  if (opts.recordStyle == 2 && opts.startRecord == 1) opts.startRecord = opts.selectedRecords.front();
  return opts;
}

TCliOptions ParseInfo(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Info;
  for (qsizetype i = first; i < args.size(); ++i) {
    if (args[i].startsWith(QLatin1Char('-'))) return Fail(QStringLiteral("unknown option for info: %1").arg(args[i]));
    if (!opts.labelFile.isEmpty()) return Fail(QStringLiteral("info takes one label file, not also %1").arg(args[i]));
    opts.labelFile = args[i];
  }
  if (opts.labelFile.isEmpty()) return Fail(QStringLiteral("info needs a label file"));
  return opts;
}

TCliOptions ParseBuild(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Build;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
      if (i + 1 >= args.size()) return Fail(QStringLiteral("%1 needs a file name").arg(a));
      opts.outputFile = args[++i];
    } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
      return Fail(QStringLiteral("unknown option for build: %1").arg(a));
    } else if (opts.descriptionFile.isEmpty()) {
      opts.descriptionFile = a;
    } else {
      return Fail(QStringLiteral("build takes one description, not also %1").arg(a));
    }
  }
  if (opts.descriptionFile.isEmpty())
    return Fail(QStringLiteral("build needs a JSON description (or - for standard input)"));
  if (opts.outputFile.isEmpty()) return Fail(QStringLiteral("build needs -o LABEL.zkf"));
  return opts;
}

}  // namespace stikora
