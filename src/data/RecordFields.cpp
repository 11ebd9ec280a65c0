#include "data/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace stikora {

std::int32_t ToColorRef(const QColor& c) {
  return static_cast<std::int32_t>(std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 |
                                   std::uint32_t(c.blue()) << 16);
}

QColor FromColorRef(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

void PutField(TRecordBytes& r, TFieldType type, int at, int extra, const QVariant& value, TBlobWriter& blob) {
  switch (type) {
    case TFieldType::I32:
      r.PutI32(at, value.toInt());
      break;
    case TFieldType::U8:
    case TFieldType::Char:
      r.PutU8(at, value.toInt());
      break;
    case TFieldType::U16:
      r.PutU16(at, value.toInt());
      break;
    case TFieldType::Bool:
      r.PutU8(at, value.toBool() ? 1 : 0);
      break;
    case TFieldType::F64:
    case TFieldType::Mm:
      r.PutF64(at, value.toDouble());
      break;
    case TFieldType::Str:
      r.PutString(at, extra, value.toString());
      break;
    case TFieldType::Raw:
      r.PutRaw(at, value.toByteArray().left(extra));
      break;
    case TFieldType::Color:
      r.PutI32(at, ToColorRef(value.value<QColor>()));
      break;
    case TFieldType::BlobText:
    case TFieldType::TextLines: {
      const auto ref = blob.AppendString(value.toString());
      r.PutI32(at, ref.length);
      r.PutI32(extra, ref.offset);
      break;
    }
    case TFieldType::BlobBytes: {
      const auto ref = blob.AppendBytes(value.toByteArray());
      r.PutI32(at, ref.length);
      r.PutI32(extra, ref.offset);
      break;
    }
  }
}

std::optional<QVariant> GetField(const TRecordBytes& r, TFieldType type, int at, int extra, const TBlobReader& blob) {
  switch (type) {
    case TFieldType::I32:
      return QVariant(r.I32(at));
    case TFieldType::U8:
      return QVariant(r.U8(at));
    case TFieldType::U16:
      return QVariant(r.U16(at));
    case TFieldType::Char:
      return QVariant::fromValue(r.Char(at));
    case TFieldType::Bool:
      return QVariant(r.U8(at) != 0);
    case TFieldType::F64:
      return QVariant(r.F64(at));
    case TFieldType::Mm: {
      const double v = r.F64(at);
      if (!std::isfinite(v) || std::fabs(v) > kMaxMillimetres) return std::nullopt;
      return QVariant(v);
    }
    case TFieldType::Str:
      return QVariant(r.String(at, extra));
    case TFieldType::Raw:
      return QVariant(r.Raw(at, extra));
    case TFieldType::Color:
      return QVariant::fromValue(FromColorRef(r.I32(at)));
    case TFieldType::BlobText:
    case TFieldType::TextLines: {
      const auto s = blob.String(r.I32(extra), r.I32(at));
      return s ? std::optional<QVariant>(QVariant(*s)) : std::nullopt;
    }
    case TFieldType::BlobBytes: {
      const auto b = blob.Bytes(r.I32(extra), r.I32(at), blob.Size());
      return b ? std::optional<QVariant>(QVariant(*b)) : std::nullopt;
    }
  }
  return std::nullopt;
}

std::pair<double, double> FieldBounds(TFieldType type, double lo, double hi) {
  if (type == TFieldType::Mm) return {std::max(lo, -kMaxMillimetres), std::min(hi, kMaxMillimetres)};
  return {lo, hi};
}

QVariant WithinBounds(TFieldType type, const QVariant& value, double lo, double hi) {
  if (InRange(type, value, lo, hi)) return value;
  std::tie(lo, hi) = FieldBounds(type, lo, hi);
  const double v = value.toDouble();
  double bounded = lo;  // also for NaN, which fails every comparison
  if (v >= lo) bounded = v <= hi ? v : hi;
  if (type == TFieldType::F64 || type == TFieldType::Mm) return bounded;
  return static_cast<qint64>(bounded);
}

bool InRange(TFieldType type, const QVariant& value, double lo, double hi) {
  constexpr double kNoLimit = std::numeric_limits<double>::infinity();
  std::tie(lo, hi) = FieldBounds(type, lo, hi);
  const bool limited = lo != -kNoLimit || hi != kNoLimit;
  const bool number = type == TFieldType::I32 || type == TFieldType::U8 || type == TFieldType::U16 ||
                      type == TFieldType::F64 || type == TFieldType::Mm;
  if (!limited || !number) return true;
  const double v = value.toDouble();
  return v >= lo && v <= hi;
}

}  // namespace stikora
