#include "app/main/CliOptions.h"

namespace stikora {

TCliOptions ParseCliOptions(const QStringList& args) {
  TCliOptions opts;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--version") || a == QLatin1String("-V")) {
      opts.action = TCliOptions::Action::Version;
    } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      opts.action = TCliOptions::Action::Help;
    } else {
      opts.action = TCliOptions::Action::Error;
      opts.error = QStringLiteral("unknown option: %1").arg(a);
      return opts;
    }
  }
  return opts;
}

QString CliUsage() {
  return QStringLiteral(
      "Usage: stikora-cli [option]\n"
      "Prints and inspects Stikora label files from the command line.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "  -V, --version  print the version and exit\n");
}

}  // namespace stikora
