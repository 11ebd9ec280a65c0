#pragma once

#include <QString>
#include <QStringList>

namespace stikora {

// The recent labels: at most four paths, most recent first, kept in the registry stand-in
// under "Software\Corvane" as "FileNumber" (the count) and "RecentFileName1" … "RecentFileName4".
class TRecentFileList {
 public:
  static constexpr int kMaxFiles = 4;

  // The list of the given registry file (the program's own by default), read at once.
  explicit TRecentFileList(QString registryFile = QString());

  const QStringList& Files() const { return files_; }
  // Moves a path to the front, or puts it there and drops the fifth entry.
  void Add(const QString& path);
  // Deletes an entry and closes the gap; nothing when it is not in the list.
  void Remove(const QString& path);

  // Rereads the list. A key that does not hold the count and the four names (and at most the
  // hand-over value beside them) is reset to an empty list first. Blank names are skipped.
  void Load();
  // False when the last Load could not read the store at all (the list is then empty).
  bool Readable() const { return readable_; }
  // Writes the count and the four names (empty ones for unused places).
  void Save() const;

 private:
  QString registryFile_;
  QStringList files_;
  bool readable_ = true;
};

}  // namespace stikora
