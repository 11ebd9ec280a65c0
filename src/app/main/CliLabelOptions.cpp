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

}  // namespace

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
  if (opts.descriptionFile.isEmpty()) return Fail(QStringLiteral("build needs a JSON description (or - for standard input)"));
  if (opts.outputFile.isEmpty()) return Fail(QStringLiteral("build needs -o LABEL.zkf"));
  return opts;
}

}  // namespace stikora
