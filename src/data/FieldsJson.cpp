#include "data/FieldsJson.h"

#include <cctype>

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

QString FieldJsonError(TFieldType type, int extra, const char* key) {
  if (type == TFieldType::Raw)
    return QStringLiteral("\"%1\" must be %2 bytes in hexadecimal").arg(QLatin1String(key)).arg(extra);
  return QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(key));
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
