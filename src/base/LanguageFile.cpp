/*
 * Turns the bytes of an INI-style language file into sections that can be searched by name, and
 * keeps parsed files for the whole process. The bytes are decoded to text, then Parse stores
 * sections and entries in file order and builds indexes that lead from a folded name to its first
 * occurrence. Lookups go through those indexes, so a name must be folded the same way when it is
 * stored and when it is sought. SharedLanguageFile hands out const parsed files and swaps in a new
 * object when the file on disk changes.
 */
#include "base/LanguageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringList>

#include "base/Language.h"

namespace stikora {

namespace {

QString Fold(const QString& name) { return name.toCaseFolded(); }

// The order of the trials matters: the legacy codec gets its turn only after UTF-8 has reported an
// error, since a legacy codec may accept UTF-8 bytes and give wrong characters. An unknown codec
// name ends at Latin-1, which takes every byte.
QString DecodeText(const QByteArray& bytes, const char* legacyEncoding) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(QStringConverter::Utf16);
    return utf16(bytes);
  }
  QStringDecoder utf8(QStringConverter::Utf8);  // drops a leading byte order mark
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder legacy(legacyEncoding);
  if (legacy.isValid()) return legacy(bytes);
  return QString::fromLatin1(bytes);
}

// One surrounding pair of equal quotes is not part of the value.
QStringView StripQuotes(QStringView value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    // Both ends must be the same character, so a lone quote or a mixed pair stays. Blanks inside
    // the quotes survive, because the value was trimmed before.
    if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
      return value.mid(1, value.size() - 2);
    }
  }
  return value;
}

}  // namespace

TLanguageFile TLanguageFile::FromBytes(const QByteArray& bytes, const char* legacyEncoding) {
  TLanguageFile file;
  file.Parse(DecodeText(bytes, legacyEncoding));
  return file;
}

TLanguageFile TLanguageFile::FromFile(const QString& path, const char* legacyEncoding) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > kMaxFileSize) return TLanguageFile();
  // The read is bounded too, as the file may have grown since its size was checked.
  return FromBytes(f.read(kMaxFileSize), legacyEncoding);
}

void TLanguageFile::Parse(const QString& text) {
  TSection* current = nullptr;
  qsizetype pos = 0;
  qsizetype entries = 0;
  while (pos < text.size() && entries < kMaxEntries) {
    qsizetype end = pos;
    while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r')) ++end;
    const QStringView line = QStringView(text).mid(pos, end - pos).trimmed();
    pos = end + 1;
    if (end < text.size() - 1 && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n')) ++pos;

    if (line.isEmpty() || line.front() == QLatin1Char(';')) continue;
    if (line.front() == QLatin1Char('[')) {
      // The last bracket closes the name: [a]b] names the section a]b, and text after that bracket
      // is dropped.
      const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
      if (close < 0) continue;  // a broken header starts nothing
      sections_.push_back(TSection{line.mid(1, close - 1).trimmed().toString(), {}, {}});
      // push_back may move the sections in memory, so the pointer is taken anew after each one.
      current = &sections_.back();
      ++entries;
      continue;
    }
    if (!current) continue;  // entries before the first section belong to nothing
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toString();
    if (key.isEmpty()) continue;
    // The value starts after the first equals sign: k=a=b gives a=b. Quotes are dropped before the
    // cut, so they do not count towards kMaxValueLength.
    current->entries.emplace_back(key, StripQuotes(line.mid(eq + 1).trimmed()).left(kMaxValueLength).toString());
    ++entries;
    const QString folded = Fold(key);
    // A repeated key stays in entries but not in the index, which hides it from Value and Keys.
    if (!current->index.contains(folded)) current->index.insert(folded, int(current->entries.size() - 1));
  }
  // The first section of a name is the one that counts; later ones of the same name are dead.
  sectionIndex_.clear();
  for (int i = 0; i < int(sections_.size()); ++i) {
    const QString folded = Fold(sections_[i].name);
    if (!sectionIndex_.contains(folded)) sectionIndex_.insert(folded, i);
  }
}

const TLanguageFile::TSection* TLanguageFile::Find(const QString& section) const {
  const auto it = sectionIndex_.constFind(Fold(section));
  return it == sectionIndex_.constEnd() ? nullptr : &sections_[*it];
}

QString TLanguageFile::Value(const QString& section, const QString& key, const QString& fallback) const {
  const TSection* s = Find(section);
  if (!s) return fallback;
  const auto it = s->index.constFind(Fold(key));
  return it == s->index.constEnd() ? fallback : s->entries[*it].second;
}

bool TLanguageFile::Contains(const QString& section, const QString& key) const {
  const TSection* s = Find(section);
  return s && s->index.contains(Fold(key));
}

bool TLanguageFile::HasSection(const QString& section) const { return Find(section) != nullptr; }

QStringList TLanguageFile::Sections() const {
  QStringList names;
  for (int i = 0; i < int(sections_.size()); ++i) {
    // A section that its own index entry does not point at is a later repeat.
    if (sectionIndex_.value(Fold(sections_[i].name)) == i) names << sections_[i].name;
  }
  return names;
}

QStringList TLanguageFile::Keys(const QString& section) const {
  QStringList keys;
  if (const TSection* s = Find(section)) {
    for (int i = 0; i < int(s->entries.size()); ++i) {
      if (s->index.value(Fold(s->entries[i].first)) == i) keys << s->entries[i].first;
    }
  }
  return keys;
}

std::shared_ptr<const TLanguageFile> SharedLanguageFile(const QString& path) {
  struct TCached {
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const TLanguageFile> file;
  };
  // Few distinct files are ever read (the active one, perhaps one a dialog names itself).
  constexpr int kMaxCached = 8;
  static QMutex mutex;
  static QHash<QString, TCached> cache;

  const QFileInfo info(path);
  const bool exists = !path.isEmpty() && info.isFile();
  // Time and size are taken before the read. If the file changes in between, the older pair is
  // cached, and the next lookup sees the difference and reads again.
  const QDateTime modified = exists ? info.lastModified() : QDateTime();
  const qint64 size = exists ? info.size() : -1;

  QMutexLocker lock(&mutex);
  auto it = cache.find(path);
  if (it != cache.end() && it->modified == modified && it->size == size) return it->file;
  // Clearing drops only the cache's own references; callers still holding a file keep it alive. A
  // changed file already in the cache just replaces its entry.
  if (it == cache.end() && cache.size() >= kMaxCached) cache.clear();
  // A missing file is cached as well, as an empty language file of size -1, until it appears. The
  // lock is held during the parse, so threads asking together parse it once.
  auto file = std::make_shared<const TLanguageFile>(
      exists ? TLanguageFile::FromFile(path, LanguageLegacyEncoding(path)) : TLanguageFile());
  cache.insert(path, TCached{modified, size, file});
  return file;
}

}  // namespace stikora
