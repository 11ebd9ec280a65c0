// Arguments of the picture commands of stikora-cli: render and barcode.
#include "app/main/CliOptions.h"

#include "objects/PictureExport.h"

namespace stikora {
namespace {

// Zoom range of a label document.
constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 600;

// Leaves i on the value it took, so the caller's ++i goes on with the next option. The value is
// not examined: after -o even a word that starts with a dash becomes the file name.
bool TakeOutput(const QStringList& args, qsizetype& i, TCliOptions& opts) {
  if (i + 1 >= args.size()) return false;
  opts.outputFile = args[++i];
  return true;
}

}  // namespace

// Reads the arguments in any order, so what depends on several of them (missing files, the output
// format, --zoom with --print) is checked only after the loop. The first bad argument ends the
// parse with a CliError result.
TCliOptions ParseRender(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Render;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    int value = 0;
    if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
      if (!TakeOutput(args, i, opts)) return CliError(QStringLiteral("%1 needs a file name").arg(a));
    } else if (a == QLatin1String("--zoom")) {
      // The number goes through a local because opts.zoom is optional: it stays unset without
      // --zoom, and RunRender relies on that to choose its own zoom for a PDF.
      if (!TakeInt(args, i, kMinZoom, kMaxZoom, value))
        return CliError(QStringLiteral("--zoom needs a percentage from %1 to %2").arg(kMinZoom).arg(kMaxZoom));
      opts.zoom = value;
    } else if (a == QLatin1String("--print")) {
      opts.printRendering = true;
    } else if (a == QLatin1String("--record")) {
      // Starts at 1 because RunRender treats only a record above 0 as a request to move.
      if (!TakeInt(args, i, 1, 0x7fffffff, opts.record)) return CliError(QStringLiteral("--record needs a record number from 1"));
    } else if (const QString error = TakeOperand(a, opts.labelFile, QStringLiteral("render"), QStringLiteral("one label file"));
               !error.isEmpty()) {
      return CliError(error);
    }
  }
  if (opts.labelFile.isEmpty()) return CliError(QStringLiteral("render needs a label file"));
  if (opts.outputFile.isEmpty()) return CliError(QStringLiteral("render needs -o OUT.png or -o OUT.pdf"));
  if (!IsExportFormat(opts.outputFile, {QStringLiteral("png"), QStringLiteral("pdf")}))
    return CliError(QStringLiteral("render writes .png or .pdf files, not %1").arg(opts.outputFile));
  // Tested here and not in the loop, so the pair is refused whichever option comes first.
  if (opts.zoom && opts.printRendering)
    return CliError(QStringLiteral("--zoom has no effect with --print: the picture is in printer dots"));
  return opts;
}

// Works as ParseRender does, but takes no operand: a word that is neither an option nor an
// option's value is refused as unknown.
TCliOptions ParseBarcode(const QStringList& args, qsizetype first) {
  TCliOptions opts;
  opts.action = TCliOptions::Action::Barcode;
  // Tells a missing --data from --data with an empty text. The empty text passes this parser, and
  // whether it can be encoded is left to the symbology.
  bool haveData = false;
  for (qsizetype i = first; i < args.size(); ++i) {
    const QString& a = args[i];
    int value = 0;
    // Writes the optional only after a valid number, so a size that was not given stays unset. It
    // captures i by reference, because taking the value has to move the loop on as well.
    const auto dots = [&](std::optional<int>& out, int least) {
      if (!TakeInt(args, i, least, 999, value)) return false;
      out = value;
      return true;
    };
    if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
      if (!TakeOutput(args, i, opts)) return CliError(QStringLiteral("%1 needs a file name").arg(a));
    } else if (a == QLatin1String("--type")) {
      if (i + 1 >= args.size()) return CliError(QStringLiteral("--type needs a symbology such as bcCode128 or 8"));
      opts.symbology = args[++i];
    } else if (a == QLatin1String("--data")) {
      if (i + 1 >= args.size()) return CliError(QStringLiteral("--data needs the text to encode"));
      opts.symbolData = args[++i];
      haveData = true;
    } else if (a == QLatin1String("--narrow")) {
      if (!dots(opts.narrow, 1)) return CliError(QStringLiteral("--narrow needs a width of 1 to 999 dots"));
    } else if (a == QLatin1String("--wide")) {
      if (!dots(opts.wide, 1)) return CliError(QStringLiteral("--wide needs a width of 1 to 999 dots"));
    } else if (a == QLatin1String("--height")) {
      if (!dots(opts.height, 1)) return CliError(QStringLiteral("--height needs a height of 1 to 999 dots"));
    } else if (a == QLatin1String("--dpi")) {
      // The range alone would let 250 through, so the two permitted values are compared as well.
      if (!TakeInt(args, i, 203, 300, opts.dpi) || (opts.dpi != 203 && opts.dpi != 300))
        return CliError(QStringLiteral("--dpi takes 203 or 300"));
    } else if (a == QLatin1String("--angle")) {
      // 45 lies within the range but leaves a remainder of 45 and is refused; 270 leaves 0 and
      // passes.
      if (!TakeInt(args, i, 0, 270, opts.angle) || opts.angle % 90 != 0)
        return CliError(QStringLiteral("--angle takes 0, 90, 180 or 270"));
    } else if (a == QLatin1String("--show-text")) {
      opts.showText = true;
    } else if (a == QLatin1String("--check") || a == QLatin1String("--no-check")) {
      // When both are given, the later one counts.
      opts.check = a == QLatin1String("--check");
    } else {
      return CliError(QStringLiteral("unknown option for barcode: %1").arg(a));
    }
  }
  if (opts.symbology.isEmpty()) return CliError(QStringLiteral("barcode needs --type TYPE"));
  if (!haveData) return CliError(QStringLiteral("barcode needs --data TEXT"));
  if (opts.outputFile.isEmpty()) return CliError(QStringLiteral("barcode needs -o OUT.png or -o OUT.svg"));
  if (!IsExportFormat(opts.outputFile, {QStringLiteral("png"), QStringLiteral("svg")}))
    return CliError(QStringLiteral("barcode writes .png or .svg files, not %1").arg(opts.outputFile));
  return opts;
}

}  // namespace stikora
