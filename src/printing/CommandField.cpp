#include "printing/CommandField.h"

#include <QHash>

#include "base/LegacyCodePage.h"
#include "base/Messages.h"

namespace stikora {
namespace {

constexpr char32_t kQuote = u'"';

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Calls visit(code point, 1-based position) for every character until it returns false.
template <typename TVisit>
void ForEachCharacter(const QString& text, TVisit visit) {
  qsizetype position = 0;
  for (qsizetype i = 0; i < text.size();) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      i += 2;
    } else {
      ++i;
    }
    if (!visit(c, ++position)) return;
  }
}

// Whether the code page has a byte for each character, asked once per character.
class TCodePageCover {
 public:
  bool Holds(char32_t c) {
    if (c < 0x80) return true;
    if (const auto it = known_.constFind(c); it != known_.cend()) return *it;
    bool lossy = false;
    ToLegacy(QString::fromUcs4(&c, 1), &lossy);
    known_.insert(c, !lossy);
    return !lossy;
  }

 private:
  QHash<char32_t, bool> known_;
};

// The first character the code page has no byte for (the value as a whole converted lossily).
TFieldFault FirstOutsideCodePage(const QString& value, TFieldKind kind) {
  TFieldFault fault{kind, TFieldFaultReason::OutsideCodePage, 0, 0};
  TCodePageCover cover;
  ForEachCharacter(value, [&](char32_t c, qsizetype position) {
    if (cover.Holds(c)) return true;
    fault.Character = c;
    fault.Position = position;
    return false;
  });
  return fault;
}

// The value without the characters the code page has no byte for.
QString HeldByCodePage(const QString& value) {
  TCodePageCover cover;
  QString held;
  held.reserve(value.size());
  ForEachCharacter(value, [&](char32_t c, qsizetype) {
    if (cover.Holds(c)) held.append(QString::fromUcs4(&c, 1));
    return true;
  });
  return held;
}

QString CodeOf(char32_t c) { return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper(); }

// "U+00E9 (é)" for a printable character, the code alone for a control character.
QString Shown(char32_t c) {
  if (IsControl(c)) return CodeOf(c);
  return CodeOf(c) + QStringLiteral(" (") + QString::fromUcs4(&c, 1) + u')';
}

}  // namespace

TFieldBytes FieldBytes(const QString& value, TFieldKind kind) {
  TFieldBytes out;
  qsizetype quotes = 0;
  qsizetype lastQuote = 0;
  ForEachCharacter(value, [&](char32_t c, qsizetype position) {
    if (IsControl(c)) {
      out.Fault = TFieldFault{kind, TFieldFaultReason::ControlCharacter, c, position};
    } else if (c == kQuote) {
      if (kind == TFieldKind::GraphicName) out.Fault = TFieldFault{kind, TFieldFaultReason::Quote, c, position};
      ++quotes;
      lastQuote = position;
    } else if (c >= 0x80 && kind == TFieldKind::BarcodeData) {
      out.Fault = TFieldFault{kind, TFieldFaultReason::NotCarried, c, position};
    }
    return !out.Fault;
  });
  if (out.Fault) return out;
  // Quotes in pairs keep the line's quotes balanced: the line still ends at its own line end.
  if (quotes % 2 != 0) {
    out.Fault = TFieldFault{kind, TFieldFaultReason::UnpairedQuote, kQuote, lastQuote};
    return out;
  }
  bool lossy = false;
  out.Bytes = ToLegacy(value, &lossy);
  if (kind == TFieldKind::PrinterFontText) {
    // The fonts hold nothing above ASCII: what lies above 128 is left out, and so is a
    // character the code page lacks, which has no byte at all.
    if (lossy) out.Bytes = ToLegacy(HeldByCodePage(value));
    out.Bytes.removeIf([](char c) { return static_cast<uchar>(c) > 128; });
  } else if (lossy) {
    out.Bytes.clear();
    out.Fault = FirstOutsideCodePage(value, kind);
  }
  return out;
}

QString FieldFaultText(const TFieldFault& f) {
  const QString at = QString::number(f.Position);
  switch (f.Reason) {
    case TFieldFaultReason::ControlCharacter:
      return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldControl"), QStringLiteral("the control character %1 at character %2"))
          .arg(Shown(f.Character), at);
    case TFieldFaultReason::UnpairedQuote:
      return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldUnpairedQuote"), QStringLiteral("an unpaired double quote at character %1"))
          .arg(at);
    case TFieldFaultReason::Quote:
      return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldQuote"), QStringLiteral("a double quote at character %1")).arg(at);
    case TFieldFaultReason::OutsideCodePage:
      return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldOutsideCodePage"),
                 QStringLiteral("the character %1 at character %2, which the printer code page %3 cannot hold"))
          .arg(Shown(f.Character), at, LegacyCodePage());
    case TFieldFaultReason::NotCarried:
      return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldNotCarried"),
                 QStringLiteral("the character %1 at character %2, which a barcode drawn by the printer cannot carry"))
          .arg(Shown(f.Character), at);
  }
  return QString();
}

QString FieldRefusalText(const TFieldRefusal& r) {
  const QString object = ShownInMessage(r.Object);
  QString where;
  if (r.Fault.Kind == TFieldKind::GraphicName)
    where = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("ObjectName"), QStringLiteral("the name of object %1")).arg(object);
  else if (r.Field.isEmpty())
    where = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("ObjectContent"), QStringLiteral("the content of object %1")).arg(object);
  else
    where = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldOfObject"), QStringLiteral("field %1 of object %2"))
                .arg(ShownInMessage(r.Field), object);
  const QString text = Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldRefused"), QStringLiteral("Cannot send %1 to the printer: it holds %2."))
                           .arg(where, FieldFaultText(r.Fault));
  if (r.Record <= 0) return text;
  return Msg(QStringLiteral("ChildFormInside"), QStringLiteral("FieldRefusedRecord"), QStringLiteral("Record %1: %2")).arg(QString::number(r.Record), text);
}

QString ShownInMessage(const QString& text) {
  QString shown = text;
  for (QChar& c : shown)
    if (IsControl(c.unicode())) c = QChar::ReplacementCharacter;
  return shown;
}

}  // namespace stikora
