/*
 * Turns the argument list into one TCliOptions, which tells the caller what to run and with which
 * settings. The first argument is looked up in a table of commands, and the matching parser reads
 * the rest; without a command, only the general options and the print worker's start are accepted.
 * Parsers report a problem by returning an options object whose action is Error, so there are no
 * exceptions and no output here. The usage text is also data: the help of a single command is cut
 * out of it by its layout.
 */
#include "app/main/CliOptions.h"

#include <QMap>
#include <algorithm>

namespace stikora {

// Builds a new object instead of marking the one being filled, so nothing parsed before the
// mistake reaches the caller. Parsers return the result directly, which also ends their loop at
// the first error.
TCliOptions CliError(const QString& text) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Error;
  opts.error = text;
  return opts;
}

// Meant as the last branch of a parser's option chain, after the known options have been compared;
// whatever still starts with a dash is then unknown. An empty argument is accepted but leaves
// `file` empty, so a later operand can still fill it, and otherwise the parser's own check reports
// the file as absent.
QString TakeOperand(const QString& arg, QString& file, const QString& command, const QString& what) {
  // A lone "-" is let through as an operand, since build uses it for standard input.
  if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-"))
    return QStringLiteral("unknown option for %1: %2").arg(command, arg);
  if (!file.isEmpty()) return QStringLiteral("%1 takes %2, not also %3").arg(command, what, arg);
  file = arg;
  return {};
}

// Both bounds are inclusive. When no argument follows, i does not move; otherwise it moves onto
// the value even if that is refused, so the caller's loop goes on after it. `out` is written only
// on success.
bool TakeInt(const QStringList& args, qsizetype& i, int low, int high, int& out) {
  if (i + 1 >= args.size()) return false;
  bool ok = false;
  const int v = args[++i].toInt(&ok);
  // toInt clears ok for text such as "12x" and for numbers too large for int, and then returns 0.
  // Without the test of ok, such text would pass wherever 0 is within the bounds.
  if (!ok || v < low || v > high) return false;
  out = v;
  return true;
}

bool TakeNetRate(const QStringList& args, qsizetype& i, TCliOptions& opts) {
  int rate = 0;
  // Reads into a local int because the field is an optional. The field stays unset when the option
  // is not given, which keeps "not given" apart from an explicit 0.
  if (!TakeInt(args, i, 0, 1000000000, rate)) return false;
  opts.netRate = rate;
  return true;
}

namespace {

// Works like TakeInt, but for words: i moves onto the value when there is one, and `out` changes
// only on a match. The text is lowered before the lookup, so the keys of `choices` must be in
// lower case.
bool TakeChoice(const QStringList& args, qsizetype& i, const QMap<QString, int>& choices, int& out) {
  if (i + 1 >= args.size()) return false;
  const QString v = args[++i].toLower();
  // The key is tested first because value() returns 0 for an absent key, and 0 is itself a valid
  // choice in both maps used here.
  if (!choices.contains(v)) return false;
  out = choices.value(v);
  return true;
}

// Fills the options for sending a command file, starting from the defaults in TCliOptions. Line
// settings such as --baud are accepted whatever kind of port is named, as nothing here compares
// them with the target.
TCliOptions ParseSend(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Send;
  // The numbers are the codes documented at the parity and flowControl fields and must stay in
  // step with them. The maps are separate because the same word differs: "none" is 0 for parity
  // but 2 for the handshake. Being static, they are built once, on the first call.
  static const QMap<QString, int> kParity{{QStringLiteral("none"), 0}, {QStringLiteral("odd"), 1}, {QStringLiteral("even"), 2}};
  static const QMap<QString, int> kFlow{{QStringLiteral("xon"), 0}, {QStringLiteral("rts"), 1}, {QStringLiteral("none"), 2}};
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--port")) {
      if (i + 1 >= args.size()) return CliError(QStringLiteral("--port needs a target"));
      // The target is stored as typed; its form is not checked here.
      opts.portTarget = args[++i];
    } else if (a == QLatin1String("--baud")) {
      // Writing straight into opts is fine, because TakeInt leaves the field alone on failure.
      if (!TakeInt(args, i, 50, 4000000, opts.baudRate)) return CliError(QStringLiteral("--baud needs a rate"));
    } else if (a == QLatin1String("--parity")) {
      if (!TakeChoice(args, i, kParity, opts.parity)) return CliError(QStringLiteral("--parity needs none, odd or even"));
    } else if (a == QLatin1String("--data-bits")) {
      if (!TakeInt(args, i, 5, 8, opts.dataBits)) return CliError(QStringLiteral("--data-bits needs 5 to 8"));
    } else if (a == QLatin1String("--flow")) {
      if (!TakeChoice(args, i, kFlow, opts.flowControl)) return CliError(QStringLiteral("--flow needs xon, rts or none"));
    } else if (a == QLatin1String("--retries")) {
      if (!TakeInt(args, i, 0, 1000000, opts.retries)) return CliError(QStringLiteral("--retries needs a count"));
    } else if (a == QLatin1String("--json")) {
      opts.json = true;
    } else if (a == QLatin1String("--net-rate")) {
      if (!TakeNetRate(args, i, opts)) return CliError(QStringLiteral("--net-rate needs bytes per second (0: no pause)"));
    } else if (const QString error = TakeOperand(a, opts.commandsFile, QStringLiteral("send"), QStringLiteral("one command file"));
               !error.isEmpty()) {
      return CliError(error);
    }
  }
  // These checks come after the loop so that the file and --port may be given in either order. If
  // both are absent, the file is reported first.
  if (opts.commandsFile.isEmpty()) return CliError(QStringLiteral("send needs a command file"));
  if (opts.portTarget.isEmpty()) return CliError(QStringLiteral("send needs --port TARGET"));
  return opts;
}

}  // namespace

