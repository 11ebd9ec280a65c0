/*
 * Reads and writes the settings file and moves its values to and from the running program. Loading
 * goes through Parse, which checks and decodes the bytes, and then ApplySettings, which spreads
 * them over the program defaults, the kept header and the language. Saving runs the other way,
 * with CurrentSettings collecting the values and Serialize laying them out. Parse and Serialize
 * hold the same offsets and block order by hand, so a change to one needs the same change in the
 * other.
 */
#include "document/SettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include "base/Language.h"
#include "base/Paths.h"
#include "document/ProgramDefaults.h"

namespace stikora {
namespace {

constexpr char kSignature[] = "Zidid Irurazod";
constexpr int kSignatureLength = 14;
constexpr int kStringField = 4;  // length byte, then the characters
constexpr int kConstant44 = 100;

// Reads four bytes without a bounds check; the caller must know that they lie inside the data.
std::int32_t I32(QByteArrayView b, int at) { return qFromLittleEndian<std::int32_t>(b.data() + at); }
void PutI32(QByteArray& b, int at, std::int32_t v) { qToLittleEndian(v, b.data() + at); }

// Looks at bytes 4 to 18, the length byte and 14 characters, so the data must hold at least 19
// bytes. Parse checks the size first.
bool SignatureMatches(QByteArrayView b) {
  return static_cast<std::uint8_t>(b[kStringField]) == kSignatureLength &&
         b.sliced(kStringField + 1, kSignatureLength) == QByteArrayView(kSignature, kSignatureLength);
}

}  // namespace

std::optional<TSettingsFile> TSettingsFile::Parse(QByteArrayView b) {
  if (b.size() < TSettingsHeader::kSize) return std::nullopt;
  if (I32(b, 0) != TSettingsHeader::kSize || !SignatureMatches(b)) return std::nullopt;
  const int models = qFromLittleEndian<std::uint16_t>(b.data() + 50);
  if (models == 0) return std::nullopt;
  // The model count comes from the file, so the full length is worked out before anything is
  // sliced, as sliced() needs its range to lie inside the data. Extra bytes at the end are
  // accepted.
  const qsizetype need = TSettingsHeader::kSize + 1 + TPrinterSetting::kSize + THeaderBlock::kSize +
                         qsizetype(models) * TPrinterSetting::kSize + TPageSetup::kSize;
  if (b.size() < need) return std::nullopt;

  TSettingsFile s;
  TSettingsHeader& h = s.Header;
  h.LanguageIndex = static_cast<std::uint8_t>(b[48]);
  h.ModelCount = models;
  h.StartOption = I32(b, 52);
  h.OverlapMode = static_cast<std::uint8_t>(b[56]);
  h.ShowStartDialog = static_cast<std::uint8_t>(b[57]);
  h.DefaultOfflinePrint = static_cast<std::uint8_t>(b[58]);
  h.CounterPerLabel = static_cast<std::uint8_t>(b[60]);
  // From here a running offset walks the blocks, and each step must match the size of the block
  // just read.
  qsizetype at = TSettingsHeader::kSize;
  s.DefaultPrinterModel = static_cast<std::uint8_t>(b[at]);
  at += 1;
  s.Current = TPrinterSetting::FromBytes(b.sliced(at, TPrinterSetting::kSize));
  at += TPrinterSetting::kSize;
  s.DocumentOptions = THeaderBlock::FromBytes(b.sliced(at, THeaderBlock::kSize));
  at += THeaderBlock::kSize;
  s.Models.clear();
  // Reads as many models as the file states, not twelve, so that the offset lands on the page
  // block afterwards.
  for (int i = 0; i < models; ++i, at += TPrinterSetting::kSize)
    s.Models.push_back(TPrinterSetting::FromBytes(b.sliced(at, TPrinterSetting::kSize)));
  const auto page = TPageSetup::FromBytes(b.sliced(at, TPageSetup::kSize));
  if (!page) return std::nullopt;
  s.Page = *page;
  return s;
}

QByteArray TSettingsFile::Serialize() const {
  // Filled with zeros, so bytes that no field below sets, such as 59, have a fixed value.
  QByteArray header(TSettingsHeader::kSize, '\0');
  PutI32(header, 0, TSettingsHeader::kSize);
  header[kStringField] = static_cast<char>(kSignatureLength);
  header.replace(kStringField + 1, kSignatureLength, QByteArray(kSignature, kSignatureLength));
  PutI32(header, 44, kConstant44);
  header[48] = static_cast<char>(Header.LanguageIndex);
  // Always twelve models: pad or cut the table to match.
  qToLittleEndian<std::uint16_t>(TSettingsHeader::kModelCount, header.data() + 50);
  PutI32(header, 52, Header.StartOption);
  header[56] = static_cast<char>(Header.OverlapMode);
  header[57] = static_cast<char>(Header.ShowStartDialog);
  header[58] = static_cast<char>(Header.DefaultOfflinePrint);
  header[60] = static_cast<char>(Header.CounterPerLabel);

  QByteArray out = header;
  out.append(static_cast<char>(DefaultPrinterModel));
  out.append(Current.ToBytes());
  out.append(DocumentOptions.ToBytes());
  // With 3 models in the table, positions 3 to 11 are filled with a default-constructed setting;
  // entries past the twelfth are dropped.
  for (int i = 0; i < TSettingsHeader::kModelCount; ++i)
    out.append(i < static_cast<int>(Models.size()) ? Models[static_cast<size_t>(i)].ToBytes() : TPrinterSetting().ToBytes());
  out.append(Page.ToBytes());
  return out;
}

TSettingsHeader& ProgramSettingsHeader() {
  static TSettingsHeader header;
  return header;
}

TSettingsFile CurrentSettings() {
  const TProgramDefaults& d = ProgramDefaults();
  TSettingsFile s;
  // The kept header supplies the start option, overlap mode, start dialog and counter choice.
  // Language and offline printing have their live values elsewhere, so the next two lines replace
  // the header's copies.
  s.Header = ProgramSettingsHeader();
  s.Header.LanguageIndex = static_cast<std::uint8_t>(LanguageIndex());
  s.Header.DefaultOfflinePrint = d.OfflinePrint;
  s.DefaultPrinterModel = d.PrinterModel;
  s.Current = d.Setting;
  s.DocumentOptions = d.Header;
  s.Models = d.ModelSettings;
  s.Page = d.Page;
  return s;
}

void ApplySettings(const TSettingsFile& s) {
  TProgramDefaults& d = ProgramDefaults();
  ProgramSettingsHeader() = s.Header;
  d.OfflinePrint = s.Header.DefaultOfflinePrint;
  d.PrinterModel = s.DefaultPrinterModel;
  d.Setting = s.Current;
  d.Header = s.DocumentOptions;
  d.ModelSettings = s.Models;
  // Parse accepts any model count but 0, so the table is brought to twelve here. Model codes 1 to
  // 12 then find an entry.
  d.ModelSettings.resize(TSettingsHeader::kModelCount);
  d.Page = s.Page;
  SetLanguageIndex(s.Header.LanguageIndex);
}

QString SettingsFilePath() { return Paths::ConfigFile(QStringLiteral("Label.dat")); }

TSettingsLoad LoadSettingsFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    // First start: the built-in defaults stand in for the shipped file.
    ApplySettings(CurrentSettings());
    // This order matters: ApplySettings sets the language too, so the desktop's choice must follow
    // it, and the installer's comes after that. Saving is last because it writes the language
    // index then in force.
    SetLanguageIndex(DesktopLanguageIndex(DesktopLocale()));
    TakeInstallerLanguage();
    return SaveSettingsFile(path) ? TSettingsLoad::Created : TSettingsLoad::Invalid;
  }
  if (!file.open(QIODevice::ReadOnly)) return TSettingsLoad::Invalid;
  const auto settings = TSettingsFile::Parse(file.readAll());
  if (!settings) return TSettingsLoad::Invalid;
  ApplySettings(*settings);
  // Runs after ApplySettings, which would otherwise overwrite the installer's choice with the
  // language from the file.
  TakeInstallerLanguage();
  return TSettingsLoad::Loaded;
}

int ProgramLanguageIndex(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    // Takes only the language from the parsed copy, without ApplySettings, so the running program
    // keeps its state. A missing, unreadable or invalid file falls through to the desktop
    // language.
    if (const auto settings = TSettingsFile::Parse(file.readAll())) return settings->Header.LanguageIndex;
  }
  return DesktopLanguageIndex(DesktopLocale());
}

bool SaveSettingsFile(const QString& path) {
  QSaveFile file(path);
  // Unbuffered, so a failed write is seen before commit replaces the old file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray bytes = CurrentSettings().Serialize();
  // QSaveFile writes to a temporary file, so giving up after a short write leaves the previous
  // settings in place.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace stikora
