// Code 128: bcCode128 (escape syntax), bcCodeUccEan (19 digits with a mod-10 digit) and
// bcCodeUCCEAN128/DZJG (escape syntax with FNC1, made by Code128AutoSyntax).

#include "barcode/LinearFamily.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace stikora {
namespace {

using namespace linear;

// Bar/space patterns of the code values 0-106 (ISO/IEC 15417), one module per bit, most
// significant bit first, left-aligned in 16 bits: 11 modules, 13 for the stop (106).
constexpr std::uint16_t kCode128Patterns[107] = {
    0xD980, 0xCD80, 0xCCC0, 0x9300, 0x9180, 0x8980, 0x9900, 0x9880, 0x8C80, 0xC900,  // 0-9
    0xC880, 0xC480, 0xB380, 0x9B80, 0x99C0, 0xB980, 0x9D80, 0x9CC0, 0xCE40, 0xCB80,  // 10-19
    0xC9C0, 0xDC80, 0xCE80, 0xEDC0, 0xE980, 0xE580, 0xE4C0, 0xEC80, 0xE680, 0xE640,  // 20-29
    0xDB00, 0xD8C0, 0xC6C0, 0xA300, 0x8B00, 0x88C0, 0xB100, 0x8D00, 0x8C40, 0xD100,  // 30-39
    0xC500, 0xC440, 0xB700, 0xB1C0, 0x8DC0, 0xBB00, 0xB8C0, 0x8EC0, 0xEEC0, 0xD1C0,  // 40-49
    0xC5C0, 0xDD00, 0xDC40, 0xDDC0, 0xEB00, 0xE8C0, 0xE2C0, 0xED00, 0xEC40, 0xE340,  // 50-59
    0xEF40, 0xC840, 0xF140, 0xA600, 0xA180, 0x9600, 0x90C0, 0x8580, 0x84C0, 0xB200,  // 60-69
    0xB080, 0x9A00, 0x9840, 0x8680, 0x8640, 0xC240, 0xCA00, 0xF740, 0xC280, 0x8F40,  // 70-79
    0xA780, 0x9780, 0x93C0, 0xBC80, 0x9E80, 0x9E40, 0xF480, 0xF280, 0xF240, 0xDBC0,  // 80-89
    0xDEC0, 0xF6C0, 0xAF00, 0xA3C0, 0x8BC0, 0xBD00, 0xBC40, 0xF500, 0xF440, 0xBBC0,  // 90-99
    0xBDC0, 0xEBC0, 0xF5C0, 0xD080, 0xD200, 0xD380, 0xC758,                          // 100-106
};

// Each symbol character is three bars and three spaces over 11 modules with an even number of
// bar modules; the stop is four bars and three spaces over 13.
constexpr bool PatternsWellFormed() {
  for (int v = 0; v < 107; ++v) {
    const int modules = v == 106 ? 13 : 11;
    const unsigned word = kCode128Patterns[v];
    if ((word & (0xFFFFU >> modules)) != 0 || !(word & 0x8000U)) return false;
    int runs = 0, bars = 0;
    for (int m = 0; m < modules; ++m) {
      const bool bar = (word >> (15 - m)) & 1U;
      bars += bar;
      if (m == 0 || bar != bool((word >> (16 - m)) & 1U)) ++runs;
    }
    if (runs != (v == 106 ? 7 : 6) || bars % 2 != 0) return false;
  }
  return true;
}
static_assert(PatternsWellFormed(), "Code 128 pattern table");

constexpr int kStartA = 103, kStartB = 104, kStartC = 105, kStop = 106;
constexpr int kCodeC = 99, kCodeB = 100, kCodeA = 101, kFnc1 = 102, kShift = 98;
constexpr int kMaxValues = 253;    // between the start and the check character
constexpr int kMaxPosition = 255;  // characters of escape syntax

enum class Set { A, B, C };

// The code values of a symbol, start value first: at most the start, 253 values, the check and
// the stop. Fixed room, so that no symbol needs heap memory for them.
class Values {
 public:
  void Clear() { count_ = 0; }
  void Push(int v) { values_[size_t(count_++)] = std::uint8_t(v); }
  std::uint8_t* Data() { return values_.data(); }
  void SetSize(int count) { count_ = count; }
  int Size() const { return count_; }
  int operator[](int i) const { return values_[size_t(i)]; }
  const std::uint8_t* begin() const { return values_.data(); }
  const std::uint8_t* end() const { return values_.data() + count_; }

