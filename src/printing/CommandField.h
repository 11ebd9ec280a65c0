#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace stikora {

// What a quoted field of a command carries. The language has no escape inside quotes, and a
// line ends at CR or LF wherever it stands, so a value is written only when no byte of it can
// end the command early or open a new one.
enum class TFieldKind {
  // "A" content: the resident fonts hold plain ASCII only, so characters above it are left out
  // (the byte 128 stays), those the code page lacks included.
  PrinterFontText,
  // A prompt the printer shows ("C" declarations, "V" variables): any character of the code page.
  Prompt,
  // "B" data: the symbologies the printer draws carry ASCII only.
  BarcodeData,
  // A stored graphic's name ("GM", "GG"): any character of the code page but the quote, which
  // would end the name in front of the download's size.
  GraphicName,
};

// Why a value cannot be written into a quoted field.
enum class TFieldFaultReason {
  ControlCharacter,  // C0, DEL or C1: CR and LF end the command, the others are no text
  UnpairedQuote,     // an odd number of quotes leaves the field open past the line end
  Quote,             // any quote inside a graphic name
  OutsideCodePage,   // the printer's code page has no byte for it
  NotCarried,        // the field carries ASCII only
};

struct TFieldFault {
  TFieldKind Kind = TFieldKind::Prompt;
  TFieldFaultReason Reason = TFieldFaultReason::ControlCharacter;
  char32_t Character = 0;
  qsizetype Position = 0;  // 1-based, in characters of the value
  bool operator==(const TFieldFault&) const = default;
};

// The printer bytes of a value for a quoted field of the kind (without the quotes), or why it
// cannot be written; the first offending character is the one named.
struct TFieldBytes {
  QByteArray Bytes;
  std::optional<TFieldFault> Fault;
};
TFieldBytes FieldBytes(const QString& value, TFieldKind kind);

// The fault for the user: the character, where it stands and why it cannot be sent, in the
// interface language.
QString FieldFaultText(const TFieldFault& fault);

// A value that a command could not carry, with where it came from.
struct TFieldRefusal {
  TFieldFault Fault;
  QString Object;  // the object whose command it was
  QString Field;   // the object's variable; empty for its fixed content
  int Record = 0;  // the record being printed; 0 when the job reads none
};

// The refusal for the user: record, field and object, and the fault.
QString FieldRefusalText(const TFieldRefusal& refusal);

// A name or value as a message shows it: control characters become U+FFFD, so that a message
// never carries the line breaks it reports.
QString ShownInMessage(const QString& text);

}  // namespace stikora
