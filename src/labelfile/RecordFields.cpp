/*
 * Converts single field values between a QVariant, the bytes of a label file record and JSON.
 * PutField and GetField are the pair for the record, FieldToJson and FieldFromJson the pair for
 * the description, and the header's templates run them over a field table. Long texts and pictures
 * go to the blob, with their length and offset left in the record. The readers answer damaged or
 * mistyped input with nullopt, which the templates turn into an error message, so a new field type
 * needs a case in all four switches.
 */
#include "labelfile/RecordFields.h"

#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace stikora::labelfile {
namespace {

bool IsLoneLf(const QString& text, qsizetype i) { return text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'); }

bool HasLoneLf(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (IsLoneLf(text, i)) return true;
  return false;
}

// Lines written with LF alone, as scripts write them, broken as a label breaks them.
QString WithCrLf(const QString& text) {
  // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is. The test looks at the source text, not
  // at the output being built, so an added CR is not seen by it.
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLoneLf(text, i)) out += u'\r';
    out += text[i];
  }
  return out;
}

const QString kExactKey = QStringLiteral("exact");

}  // namespace

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is dropped.
std::int32_t ToColorRef(const QColor& c) {
  return static_cast<std::int32_t>(std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 |
                                   std::uint32_t(c.blue()) << 16);
}

// The shifts work on an unsigned value so that no sign bits move in. The top byte is ignored and
// the colour comes out opaque.
QColor FromColorRef(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

// The meaning of `extra` depends on the type: for Str it is the character limit, for the blob
// types the record offset where the blob offset goes, and the other types ignore it.
void PutField(TRecordBytes& r, TFieldType type, int at, int extra, const QVariant& value, TBlobWriter& blob) {
  switch (type) {
    case TFieldType::I32:
      r.PutI32(at, value.toInt());
      break;
    case TFieldType::U8:
      r.PutU8(at, value.toInt());
      break;
    case TFieldType::Bool:
      r.PutU8(at, value.toBool() ? 1 : 0);
      break;
    case TFieldType::F64:
      r.PutF64(at, value.toDouble());
      break;
    case TFieldType::Str:
      r.PutString(at, extra, value.toString());
      break;
    case TFieldType::Color:
      r.PutI32(at, ToColorRef(value.value<QColor>()));
      break;
    case TFieldType::BlobText:
    case TFieldType::TextLines: {
      // Each call appends to the blob, so the order of the field table is also the order of the
      // blob's contents.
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
    case TFieldType::Bool:
      // Any non-zero byte reads as true, and writing it back gives 1.
      return QVariant(r.U8(at) != 0);
    case TFieldType::F64: {
      const double v = r.F64(at);
      // Infinities, NaN and magnitudes above 10000 are refused; exactly 10000 still passes. This
      // holds for every F64 field, before its own limits are checked.
      if (!std::isfinite(v) || std::fabs(v) > kMaxMillimetres) return std::nullopt;
      return QVariant(v);
    }
    case TFieldType::Str:
      return QVariant(r.String(at, extra));
    case TFieldType::Color:
      return QVariant::fromValue(FromColorRef(r.I32(at)));
    case TFieldType::BlobText:
    case TFieldType::TextLines: {
      // The blob takes the offset first and the length second, the reverse of their roles in `at`
      // and `extra`.
      const auto s = blob.String(r.I32(extra), r.I32(at));
      return s ? std::optional<QVariant>(QVariant(*s)) : std::nullopt;
    }
    case TFieldType::BlobBytes: {
      // The blob's own size is given as the limit, so a picture has no tighter length limit than
      // that.
      const auto b = blob.Bytes(r.I32(extra), r.I32(at), blob.Size());
      return b ? std::optional<QVariant>(QVariant(*b)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// Both bounds are inclusive. NaN fails the comparison and so counts as out of range.
bool InRange(TFieldType type, const QVariant& value, double lo, double hi) {
  if (type != TFieldType::I32 && type != TFieldType::U8 && type != TFieldType::F64) return true;
  const double v = value.toDouble();
  return v >= lo && v <= hi;
}

QJsonValue FieldToJson(TFieldType type, const QVariant& value) {
  switch (type) {
    case TFieldType::I32:
    case TFieldType::U8:
      return value.toInt();
    case TFieldType::Bool:
      return value.toBool();
    case TFieldType::F64:
      return value.toDouble();
    case TFieldType::Str:
    case TFieldType::BlobText:
      return value.toString();
    case TFieldType::TextLines: {
      // A lone LF would come back as CR LF: such a text is shown as it must be rebuilt.
      const QString text = value.toString();
      // "a\nb" goes out as {"exact": "a\nb"}, whereas "a\r\nb" can be a plain string because
      // reading leaves CR LF alone.
      if (HasLoneLf(text)) return QJsonObject{{kExactKey, text}};
      return text;
    }
    case TFieldType::Color:
      return value.value<QColor>().name(QColor::HexRgb);
    case TFieldType::BlobBytes:
      return QString::fromLatin1(value.toByteArray().toBase64());
  }
  return {};
}

// Types are matched strictly: the string "5" is refused for a number field, as is 1 for a Bool.
std::optional<QVariant> FieldFromJson(TFieldType type, const QJsonValue& j) {
  switch (type) {
    case TFieldType::I32:
    case TFieldType::U8:
      if (!j.isDouble()) return std::nullopt;
      return QVariant(j.toInt());
    case TFieldType::Bool:
      if (!j.isBool()) return std::nullopt;
      return QVariant(j.toBool());
    case TFieldType::F64:
      if (!j.isDouble()) return std::nullopt;
      return QVariant(j.toDouble());
    case TFieldType::Str:
    case TFieldType::BlobText:
      if (!j.isString()) return std::nullopt;
      return QVariant(j.toString());
    case TFieldType::TextLines: {
      if (j.isString()) return QVariant(WithCrLf(j.toString()));
      // A value that is no object gives an empty one here, so it fails the string test like a
      // missing key.
      const QJsonValue exact = j.toObject().value(kExactKey);
      if (!exact.isString()) return std::nullopt;
      return QVariant(exact.toString());
    }
    case TFieldType::Color: {
      const QColor c = j.isString() ? QColor::fromString(j.toString()) : QColor();
      if (!c.isValid()) return std::nullopt;
      return QVariant::fromValue(c);
    }
    case TFieldType::BlobBytes: {
      if (!j.isString()) return std::nullopt;
      // Decoding stops at the first illegal character, so a damaged picture is refused instead of
      // being taken in part.
      const auto decoded =
          QByteArray::fromBase64Encoding(j.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return std::nullopt;
      return QVariant(*decoded);
    }
  }
  return std::nullopt;
}

}  // namespace stikora::labelfile