 private:
  std::array<std::uint8_t, kMaxValues + 3> values_;
  int count_ = 0;
};

// Turns escape syntax into code values, start value first. Stops at the first fault and keeps
// the values before it.
TDataCheck ParseEscapeSyntax(const QByteArray& s, Values& values) {
  const int length = int(s.size());
  const auto* at = reinterpret_cast<const unsigned char*>(s.constData());
  int pos = 0;
  Set set = Set::B;
  if (length > 0 && at[0] >= 'A' && at[0] <= 'C') {
    set = at[0] == 'A' ? Set::A : at[0] == 'B' ? Set::B : Set::C;
    ++pos;
  }
  // The values go through a local cursor: byte stores could alias a member count.
  std::uint8_t* const first = values.Data();
  std::uint8_t* out = first;
  *out++ = std::uint8_t(set == Set::A ? kStartA : set == Set::B ? kStartB : kStartC);
  auto push = [&](int v) {
    if (out - first > kMaxValues) return false;
    *out++ = std::uint8_t(v);
    return true;
  };
  auto result = [&](TDataCheck r) {
    values.SetSize(int(out - first));
    return r;
  };
  while (pos < length) {
    if (pos >= kMaxPosition) return result(TDataCheck::BadLength);
    const unsigned c = at[pos];
    if (set == Set::C) {
      if (c == '&') {
        const unsigned e = pos + 1 < length ? at[pos + 1] : 0;
        if (e < 'E' || e > 'G') return result(TDataCheck::BadLength);
        if (!push(e == 'E' ? kCodeB : e == 'F' ? kCodeA : kFnc1)) return result(TDataCheck::BadLength);
        if (e != 'G') set = e == 'E' ? Set::B : Set::A;
        pos += 2;
      } else if (IsDigit(char(c))) {
        if (pos + 1 >= length || !IsDigit(char(at[pos + 1]))) return result(TDataCheck::BadCharacter);
        if (!push(int(c - '0') * 10 + int(at[pos + 1] - '0'))) return result(TDataCheck::BadLength);
        pos += 2;
      } else {
        return result(TDataCheck::BadLength);
      }
      continue;
    }
    if (c < 32 || c > 127) return result(TDataCheck::BadCharacter);
    if (c != '&' || pos + 1 >= length) {
      if (!push(int(c) - 32)) return result(TDataCheck::BadLength);
      ++pos;
      continue;
    }
    int value = -1;
    switch (at[pos + 1]) {
      case 'A': value = 96; break;  // FNC3
      case 'B': value = 97; break;  // FNC2
      case 'D': value = kCodeC; set = Set::C; break;
      case 'E': value = kCodeB; if (set == Set::A) set = Set::B; break;  // else FNC4
      case 'F': value = kCodeA; if (set == Set::B) set = Set::A; break;  // else FNC4
      case 'G': value = kFnc1; break;
      case '&': value = '&' - 32; break;
      case 'C': {  // SHIFT: the next character is read in the other set
        if (pos + 2 >= kMaxPosition) return result(TDataCheck::BadLength);
        const unsigned shifted = pos + 2 < length ? at[pos + 2] : 0;
        if (shifted < 32 || shifted > 127) return result(TDataCheck::BadCharacter);
        if (!push(kShift) || !push(int(shifted) - 32)) return result(TDataCheck::BadLength);
        pos += 3;
        continue;
      }
      default:  // a lone "&" is a literal; the next character is read normally
        if (!push('&' - 32)) return result(TDataCheck::BadLength);
        ++pos;
        continue;
    }
    if (!push(value)) return result(TDataCheck::BadLength);
    pos += 2;
  }
  return result(TDataCheck::Ok);
}

int CheckOf(const Values& values) {
  long sum = values[0];
  for (int i = 1; i < values.Size(); ++i) sum += long(values[i]) * i;
  return int(sum % 103);
}

// Values of a bcCodeUccEan symbol: Start C, FNC1, the digits in pairs, the last digit paired
// with the mod-10 digit. Returns false (values incomplete) when the data is not 19 digits.
bool UccEanValues(const QByteArray& data, Values& values, int& checkDigit) {
  values.Clear();
  values.Push(kStartC);
  values.Push(kFnc1);
  if (CheckDigits(data, 19, 19) != TDataCheck::Ok) return false;
  checkDigit = Mod10CheckDigit(data.constData(), 19, 3);
  for (int i = 0; i < 18; i += 2) values.Push((data[i] - '0') * 10 + (data[i + 1] - '0'));
  values.Push((data[18] - '0') * 10 + checkDigit);
  return true;
}

// All code values of the symbol, check and stop included when the data is valid.
TDataCheck SymbolValues(TBarCodeType type, const QByteArray& data, Values& values) {
  TDataCheck result = TDataCheck::Ok;
  if (type == bcCodeUccEan) {
    int check = 0;
    if (!UccEanValues(data, values, check)) result = TDataCheck::BadCharacter;
  } else {
    result = ParseEscapeSyntax(data, values);
  }
  if (result != TDataCheck::Ok) return result;
  values.Push(CheckOf(values));
  values.Push(kStop);
  return result;
}

TDataCheck Check(TBarCodeType type, const QByteArray& data, int n, int w, int h) {
  if (TDataCheck r = CheckModule(n, h); r != TDataCheck::Ok) return r;
  if (type == bcCodeUccEan) return CheckDigits(data, 19, 19);
  Values values;
  return ParseEscapeSyntax(data, values);
}

void Encode(TBarCodeType type, const QByteArray& data, int n, int w, const TLinearOptions&,
            TBarSequence& out) {
  Values values;
  SymbolValues(type, data, values);
  for (int v : values) {
    const int modules = v == kStop ? 13 : 11;
    out.AddModules(kCode128Patterns[v] >> (16 - modules), modules, n);
  }
}

QByteArray CheckCharacter(TBarCodeType type, const QByteArray& data) {
  Values values;
  if (type == bcCodeUccEan) {
    int check = 0;
    return UccEanValues(data, values, check) ? QByteArray::number(check) : QByteArray();
  }
  if (ParseEscapeSyntax(data, values) != TDataCheck::Ok) return {};
  return QByteArray(1, char(CheckOf(values)));
}

// ---- Automatic code sets ----

class AutoSyntax {
 public:
  // The output never exceeds the start (3), three characters per data byte ("&&", or a
  // shifted or switched lone character) and four per segment (two switches), so it is written
  // through a cursor into room for that much.
  AutoSyntax(const QByteArray& data, bool withFnc1) : d_(data), fnc1_(withFnc1) {
    out_.resize(7 * data.size() + 8);
    o_ = out_.data();
  }

