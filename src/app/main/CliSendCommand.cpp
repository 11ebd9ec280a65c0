/*
 * Sends a file of ready printer commands to a port unchanged. The whole file is read into memory,
 * the target is parsed and given the serial settings of the command line, and the parts go out
 * through the shared port layer, with a callback that adds up the bytes. The exit code follows the
 * result of the send.
 */
#include <QFile>

#include "app/main/CliPrintCommand.h"
#include "app/main/CliPrintSupport.h"
#include "printing/CommandStream.h"
#include "printing/ports/PortIO.h"
#include "printing/ports/PortTarget.h"

namespace stikora {

int RunSend(const TCliOptions& opts, TUserPrompt& prompt) {
  QFile file(opts.commandsFile);
  if (!file.open(QIODevice::ReadOnly)) {
    CliSay(QStringLiteral("cannot read %1: %2").arg(opts.commandsFile, file.errorString()));
    return 1;
  }
  // The parts below are views into this array, so it must stay alive and unchanged until the send
  // is over.
  const QByteArray bytes = file.readAll();
  QString error;
  std::optional<TPortTarget> target = ParsePortTarget(opts.portTarget, TPortConfig::Load(), &error);
  if (!target) {
    CliSay(error);
    return 2;
  }
  target->Setting.BaudRate = opts.baudRate;
  target->Setting.Parity = opts.parity;
  target->Setting.DataBits = opts.dataBits;
  target->Setting.FlowControl = opts.flowControl;

  TPortIO& io = PortIO();
  io.SetPrompt(&prompt);
  io.SetNetBytesPerSecond(opts.netRate);
  CliSay(QStringLiteral("sending %1 bytes to %2").arg(bytes.size()).arg(opts.portTarget));
  // With progress asked for, the file goes form by form; otherwise in one piece.
  const QList<QByteArrayView> parts = opts.json ? StreamForms(bytes) : QList<QByteArrayView>{bytes};
  const TCliProgress progress(opts.json);
  long long sent = 0;
  // The callback's index starts at 0. Parts of 100 and 50 bytes are reported as form 1 of 2 with
  // 100 of 150 bytes, then form 2 of 2 with 150.
  const bool ok = SendPartsToTarget(io, *target, parts, [&](int i) {
    sent += parts[i].size();
    if (opts.json) progress.SendForm(i + 1, static_cast<int>(parts.size()), sent, bytes.size());
  });
  io.SetPrompt(nullptr);
  if (!ok) CliSay(QStringLiteral("send failed: %1").arg(io.LastError()));
  else CliSay(QStringLiteral("sent"));
  progress.Finish(ok ? QStringLiteral("sent") : QStringLiteral("send failed"), ok, -1, sent, nullptr, nullptr);
  return ok ? 0 : 1;
}

}  // namespace stikora