namespace {

// The commands, each with its arguments' parser.
struct TCliCommand {
  // Compared with the first argument exactly, so case matters.
  const char* name;
  // Gets the whole argument list, program name included, and the index of the first argument after
  // the command.
  TCliOptions (*parse)(const QStringList& args, qsizetype first);
};
// A new command needs a row here and, for its own help, a synopsis and a paragraph in CliUsage
// laid out the way CliCommandHelp expects. A new action also needs its case in main.
constexpr TCliCommand kCommands[] = {
    {"send", ParseSend},     {"info", ParseInfo},       {"build", ParseBuild}, {"print", ParsePrint},
    {"render", ParseRender}, {"barcode", ParseBarcode}, {"serve", ParseServe},
};

bool IsHelpOption(const QString& a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }

}  // namespace

// Works in two stages: a command in args[1] hands over to its parser, and otherwise the arguments
// are read as general options. With no arguments at all, both loops do nothing and the default
// action, Help, is returned, so a bare call prints the usage.
TCliOptions ParseCliOptions(const QStringList& args) {
  TCliOptions opts;
  for (const TCliCommand& command : kCommands) {
    // The size test comes first because args[1] does not exist when only the program name was
    // given.
    if (args.size() < 2 || args[1] != QLatin1String(command.name)) continue;
    // "COMMAND --help" shows that command's help, whatever else is given.
    if (std::any_of(args.begin() + 2, args.end(), IsHelpOption)) {
      // The action already is Help by default, so only the command's name has to be set.
      opts.helpCommand = QLatin1String(command.name);
      return opts;
    }
    // Index 2 skips the program name and the command.
    return command.parse(args, 2);
  }
  // A command is recognised only as the first argument, so "--version print" ends as an unknown
  // option. The loop goes on after --version and --help: the last of them decides the action, and
  // an unknown argument after either still turns the result into an error.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--version") || a == QLatin1String("-V")) {
      opts.action = TCliOptions::Action::Version;
    } else if (IsHelpOption(a)) {
      opts.action = TCliOptions::Action::Help;
    } else if (a == QLatin1String("print-worker") && i == 1 && args.size() == 2) {
      // Not in the usage: only the print service starts it.
      opts.action = TCliOptions::Action::PrintWorker;
      // Only the bare form with nothing after it gets here; print-worker with a further argument
      // ends as an unknown option.
      return opts;
    } else {
      return CliError(QStringLiteral("unknown option: %1").arg(a));
    }
  }
  return opts;
}