  QByteArray Run() {
    const int length = Length();
    if (length == 2 && IsDigit(d_[0]) && IsDigit(d_[1])) {
      Start('C');
      Put(d_[0]);
      Put(d_[1]);
      return Finish();
    }
    int p = 0;
    while (p < length) {
      int d = DigitRun(p);
      if (d < 4) d = 0;
      const int q = p + d;
      const int bRun = BRun(q), aRun = ARun(q);
      int consumed = 0;
      if (set_ == 0)
        consumed = d > 0 ? FirstDigits(p, d, bRun, aRun) : FirstText(p, bRun, aRun);
      else
        consumed = d > 0 ? LaterDigits(p, d, bRun, aRun) : LaterText(p, bRun, aRun);
      if (d + consumed == 0) consumed = 1;  // a byte no set can take (128 or more): skipped
      p += d + consumed;
    }
    if (deferred_) Shifted(deferred_);
    return Finish();
  }

 private:
  int Length() const { return int(d_.size()); }
  unsigned At(int i) const { return static_cast<unsigned char>(d_[i]); }

  int DigitRun(int p) const {
    int i = p;
    while (i < Length() && IsDigit(d_[i])) ++i;
    return i - p;
  }
  // Bytes 32-127 (digit runs of 1-3 included), up to a control byte, a byte of 128 or more or
  // a run of 4 digits.
  int BRun(int p) const { return TextRun(p, [](unsigned c) { return c >= 32 && c < 128; }); }
  // Bytes 0-95 likewise, up to a byte of 96 or more or a run of 4 digits.
  int ARun(int p) const { return TextRun(p, [](unsigned c) { return c < 96; }); }
  template <typename InSet>
  int TextRun(int p, InSet inSet) const {
    int i = p;
    while (i < Length()) {
      if (IsDigit(d_[i])) {
        const int digits = DigitRun(i);
        if (digits >= 4) break;
        i += digits;
      } else if (inSet(At(i))) {
        ++i;
      } else {
        break;
      }
    }
    return i - p;
  }
  int LowercaseRun(int p) const { return Run(p, 96, 126); }
  int ControlRun(int p) const { return Run(p, 0, 31); }
  int Run(int p, unsigned low, unsigned high) const {
    int i = p;
    while (i < Length() && At(i) >= low && At(i) <= high) ++i;
    return i - p;
  }

  void Put(char c) { *o_++ = c; }
  void Put(char a, char b) {
    o_[0] = a;
    o_[1] = b;
    o_ += 2;
  }

