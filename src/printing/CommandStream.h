#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <vector>

namespace stikora {

// One command of a printer command stream as it was sent: its line without the line end, and
// for a graphic download ("GM") the picture bytes that follow the line.
struct TStreamCommand {
  QByteArray Line;
  QByteArray Payload;
  qsizetype End = 0;  // offset just past the command (and its payload) in the stream
};

// The commands of a stream in order. Lines end at CR, LF or CR LF (the STX group of the job
// header ends with CR alone); a download's picture is taken by the size its line declares, so
// picture bytes are never read as commands. A download cut short ends the list.
std::vector<TStreamCommand> StreamCommands(QByteArrayView stream);

// The stream cut into forms: each part ends after a form's last command ("P" with the
// quantity, or "FE" for a form stored in the printer); what follows the last form end is a
// part of its own.
QList<QByteArrayView> StreamForms(QByteArrayView stream);

// The comma-separated fields of a command after its name, with a final quoted field kept
// whole (without its quotes): "A10,20,0,\"x,y\"" with name "A" gives 10, 20, 0, x,y.
QList<QByteArray> CommandFields(const QByteArray& line, qsizetype nameLength);

}  // namespace stikora
