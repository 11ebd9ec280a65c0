#include "data/RecordBytes.h"

#include <QtEndian>
#include <cstring>

#include "base/LegacyCodePage.h"
#include "data/LegacyText.h"

namespace stikora {

TRecordBytes::TRecordBytes(const QByteArray& data, int size) : bytes_(size, '\0') {
  std::memcpy(bytes_.data(), data.constData(), static_cast<size_t>(std::min<qsizetype>(data.size(), size)));
}

void TRecordBytes::PutU8(int at, int v) {
  if (at >= 0 && at < bytes_.size()) bytes_[at] = static_cast<char>(v & 0xFF);
}

void TRecordBytes::PutU16(int at, int v) {
  if (at >= 0 && at + 2 <= bytes_.size()) qToLittleEndian(static_cast<std::uint16_t>(v), bytes_.data() + at);
}

void TRecordBytes::PutI32(int at, std::int32_t v) {
  if (at >= 0 && at + 4 <= bytes_.size()) qToLittleEndian(v, bytes_.data() + at);
}

void TRecordBytes::PutF64(int at, double v) {
  if (at < 0 || at + 8 > bytes_.size()) return;
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  qToLittleEndian(bits, bytes_.data() + at);
}

void TRecordBytes::PutString(int at, int capacity, const QString& text) {
  const QByteArray raw = ToLegacy(LegacyLeft(text, capacity));
  PutU8(at, static_cast<int>(raw.size()));
  PutRaw(at + 1, raw);
}

void TRecordBytes::PutRaw(int at, const QByteArray& raw) {
  if (at < 0 || at >= bytes_.size()) return;
  std::memcpy(bytes_.data() + at, raw.constData(), static_cast<size_t>(std::min<qsizetype>(raw.size(), bytes_.size() - at)));
}

int TRecordBytes::U8(int at) const {
  return at >= 0 && at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0;
}

int TRecordBytes::U16(int at) const {
  return at >= 0 && at + 2 <= bytes_.size() ? qFromLittleEndian<std::uint16_t>(bytes_.constData() + at) : 0;
}

std::int32_t TRecordBytes::I32(int at) const {
  return at >= 0 && at + 4 <= bytes_.size() ? qFromLittleEndian<std::int32_t>(bytes_.constData() + at) : 0;
}

double TRecordBytes::F64(int at) const {
  if (at < 0 || at + 8 > bytes_.size()) return 0;
  const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(bytes_.constData() + at);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

QString TRecordBytes::String(int at, int capacity) const {
  const int length = std::min(U8(at), capacity);
  return FromLegacy(Raw(at + 1, length));
}

QByteArray TRecordBytes::Raw(int at, int length) const {
  if (at < 0 || at >= bytes_.size() || length <= 0) return {};
  return bytes_.mid(at, std::min<qsizetype>(length, bytes_.size() - at));
}

}  // namespace stikora