  void Start(char letter) {
    Put(letter);
    if (fnc1_) Put('&', 'G');
    set_ = letter;
  }
  // Copies data bytes, doubling every "&".
  void Copy(int p, int count) {
    const char* from = d_.constData() + p;
    const char* const end = from + count;
    while (from < end) {
      const auto* amp = static_cast<const char*>(std::memchr(from, '&', size_t(end - from)));
      const char* stop = amp ? amp + 1 : end;
      std::memcpy(o_, from, size_t(stop - from));
      o_ += stop - from;
      if (amp) *o_++ = '&';
      from = stop;
    }
  }
  void Switch(char set) {
    Put('&', set == 'B' ? 'E' : 'F');
    set_ = set;
  }
  void Shifted(char c) {
    Put('&', 'C');
    Put(c);
  }
  void FlushDeferred() {
    if (deferred_) Shifted(deferred_);
    deferred_ = 0;
  }
  // Switches to the set of the longer run (B on a tie), writes the held-back digit, copies the
  // run, and returns its length.
  int SwitchAndCopy(int q, int bRun, int aRun, char heldDigit) {
    const bool b = bRun >= aRun;
    Switch(b ? 'B' : 'A');
    if (heldDigit) Put(heldDigit);
    Copy(q, b ? bRun : aRun);
    return b ? bRun : aRun;
  }

  int FirstDigits(int p, int d, int bRun, int aRun) {
    Start('C');
    const bool odd = d % 2 != 0;
    Copy(p, odd ? d - 1 : d);
    const char held = odd ? d_[p + d - 1] : 0;
    if (bRun == 0 && aRun == 0) {
      if (odd) {
        Switch('B');
        Put(held);
      }
      return 0;
    }
    return SwitchAndCopy(p + d, bRun, aRun, held);
  }

  int FirstText(int p, int bRun, int aRun) {
    const bool b = bRun >= aRun;
    Start(b ? 'B' : 'A');
    Copy(p, b ? bRun : aRun);
    return b ? bRun : aRun;
  }

  int LaterDigits(int p, int d, int bRun, int aRun) {
    FlushDeferred();
    int from = p;
    if (d % 2 != 0) Put(d_[from++]);
    Put('&', 'D');
    set_ = 'C';
    Copy(from, p + d - from);
    if (p + d >= Length()) return 0;
    return SwitchAndCopy(p + d, bRun, aRun, 0);
  }

  int LaterText(int p, int bRun, int aRun) {
    const bool chooseB = bRun >= aRun && bRun > 0;
    if (!chooseB && aRun <= 0) return 0;
    const char set = chooseB ? 'B' : 'A';
    // A single character of the other set in the middle of this one goes with SHIFT later.
    const bool lone = chooseB ? set_ == 'A' && LowercaseRun(p) == 1
                              : set_ == 'B' && ControlRun(p) == 1;
    if (lone) {
      FlushDeferred();
      deferred_ = d_[p];
      return 1;
    }
    if (deferred_) {
      if (set_ == set) {
        Shifted(deferred_);  // the deferred character belongs to the other set
      } else {
        Switch(set);
        Put(deferred_);
      }
      deferred_ = 0;
    } else if (set_ != set) {
      Switch(set);
    }
    const int run = chooseB ? bRun : aRun;
    Copy(p, run);
    return run;
  }

  // Control bytes take their set-A form: code plus 96.
  QByteArray Finish() {
    Q_ASSERT(o_ <= out_.data() + out_.size());
    out_.truncate(o_ - out_.data());
    for (char& c : out_)
      if (static_cast<unsigned char>(c) < 32) c = char(c + 96);
    return out_;
  }

  const QByteArray& d_;
  const bool fnc1_;
  QByteArray out_;
  char* o_;  // the write position in out_
  char set_ = 0;       // 'A', 'B', 'C', or 0 before the first segment
  char deferred_ = 0;  // a lone character waiting to be written with SHIFT
};

}  // namespace

namespace linear {
const TFamily kCode128Family{Check, Encode, CheckCharacter};
}

QByteArray Code128AutoSyntax(const QByteArray& data, bool withFnc1) {
  return AutoSyntax(data, withFnc1).Run();
}

bool CheckCode128AutoData(const QByteArray& data, int n, int h, bool withFnc1, TDataCheck& result,
                          QByteArray* syntax) {
  result = linear::CheckModule(n, h);
  if (result == TDataCheck::Ok && (data.isEmpty() || data.size() > 255))
    result = TDataCheck::BadLength;
  if (result == TDataCheck::Ok)
    for (char c : data)
      if (static_cast<unsigned char>(c) >= 128) {
        result = TDataCheck::BadCharacter;
        break;
      }
  if (result == TDataCheck::Ok) {
    Values values;
    const QByteArray converted = Code128AutoSyntax(data, withFnc1);
    result = ParseEscapeSyntax(converted, values);
    if (syntax) *syntax = converted;
  }
  return result == TDataCheck::Ok;
}

QByteArray Code128HumanText(const QByteArray& escaped) {
  QByteArray text;
  text.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '&') {
      text.append(escaped[i]);
    } else if (i + 1 < escaped.size()) {
      if (escaped[i + 1] == '&') text.append('&');
      ++i;
    }
  }
  return text;
}

}  // namespace stikora
