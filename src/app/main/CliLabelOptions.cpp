// Arguments of the label file commands of stikora-cli.
#include "app/main/CliOptions.h"

namespace stikora {
namespace {

// A whole number of at least `least` for option `name`.
bool Number(const QString& text, int least, int& out) {
  // On failure out keeps its old value, so an option's default survives a refused text. Text that
  // is not entirely a number, or that overflows int, clears ok.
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
  // The style is set before the list is checked. That does no harm, because ParsePrint drops these
  // options and returns a new error object when the list is refused. Clearing makes a second
  // --records list replace the first instead of extending it.
  opts.recordStyle = 2;
  opts.selectedRecords.clear();
  for (const QString& part : text.split(QLatin1Char(','))) {
    int number = 0;
    // One bad part refuses the whole list: "2,,5" has an empty middle part, which is no number.
    // Spaces around a number are allowed, and the order and any duplicates stay as typed.
    if (!Number(part.trimmed(), 1, number)) return false;
    opts.selectedRecords.push_back(number);
  }
  return !opts.selectedRecords.empty();
}

}  // namespace

// Starts from the defaults of TCliOptions and lets each option overwrite its field, so the last of
// a repeated option wins. Checks that concern more than one field wait until the loop has ended,
// which leaves the order of the arguments free.
TCliOptions ParsePrint(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Print;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    // The options named here share one check for a missing value, and the branches below rely on
    // it when they read args[++i]. A new option that reads its value that way must be added here
    // too; --net-rate is absent because TakeNetRate does its own check.
    const bool takesValue = a == QLatin1String("--port") || a == QLatin1String("-n") || a == QLatin1String("-m") ||
                            a == QLatin1String("--start") || a == QLatin1String("--records") ||
                            a == QLatin1String("--quantity-field") || a == QLatin1String("--data") ||
                            a == QLatin1String("--table") || a == QLatin1String("--on-bad-row");
    if (takesValue && i + 1 >= args.size()) return CliError(QStringLiteral("%1 needs a value").arg(a));
    if (a == QLatin1String("--port")) {
      opts.portTarget = args[++i];
    } else if (a == QLatin1String("-n")) {
      // Zero is accepted here, unlike for -m and --start. The condition has already moved i to the
      // value, so args[i] in the message is the refused text.
      if (!Number(args[++i], 0, opts.labels)) return CliError(QStringLiteral("-n needs a whole number of labels, not %1").arg(args[i]));
    } else if (a == QLatin1String("-m")) {
      if (!Number(args[++i], 1, opts.copies)) return CliError(QStringLiteral("-m needs a whole number of copies from 1, not %1").arg(args[i]));
    } else if (a == QLatin1String("--start")) {
      if (!Number(args[++i], 1, opts.startRecord)) return CliError(QStringLiteral("--start needs a record number from 1, not %1").arg(args[i]));
    } else if (a == QLatin1String("--records")) {
      if (!Records(args[++i], opts)) return CliError(QStringLiteral("--records takes all, first or record numbers such as 2,5,9, not %1").arg(args[i]));
    } else if (a == QLatin1String("--quantity-field")) {
      opts.quantityField = args[++i];
    } else if (a == QLatin1String("--data")) {
      opts.dataFile = args[++i];
    } else if (a == QLatin1String("--table")) {
      opts.dataTable = args[++i];
    } else if (a == QLatin1String("--on-bad-row")) {
      // Case does not matter, so "SKIP" works, while the error message quotes the text as typed.
      const QString choice = args[++i].toLower();
      if (choice != QLatin1String("skip") && choice != QLatin1String("stop"))
        return CliError(QStringLiteral("--on-bad-row takes skip or stop, not %1").arg(args[i]));
      opts.skipBadRows = choice == QLatin1String("skip");
    } else if (a == QLatin1String("--no-save")) {
      opts.noSave = true;
    } else if (a == QLatin1String("--save-each-form")) {
      opts.saveEachForm = true;
    } else if (a == QLatin1String("--json")) {
      opts.json = true;
    } else if (a == QLatin1String("--net-rate")) {
      if (!TakeNetRate(args, i, opts)) return CliError(QStringLiteral("--net-rate needs bytes per second (0: no pause)"));
    } else if (a == QLatin1String("--counter-every-label")) {
      opts.counterEveryLabel = true;
    } else if (a == QLatin1String("--export")) {
      opts.exportForm = true;
    } else if (a == QLatin1String("--download-every-label")) {
      opts.downloadEveryLabel = true;
    } else if (const QString error = TakeOperand(a, opts.labelFile, QStringLiteral("print"), QStringLiteral("one label file"));
               !error.isEmpty()) {
      // Entered only with a message to report; the condition itself has already stored an accepted
      // operand in labelFile.
      return CliError(error);
    }
  }
  if (opts.labelFile.isEmpty()) return CliError(QStringLiteral("print needs a label file"));
  if (!opts.dataTable.isEmpty() && opts.dataFile.isEmpty()) return CliError(QStringLiteral("--table needs --data FILE"));
  // A list without another start begins at its first entry as typed, not its smallest: 5,2,9 gives
  // 5. front() has an element because Records refuses an empty list.
  if (opts.recordStyle == 2 && opts.startRecord == 1) opts.startRecord = opts.selectedRecords.front();
  return opts;
}

TCliOptions ParseInfo(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Info;
  for (qsizetype i = first; i < args.size(); ++i)
    if (const QString error = TakeOperand(args[i], opts.labelFile, QStringLiteral("info"), QStringLiteral("one label file"));
        !error.isEmpty())
      return CliError(error);
  if (opts.labelFile.isEmpty()) return CliError(QStringLiteral("info needs a label file"));
  return opts;
}

// The description and -o may come in either order. A lone "-" passes TakeOperand as an operand,
// and RunBuild then reads it as standard input.
TCliOptions ParseBuild(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Build;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
      if (i + 1 >= args.size()) return CliError(QStringLiteral("%1 needs a file name").arg(a));
      opts.outputFile = args[++i];
    } else if (const QString error = TakeOperand(a, opts.descriptionFile, QStringLiteral("build"), QStringLiteral("one description"));
               !error.isEmpty()) {
      return CliError(error);
    }
  }
  if (opts.descriptionFile.isEmpty())
    return CliError(QStringLiteral("build needs a JSON description (or - for standard input)"));
  if (opts.outputFile.isEmpty()) return CliError(QStringLiteral("build needs -o LABEL.zkf"));
  return opts;
}

}  // namespace stikora
