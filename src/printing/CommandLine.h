#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "printing/CommandField.h"

namespace stikora {

// Text conventions of the printer language: lines end in CR LF, numbers are plain decimal,
// device commands start with STX, quoted fields have no escaping (so every value in quotes is
// checked on its way in, see CommandField.h).
inline constexpr char kStx = '\x02';
inline constexpr QByteArrayView kCrLf = "\r\n";

// One command: its name followed by comma-separated fields ("A10,20,0,...").
class TCommandLine {
 public:
  explicit TCommandLine(QByteArrayView name) : text_(name.data(), name.size()) {}

  TCommandLine& Field(long long number) { return Raw(QByteArray::number(number)); }
  // A token the program makes ("N", "+1", "V0"); values from a label or its data go in Quoted.
  TCommandLine& Field(QByteArrayView text) { return Raw(text); }
  // The value in double quotes: the one way a value reaches a command. A value that cannot be
  // written safely leaves the line refused (Fault), and a refused line has no bytes.
  TCommandLine& Quoted(const QString& value, TFieldKind kind) {
    Separate();
    TFieldBytes field = FieldBytes(value, kind);
    if (field.Fault && !fault_) fault_ = field.Fault;
    text_.append('"').append(field.Bytes).append('"');
    return *this;
  }
  // Bytes right after the last field, without a comma ("GM" puts the size behind the name).
  TCommandLine& Suffix(QByteArrayView text) {
    text_.append(text.data(), text.size());
    return *this;
  }
  // A field that carries its own trailing comma, or nothing (selection codes such as "2D,").
  TCommandLine& Prefix(QByteArrayView text) {
    Separate();
    text_.append(text.data(), text.size());
    glued_ = true;
    return *this;
  }

  // Why a quoted value was refused; nullopt when every field could be written.
  const std::optional<TFieldFault>& Fault() const { return fault_; }
  // The command without and with its line end; empty when a value was refused.
  QByteArray Text() const { return fault_ ? QByteArray() : text_; }
  QByteArray Line() const { return fault_ ? QByteArray() : text_ + QByteArray(kCrLf.data(), kCrLf.size()); }

 private:
  TCommandLine& Raw(QByteArrayView text) {
    Separate();
    text_.append(text.data(), text.size());
    return *this;
  }
  void Separate() {
    if (!first_ && !glued_) text_.append(',');
    first_ = false;
    glued_ = false;
  }

  QByteArray text_;
  std::optional<TFieldFault> fault_;
  bool first_ = true;
  bool glued_ = false;
};

// A whole line of a command without fields ("N", "ZB").
inline QByteArray CommandLine(QByteArrayView text) {
  return QByteArray(text.data(), text.size()) + QByteArray(kCrLf.data(), kCrLf.size());
}

}  // namespace stikora