// Cuts the help out of CliUsage, so the text is kept in one place. An unknown name matches neither
// the synopsis nor a paragraph and gives an empty string.
QString CliCommandHelp(const QString& command) {
  // The command's line of the usage, then its paragraph: the line that starts with its name
  // and a colon and the indented lines after it.
  const QStringList lines = CliUsage().split(QLatin1Char('\n'));
  // The closing space makes the name match as a whole word, so a command whose name merely begins
  // with this one is not taken. Lines are trimmed before the comparison because the synopses are
  // indented in the usage.
  const QString synopsis = QStringLiteral("stikora-cli ") + command + QLatin1Char(' ');
  QString out;
  for (const QString& line : lines)
    if (line.trimmed().startsWith(synopsis)) {
      out = QStringLiteral("Usage: ") + line.trimmed() + QStringLiteral("\n\n");
      break;
    }
  bool inside = false;
  // For "info", copying starts at "info:" and stops at "build:", which is not indented. A blank
  // line stops it too, as it does not start with a space; that is how the paragraph of "send"
  // ends. The usage closes with a newline, so the split yields a last empty line that ends "serve"
  // the same way.
  for (const QString& line : lines) {
    // This line is deliberately compared untrimmed: a paragraph must open in the first column, so
    // indented text cannot start one.
    if (line.startsWith(command + QLatin1Char(':')))
      inside = true;
    else if (inside && !line.startsWith(QLatin1Char(' ')))
      break;
    // The opening line is copied as well, because `inside` is set before this test.
    if (inside) out += line + QLatin1Char('\n');
  }
  return out;
}

