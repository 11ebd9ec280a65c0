#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace stikora {

// What the command line asked for.
struct TCliOptions {
  enum class Action { Help, Version, Send, Info, Build, Print, Error };
  Action action = Action::Help;
  QString error;  // set for Action::Error

  // send COMMANDS --port TARGET
  QString commandsFile;
  QString portTarget;
  int baudRate = 38400;
  int parity = 0;       // 0 none, 1 odd, 2 even
  int dataBits = 8;
  int flowControl = 1;  // 0 XON/XOFF, 1 RTS/CTS, 2 none
  int retries = 0;      // how many times a failed byte is sent again before giving up

  // info LABEL / build DESCRIPTION -o LABEL
  QString labelFile;
  QString descriptionFile;
  QString outputFile;

  // print LABEL [--port TARGET] [-n N] [-m M] [--start S] [--records ...] ...
  int labels = 1;                 // -n
  int copies = 1;                 // -m
  int startRecord = 1;            // --start
  int recordStyle = 0;            // --records all (0), first (1), LIST (2)
  std::vector<int> selectedRecords;
  bool counterEveryLabel = false;
  QString quantityField;
  bool exportForm = false;
  bool downloadEveryLabel = false;
};

// Options that stop the command with this text.
TCliOptions CliError(const QString& text);
// A command's one file operand: an unknown option, or a second file after `file` is set, is
// an error (its text is returned); otherwise the argument becomes `file` and the text is empty.
QString TakeOperand(const QString& arg, QString& file, const QString& command, const QString& what);

// The label file commands' arguments (info, build, print), from args[first] on.
TCliOptions ParseInfo(const QStringList& args, qsizetype first);
TCliOptions ParseBuild(const QStringList& args, qsizetype first);
TCliOptions ParsePrint(const QStringList& args, qsizetype first);

TCliOptions ParseCliOptions(const QStringList& args);
QString CliUsage();

}  // namespace stikora
