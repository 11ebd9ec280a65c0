// The command-line tool.
#include <QCoreApplication>
#include <cstdio>

#include "Version.h"
#include "app/main/CliOptions.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const stikora::TCliOptions opts = stikora::ParseCliOptions(QCoreApplication::arguments());
  switch (opts.action) {
    case stikora::TCliOptions::Action::Version:
      std::printf("stikora-cli %s\n", stikora::kVersion);
      return 0;
    case stikora::TCliOptions::Action::Help:
      std::fputs(stikora::CliUsage().toLocal8Bit().constData(), stdout);
      return 0;
    case stikora::TCliOptions::Action::Error:
      std::fprintf(stderr, "stikora-cli: %s\n%s", opts.error.toLocal8Bit().constData(),
                   stikora::CliUsage().toLocal8Bit().constData());
      return 2;
  }
  return 2;
}
