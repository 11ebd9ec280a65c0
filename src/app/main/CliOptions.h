#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "service/PrintService.h"

namespace stikora {

// What the command line asked for.
struct TCliOptions {
  enum class Action { Help, Version, Send, Info, Build, Print, Render, Barcode, Serve, PrintWorker, Error };
  Action action = Action::Help;
  QString error;  // set for Action::Error
  QString helpCommand;  // Action::Help of one command ("print --help"); empty: the whole usage

  // send COMMANDS --port TARGET
  QString commandsFile;
  QString portTarget;
  int baudRate = 38400;
  int parity = 0;       // 0 none, 1 odd, 2 even
  int dataBits = 8;
  int flowControl = 1;  // 0 XON/XOFF, 1 RTS/CTS, 2 none
  int retries = 0;      // how many times a failed byte is sent again before giving up
  bool json = false;    // send and print: one JSON progress line per form on stdout
  std::optional<int> netRate;  // send and print: --net-rate, network bytes per second (0: no pause)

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
  QString dataFile;       // --data: rows of a data file instead of the label's own source
  QString dataTable;      // --table: the table or sheet of that file
  bool skipBadRows = false;  // --on-bad-row skip (else stop)
  bool noSave = false;       // --no-save: the moved counters are not written back
  bool saveEachForm = false; // --save-each-form: accepted; counters are reserved before a print

  // render LABEL -o OUT [--zoom PCT] [--print] [--record N]
  std::optional<int> zoom;
  bool printRendering = false;
  int record = 0;  // 0: the record the label was saved on

  // barcode --type TYPE --data TEXT -o OUT [--narrow N] [--wide W] [--height H] ...
  QString symbology;
  QString symbolData;
  std::optional<int> narrow;
  std::optional<int> wide;
  std::optional<int> height;
  int dpi = 203;
  int angle = 0;
  bool showText = false;
  std::optional<bool> check;  // --check / --no-check (the object's Parity); else the dialog's preset

  // serve [--listen ADDR:PORT] [--labels DIR] [--spool DIR] [--token-file FILE] ...
  TServiceOptions serve;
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
// The picture commands' arguments (render, barcode).
TCliOptions ParseRender(const QStringList& args, qsizetype first);
TCliOptions ParseBarcode(const QStringList& args, qsizetype first);
// The print service's arguments.
TCliOptions ParseServe(const QStringList& args, qsizetype first);
// Reads the whole number after option args[i] into out; false when it is missing, not a
// number or outside low..high (i then stands on the value).
bool TakeInt(const QStringList& args, qsizetype& i, int low, int high, int& out);
// --net-rate's value into opts.netRate; false when it is missing or not a count of 0 or more.
bool TakeNetRate(const QStringList& args, qsizetype& i, TCliOptions& opts);

TCliOptions ParseCliOptions(const QStringList& args);
QString CliUsage();
// The usage of one command: its synopsis and its paragraph of the usage.
QString CliCommandHelp(const QString& command);

}  // namespace stikora
