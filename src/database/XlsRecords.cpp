#include "database/XlsRecords.h"

#include <QtEndian>

namespace stikora {
namespace {

// No record of the format is longer.
constexpr quint16 kMaxRecordLength = 8224;

}  // namespace

std::optional<std::vector<TXlsRecord>> XlsRecords(const QByteArray& stream) {
  std::vector<TXlsRecord> records;
  for (qint64 at = 0; at + 4 <= stream.size();) {
    const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
    const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
    if (type == 0 && length == 0) break;
    if (length > kMaxRecordLength || at + 4 + length > stream.size()) return std::nullopt;
    records.push_back({type, QByteArrayView(stream.constData() + at + 4, length)});
    at += 4 + length;
  }
  return records;
}

}  // namespace stikora
