#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace stikora {

// Text conventions of the printer language: lines end in CR LF, numbers are plain decimal,
// device commands start with STX, quoted fields have no escaping.
inline constexpr char kStx = '\x02';
inline constexpr QByteArrayView kCrLf = "\r\n";

// One command: its name followed by comma-separated fields ("A10,20,0,...").
class TCommandLine {
 public:
  explicit TCommandLine(QByteArrayView name) : text_(name.data(), name.size()) {}

  TCommandLine& Field(long long number) { return Raw(QByteArray::number(number)); }
  TCommandLine& Field(QByteArrayView text) { return Raw(text); }
  // The text in double quotes.
  TCommandLine& Quoted(QByteArrayView text) {
    Separate();
    text_.append('"').append(text.data(), text.size()).append('"');
    return *this;
  }
  // A field that carries its own trailing comma, or nothing (selection codes such as "2D,").
  TCommandLine& Prefix(QByteArrayView text) {
    Separate();
    text_.append(text.data(), text.size());
    glued_ = true;
    return *this;
  }

  const QByteArray& Text() const { return text_; }
  QByteArray Line() const { return text_ + QByteArray(kCrLf.data(), kCrLf.size()); }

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
  bool first_ = true;
  bool glued_ = false;
};

// A whole line of a command without fields ("N", "ZB").
inline QByteArray CommandLine(QByteArrayView text) {
  return QByteArray(text.data(), text.size()) + QByteArray(kCrLf.data(), kCrLf.size());
}

}  // namespace stikora