// The layout matters to CliCommandHelp: each synopsis reads "stikora-cli NAME " on one line, each
// paragraph opens with "NAME:" in the first column, and its further lines are indented with no
// blank line between them. A blank line inside a paragraph would cut that command's help short.
QString CliUsage() {
  // The defaults named in this text are typed by hand and must follow the initial values in
  // TCliOptions, such as 38400 for --baud, rts (1) for --flow and 203 for --dpi.
  return QStringLiteral(
      "Usage: stikora-cli [option]\n"
      "       stikora-cli send COMMANDS --port TARGET [line options] [--json]\n"
      "       stikora-cli info LABEL.zkf\n"
      "       stikora-cli build DESCRIPTION.json -o LABEL.zkf\n"
      "       stikora-cli print LABEL.zkf [--port TARGET] [-n N] [-m M] [print options]\n"
      "       stikora-cli render LABEL.zkf -o OUT.png|OUT.pdf [--zoom PCT] [--print] [--record N]\n"
      "       stikora-cli barcode --type TYPE --data TEXT -o OUT.png|OUT.svg [symbol options]\n"
      "       stikora-cli serve [--listen ADDR:PORT] [--labels DIR] [--spool DIR] [service options]\n"
      "Prints, draws and inspects Stikora label files from the command line.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help and exit\n"
      "  -V, --version  print the version and exit\n"
      "\n"
      "send: sends a file of printer commands (for example one saved with print to file).\n"
      "  --port TARGET  file:PATH, tcp:HOST[:PORT], serial:DEVICE, cups:QUEUE,\n"
      "                 usblp:DEVICE, usb:N (the n-th USB printer device, from 0),\n"
      "                 parport:DEVICE\n"
      "  --baud N                  serial speed (default 38400)\n"
      "  --parity none|odd|even    serial parity (default none)\n"
      "  --data-bits N             serial data bits (default 8)\n"
      "  --flow xon|rts|none       serial handshake (default rts)\n"
      "  --retries N               send a failed byte again up to N times (default 0)\n"
      "  --net-rate B              network pace: the port waits after each send as if\n"
      "                            sending B bytes per second; 0 never waits (default:\n"
      "                            the setting Network/BytesPerSecond, 6000)\n"
      "  --json                    send form by form, a JSON line on standard output\n"
      "                            after each: {\"form\", \"forms\", \"bytes\", \"totalBytes\"}\n"
      "\n"
      "info: prints a label file as a JSON description (see docs/label-json.md).\n"
      "build: writes a label file from such a description; left-out fields take their\n"
      "  defaults. -o FILE names the label file to write. A data source described by\n"
      "  kind, path (or dsn), table, fields, filter and sort is opened and stored as the\n"
      "  data source dialog stores it; paths are taken from the description's folder.\n"
      "\n"
      "print: prints a label; progress goes to standard error. Counters the print moves\n"
      "  are written back into the label file afterwards.\n"
      "  --port TARGET             as for send; the label's own port when left out\n"
      "  -n N                      number of labels (records), default 1\n"
      "  -m M                      copies of each label, default 1\n"
      "  --start S                 first record (from 1), default 1\n"
      "  --records all|first|LIST  every record, the first only, or the listed\n"
      "                            record numbers (for example 2,5,9)\n"
      "  --counter-every-label     counters change with every copy, not every label\n"
      "  --quantity-field NAME     copies of each record from this database field\n"
      "  --data FILE               take the database fields by name from the rows of\n"
      "                            FILE (CSV or TSV text, .xlsx, .xls or SQLite) instead\n"
      "                            of the label's own data source\n"
      "  --table NAME              the sheet or table of FILE (default: the first sheet;\n"
      "                            a SQLite file with one table)\n"
      "  --on-bad-row skip|stop    a row with too few cells or text in another\n"
      "                            encoding is left out, or stops the print before\n"
      "                            anything is sent (default stop)\n"
      "  --no-save                 leave the label file as it is (the counters' values\n"
      "                            are not reserved, so another print may use them)\n"
      "  --save-each-form          accepted for older callers; the counters are always\n"
      "                            reserved in the label file before anything is sent\n"
      "  --json                    a JSON line per form on standard output: {\"form\",\n"
      "                            \"labels\", \"bytes\", \"record\", \"done\", \"total\"}, and a\n"
      "                            last one with \"outcome\" and the counters\n"
      "  --export                  store the label in the printer as a form\n"
      "  --download-every-label    send every graphic with every label, even when\n"
      "                            the printer already holds the same one\n"
      "  --net-rate B              network pace in bytes per second, as for send\n"
      "  Exit status: 0 printed, 1 the print failed or stopped, 2 nothing was sent\n"
      "  (the label, port or data file is wrong, or the label's file system does not\n"
      "  lock files), 4 nothing was sent because the counters could not be reserved in\n"
      "  the label file (it cannot be written, or its disk is full).\n"
      "\n"
      "render: draws a label as the designer shows it, into a PNG or a one-page PDF\n"
      "  of the label's size.\n"
      "  --zoom PCT                the designer's zoom, 50 to 600 (default: the label's\n"
      "                            own for PNG, 600 for PDF)\n"
      "  --print                   as the printer receives it instead: one bit per dot\n"
      "                            at the label's printer resolution, the label's size\n"
      "  --record N                with the values of record N of the label's data source\n"
      "\n"
      "barcode: draws one symbol as a barcode object prints it, into a PNG or an SVG.\n"
      "  --type TYPE               bcCode128, bcCodeEAN13, bcCodeQR, ... or the number\n"
      "                            of the symbology (0 to 23, for example 8)\n"
      "  --data TEXT               what the symbol holds\n"
      "  --narrow N, --wide W      element widths in dots (QR, PDF417: the module)\n"
      "  --height H                bar height in dots (PDF417: the row height)\n"
      "  --dpi 203|300             printer resolution (default 203)\n"
      "  --angle 0|90|180|270      turn the symbol clockwise\n"
      "  --show-text               draw the human-readable line\n"
      "  --check, --no-check       with or without the check character of Interleaved\n"
      "                            2 of 5, Dispatch, Code 39 and Code 93\n"
      "  Left-out settings are those the barcode dialog presets for the symbology: the\n"
      "  check characters of Code 93 and Dispatch, the bars of Postnet and Dispatch.\n"
      "  Data the symbology refuses exits with status 2 and the reason.\n"
      "\n"
      "serve: a print service over HTTP for other programs (see docs/print-service.md).\n"
      "  --listen ADDR:PORT        where to listen (default 127.0.0.1:8631)\n"
      "  --labels DIR              the label files it prints (default: the current folder)\n"
      "  --spool DIR               where jobs are kept (default: spool in the\n"
      "                            configuration folder)\n"
      "  --token-file FILE         every request must carry this token (Authorization:\n"
      "                            Bearer TOKEN); needed to listen beyond this machine\n"
      "  --ports FILE              the ports requests may name, a line NAME = TARGET each\n"
      "                            (default: ServicePorts.ini in the configuration folder)\n"
      "  --any-port                let requests name any port target as well; device\n"
      "                            ports must name a device of their kind under /dev\n"
      "  --allow-file-ports        with --any-port: let requests print into files\n"
      "                            (file:PATH ports)\n"
      "  --keep-finished HOURS     how long ended jobs stay queryable (default 24)\n"
      "  --max-body BYTES          the largest request body taken (default 1048576)\n"
      "  --head-timeout S          a request's head must arrive within S seconds of its\n"
      "                            first byte (default 10), else 408\n"
      "  --body-timeout S          its body within S seconds of the head (default 60)\n"
      "  --idle-timeout S          a connection with no request under way is closed\n"
      "                            after S seconds (default 30)\n"
      "  --max-connections N       open connections at most (default 256, lowered to fit\n"
      "                            the open file limit); more are answered 503\n");
}

}  // namespace stikora
