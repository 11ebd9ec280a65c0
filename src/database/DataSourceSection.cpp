#include "database/DataSourceSection.h"

#include <QtEndian>

#include "app/LegacyCodePage.h"
#include "database/ConnectionString.h"

namespace stikora {
namespace {

void PutI32(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

bool GetI32(const QByteArray& data, qsizetype& at, qint32* v) {
  if (at < 0 || at + 4 > data.size()) return false;
  *v = qFromLittleEndian<qint32>(data.constData() + at);
  at += 4;
  return true;
}

}  // namespace

QByteArray TDataSourceSection::ToBytes() const {
  QByteArray out;
  out.append(static_cast<char>(Active ? 1 : 0));
  if (!Active) return out;
  const QByteArray statement = ToLegacy(Statement);
  const QByteArray connection = ToLegacy(WithoutPassword(ConnectionString));
  PutI32(out, RecordNumber);
  PutI32(out, static_cast<qint32>(statement.size()));
  PutI32(out, static_cast<qint32>(connection.size()));
  PutI32(out, static_cast<qint32>(Settings.size()));
  out += statement;
  out += connection;
  out += Settings;
  return out;
}

bool TDataSourceSection::Read(const QByteArray& data, qsizetype* offset, bool withRecordNumber,
                              TDataSourceSection* out) {
  qsizetype at = *offset;
  if (at < 0 || at >= data.size()) return false;
  TDataSourceSection s;
  s.Active = data[at++] == 1;
  if (s.Active) {
    qint32 lengths[3] = {};
    if (withRecordNumber && !GetI32(data, at, &s.RecordNumber)) return false;
    for (qint32& length : lengths)
      if (!GetI32(data, at, &length) || length < 0) return false;
    const qsizetype total = qsizetype(lengths[0]) + lengths[1] + lengths[2];
    if (total > data.size() - at) return false;
    s.Statement = FromLegacy(data.mid(at, lengths[0]));
    at += lengths[0];
    s.ConnectionString = FromLegacy(data.mid(at, lengths[1]));
    at += lengths[1];
    s.Settings = data.mid(at, lengths[2]);
    at += lengths[2];
  }
  *offset = at;
  *out = s;
  return true;
}

}  // namespace stikora
