#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace stikora {

// An interface language file, read the way the classic private-profile functions read INI
// files: section and key names compare without regard to letter case, the first section of a
// name and the first key of a name inside it win, names and values are trimmed of surrounding
// blanks, one matching pair of quotes around a value is dropped, and nothing else in a value is
// interpreted (no escapes, no list splitting, no comments after a value).
class TLanguageFile {
 public:
  // Code page assumed for old files whose language is not known.
  static constexpr const char* kDefaultLegacyEncoding = "GB18030";

  TLanguageFile() = default;

  // Parses file contents. UTF-8 (with or without byte order mark) and UTF-16 with byte order
  // mark are recognised; contents that are not valid UTF-8 were written on an older system in
  // its code page and are decoded with legacyEncoding (a codec name such as "GB18030").
  static TLanguageFile FromBytes(const QByteArray& bytes, const char* legacyEncoding = kDefaultLegacyEncoding);
  // Reads a file; a missing, unreadable or oversized file gives an empty language file.
  static TLanguageFile FromFile(const QString& path, const char* legacyEncoding = kDefaultLegacyEncoding);


  // The value of key in section, or fallback when either is missing.
  QString Value(const QString& section, const QString& key, const QString& fallback = QString()) const;
  bool Contains(const QString& section, const QString& key) const;
  bool HasSection(const QString& section) const;

  // Section names and the key names of one section, as written in the file (first spelling).
  QStringList Sections() const;
  QStringList Keys(const QString& section) const;

  // Language files are small (a few hundred texts of a line each); anything larger than this
  // is not read.
  static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
  // A value longer than this is cut to it: no window or message shows more, and a damaged file
  // with one huge value must not be copied around with every lookup.
  static constexpr qsizetype kMaxValueLength = 8192;
  // Sections and keys past this many are not read; each costs a hundred bytes or so, and a
  // file of nothing but short lines would otherwise need hundreds of megabytes.
  static constexpr qsizetype kMaxEntries = 100000;

 private:
  struct TSection {
    QString name;
    std::vector<std::pair<QString, QString>> entries;  // key as written, value
    QHash<QString, int> index;                          // folded key -> first entry
  };
  const TSection* Find(const QString& section) const;
  void Parse(const QString& text);

  std::vector<TSection> sections_;
  QHash<QString, int> sectionIndex_;  // folded name -> first section
};

// The parsed file at path (legacy encoding chosen by its language, LanguageLegacyEncoding), read
// once and shared; read again when the file's size or time of
// change differs from the cached copy, so an edited file takes effect at the next lookup.
std::shared_ptr<const TLanguageFile> SharedLanguageFile(const QString& path);

}  // namespace stikora
