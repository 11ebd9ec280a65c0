/*
 * Chooses the program's legacy code page and converts text to and from it through ConvertEncoding.
 * A name set in the process wins over the one from the registry file, and both must pass Known
 * before they are used. The conversions and the character count ask for the page at each call, so
 * a switch takes effect at once.
 */
#include "base/LegacyCodePage.h"

#include <QSettings>
#include <QStringList>

#include "base/LegacyCodec.h"
#include "base/Paths.h"

namespace stikora {
namespace {

const char kDefaultCodePage[] = "GBK";

QString& Override() {
  static QString name;
  return name;
}

// Tests a name by converting one letter into it; the result is thrown away, only success counts.
bool Known(const QString& name) {
  QByteArray out;
  return !name.isEmpty() && ConvertEncoding("UTF-8", name.toLatin1().constData(), QByteArrayLiteral("A"), out, nullptr);
}

QString FromSetting() {
  // The setting is read once, at first use; a later edit of the registry file shows only in the
  // next process.
  static const QString name = [] {
    const QSettings registry(Paths::RegistryFile(), QSettings::IniFormat);
    const QString stored = registry.value(QStringLiteral("LegacyCodePage")).toString().trimmed();
    return Known(stored) ? stored : QString::fromLatin1(kDefaultCodePage);
  }();
  return name;
}

}  // namespace

QString LegacyCodePage() { return Override().isEmpty() ? FromSetting() : Override(); }

bool SetLegacyCodePage(const QString& name) {
  if (name.isEmpty()) {
    Override().clear();
    return true;
  }
  if (!Known(name)) return false;
  Override() = name;
  return true;
}

QByteArray ToLegacy(const QString& text, bool* lossy) {
  QByteArray out;
  if (!ConvertEncoding("UTF-8", LegacyCodePage().toLatin1().constData(), text.toUtf8(), out, lossy)) {
    // Not reachable with a checked code page; keep the ASCII part rather than lose everything.
    out = text.toLatin1();
    if (lossy) *lossy = true;
  }
  return out;
}

QString FromLegacy(const QByteArray& bytes, bool* lossy) {
  QByteArray out;
  if (!ConvertEncoding(LegacyCodePage().toLatin1().constData(), "UTF-8", bytes, out, lossy)) {
    // ConvertEncoding clears the flag before it finds an encoding unknown, so the loss must be set
    // here.
    if (lossy) *lossy = true;
    return QString::fromLatin1(bytes);
  }
  return QString::fromUtf8(out);
}

bool IsDoubleByteCodePage(const QString& name) {
  static const QStringList kNames = {
      QStringLiteral("GBK"),      QStringLiteral("GB2312"), QStringLiteral("CP936"), QStringLiteral("EUC-CN"),
      QStringLiteral("SHIFT_JIS"), QStringLiteral("SJIS"),  QStringLiteral("CP932"), QStringLiteral("EUC-KR"),
      QStringLiteral("CP949"),    QStringLiteral("UHC"),    QStringLiteral("BIG5"),  QStringLiteral("CP950"),
  };
  return kNames.contains(name.trimmed(), Qt::CaseInsensitive);
}

int LegacyCharCount(const QString& text) {
  const QString page = LegacyCodePage();
  if (page.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0) return static_cast<int>(text.toUcs4().size());
  const QByteArray bytes = ToLegacy(text);
  if (!IsDoubleByteCodePage(page)) return static_cast<int>(bytes.size());
  int count = 0;
  // A high byte takes the next one with it: in GBK, "中A" is three bytes, read in steps of 2 and 1,
  // and counts 2. A high byte at the very end counts alone.
  for (qsizetype i = 0; i < bytes.size(); ++count)
    i += (static_cast<unsigned char>(bytes[i]) >= 0x80 && i + 1 < bytes.size()) ? 2 : 1;
  return count;
}

}  // namespace stikora
