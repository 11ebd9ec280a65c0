#include "data/FieldsJson.h"

#include <cctype>
#include <cfloat>
#include <cmath>

#include "base/LegacyCodePage.h"
#include "data/RecordBlob.h"

namespace stikora {
namespace {

bool IsLoneLf(const QString& text, qsizetype i) { return text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'); }

bool HasLoneLf(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (IsLoneLf(text, i)) return true;
  return false;
}

// Lines written with LF alone, as scripts write them, broken as a label breaks them.
QString WithCrLf(const QString& text) {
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

QJsonValue FieldToJson(TFieldType type, const QVariant& value) {
  switch (type) {
    case TFieldType::I32:
    case TFieldType::U8:
    case TFieldType::U16:
      return value.toInt();
    case TFieldType::Bool:
      return value.toBool();
    case TFieldType::F64:
    case TFieldType::Mm:
      return value.toDouble();
    case TFieldType::Char: {
      const int code = value.toInt() & 0xFF;
      return code ? QString(QChar(code)) : QString();
    }
    case TFieldType::Str:
    case TFieldType::BlobText:
      return value.toString();
    case TFieldType::TextLines: {
      // A lone LF would come back as CR LF: such a text is shown as it must be rebuilt.
      const QString text = value.toString();
      if (HasLoneLf(text)) return QJsonObject{{kExactKey, text}};
      return text;
    }
    case TFieldType::Raw:
      return HexToJson(value.toByteArray());
    case TFieldType::Color:
      return value.value<QColor>().name(QColor::HexRgb);
    case TFieldType::BlobBytes:
      return QString::fromLatin1(value.toByteArray().toBase64());
  }
  return {};
}

std::optional<QVariant> FieldFromJson(TFieldType type, int extra, const QJsonValue& j) {
  switch (type) {
    case TFieldType::I32:
    case TFieldType::U8:
    case TFieldType::U16:
      if (!j.isDouble()) return std::nullopt;
      return QVariant(j.toInt());
    case TFieldType::Bool:
      if (!j.isBool()) return std::nullopt;
      return QVariant(j.toBool());
    case TFieldType::F64:
    case TFieldType::Mm:
      if (!j.isDouble()) return std::nullopt;
      return QVariant(j.toDouble());
    case TFieldType::Char: {
      // One character of the byte range, or none for the zero byte.
      const QString s = j.toString();
      if (!j.isString() || s.size() > 1 || (!s.isEmpty() && s[0].unicode() > 0xFF)) return std::nullopt;
      return QVariant::fromValue(s.isEmpty() ? '\0' : static_cast<char>(s[0].unicode()));
    }
    case TFieldType::Str:
    case TFieldType::BlobText:
      if (!j.isString()) return std::nullopt;
      return QVariant(j.toString());
    case TFieldType::TextLines: {
      if (j.isString()) return QVariant(WithCrLf(j.toString()));
      const QJsonValue exact = j.toObject().value(kExactKey);
      if (!exact.isString()) return std::nullopt;
      return QVariant(exact.toString());
    }
    case TFieldType::Raw: {
      const auto bytes = HexFromJson(j, extra);
      if (!bytes) return std::nullopt;
      return QVariant(*bytes);
    }
    case TFieldType::Color: {
      const QColor c = j.isString() ? QColor::fromString(j.toString()) : QColor();
      if (!c.isValid()) return std::nullopt;
      return QVariant::fromValue(c);
    }
    case TFieldType::BlobBytes: {
      if (!j.isString()) return std::nullopt;
      const auto decoded =
          QByteArray::fromBase64Encoding(j.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return std::nullopt;
      return QVariant(*decoded);
    }
  }
  return std::nullopt;
}


namespace {

// Why a value of the wrong type cannot be taken.
QString WrongType(TFieldType type, int extra) {
  if (type == TFieldType::Raw) return QStringLiteral("must be %1 bytes in hexadecimal").arg(extra);
  return QStringLiteral("has the wrong type");
}

// What a number field's bytes hold.
std::pair<double, double> StoredBounds(TFieldType type) {
  switch (type) {
    case TFieldType::I32: return {-2147483648.0, 2147483647.0};
    case TFieldType::U8: return {0, 255};
    case TFieldType::U16: return {0, 65535};
    default: return {-DBL_MAX, DBL_MAX};
  }
}

bool IsWholeNumberField(TFieldType type) {
  return type == TFieldType::I32 || type == TFieldType::U8 || type == TFieldType::U16;
}

bool IsNumberField(TFieldType type) {
  return IsWholeNumberField(type) || type == TFieldType::F64 || type == TFieldType::Mm;
}

QString BoundText(double v) {
  return v == std::floor(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<qint64>(v)) : QString::number(v, 'g', 15);
}

// The longest text a field keeps, in bytes of the legacy code page; -1 for none.
int TextCapacity(TFieldType type, int extra) {
  switch (type) {
    case TFieldType::Str: return extra;
    case TFieldType::BlobText:
    case TFieldType::TextLines: return kMaxBlobString;
    default: return -1;
  }
}

}  // namespace

std::optional<QVariant> TakeFieldJson(TFieldType type, int extra, double lo, double hi, const char* key,
                                      const QJsonValue& j, QString* error) {
  const auto fail = [&](const QString& why) -> std::optional<QVariant> {
    if (error) *error = QStringLiteral("\"%1\" ").arg(QLatin1String(key)) + why;
    return std::nullopt;
  };
  if (IsNumberField(type)) {
    if (!j.isDouble()) return fail(WrongType(type, extra));
    const auto [typeLo, typeHi] = StoredBounds(type);
    const auto [fieldLo, fieldHi] = FieldBounds(type, lo, hi);
    lo = std::max(typeLo, fieldLo);
    hi = std::min(typeHi, fieldHi);
    const double v = j.toDouble();
    const bool whole = IsWholeNumberField(type);
    const QString range = lo == -DBL_MAX && hi == DBL_MAX ? QStringLiteral("must be a finite number")
                          : QStringLiteral("must %1 between %2 and %3")
                                .arg(whole ? QStringLiteral("be a whole number") : QStringLiteral("lie"), BoundText(lo), BoundText(hi));
    if (!std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v))) return fail(range);
    if (whole) return QVariant(static_cast<int>(v));
    return QVariant(v);
  }
  const int capacity = TextCapacity(type, extra);
  const QString tooLong = QStringLiteral("must be at most %1 bytes in the label's code page").arg(capacity);
  // Every character takes at least one byte: a text of more characters than that is refused
  // before anything is made of it.
  const QJsonValue text = j.isObject() ? j.toObject().value(kExactKey) : j;
  if (capacity >= 0 && text.isString() && text.toString().size() / 2 > capacity) return fail(tooLong);
  const std::optional<QVariant> v = FieldFromJson(type, extra, j);
  if (!v) return fail(WrongType(type, extra));
  if (capacity >= 0 && ToLegacy(v->toString()).size() > capacity) return fail(tooLong);
  return v;
}

QString HexToJson(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

std::optional<QByteArray> HexFromJson(const QJsonValue& value, int size) {
  if (!value.isString()) return std::nullopt;
  const QByteArray text = value.toString().toLatin1();
  if (text.size() % 2 != 0) return std::nullopt;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  QByteArray bytes = QByteArray::fromHex(text);
  if (size >= 0 && bytes.size() != size) return std::nullopt;
  return bytes;
}

}  // namespace stikora
