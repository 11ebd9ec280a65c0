// A compound file is a small file system of fixed-size sectors: a header, a sector allocation
// table (chains of sector numbers), a directory of named streams, and a second table of
// 64-byte sectors for short streams. Only what is needed to read the workbook stream is walked;
// every number read from the file is checked against the file before it is used.
#include "database/XlsDimensions.h"

#include <QtEndian>
#include <vector>

namespace stikora {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kHeaderFatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr quint16 kDimensionRecord = 0x0200;
// No record of the format is longer; the workbook library trusts the lengths it reads.
constexpr quint16 kMaxRecordLength = 8224;

class TCompoundFile {
 public:
  explicit TCompoundFile(const QByteArray& file) : file_(file) {}

  bool Open() {
    if (file_.size() < 512 || !file_.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) return false;
    const int shift = U16(0x1E);
    const int miniShift = U16(0x20);
    if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift) return false;
    sectorSize_ = qint64(1) << shift;
    miniSectorSize_ = qint64(1) << miniShift;
    miniCutoff_ = U32(0x38);
    // The allocation table: the sectors the header lists, then those of the extension chain.
    std::vector<quint32> fatSectors;
    // A table cannot have more sectors than the file.
    const qint64 fatCount = qMin<qint64>(U32(0x2C), SectorCount());
    for (int i = 0; i < kHeaderFatEntries && qint64(fatSectors.size()) < fatCount; ++i) fatSectors.push_back(U32(0x4C + 4 * i));
    quint32 next = U32(0x44);
    for (qint64 guard = SectorCount(); next < kEndOfChain && qint64(fatSectors.size()) < fatCount && guard > 0; --guard) {
      const qint64 at = SectorOffset(next);
      if (at < 0) return false;
      for (qint64 i = 0; i + 1 < sectorSize_ / 4 && qint64(fatSectors.size()) < fatCount; ++i) fatSectors.push_back(U32(at + 4 * i));
      next = U32(at + sectorSize_ - 4);
    }
    for (quint32 s : fatSectors) {
      const qint64 at = SectorOffset(s);
      if (at < 0) return false;
      for (qint64 i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(at + 4 * i));
    }
    directory_ = Chain(fat_, U32(0x30), -1, false);
    miniFat_ = Chain(fat_, U32(0x3C), -1, false);
    if (directory_.size() < kDirectoryEntrySize) return false;
    // The short streams live inside the stream of the root entry.
    miniStream_ = Chain(fat_, U32Of(directory_, 0x74), U32Of(directory_, 0x78), false);
    return true;
  }

  // Every stream whose name is one of the workbook's names.
  std::vector<QByteArray> WorkbookStreams() const {
    std::vector<QByteArray> streams;
    for (qint64 at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
      if (directory_[at + 0x42] != 2) continue;  // not a stream
      const int nameBytes = qMin<int>(qFromLittleEndian<quint16>(directory_.constData() + at + 0x40), 64);
      const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory_.constData() + at),
                                              qMax(0, nameBytes / 2 - 1));
      if (name.compare(u"Workbook", Qt::CaseInsensitive) != 0 && name.compare(u"Book", Qt::CaseInsensitive) != 0)
        continue;
      const quint32 start = U32Of(directory_, at + 0x74);
      const quint32 size = U32Of(directory_, at + 0x78);
      if (size < miniCutoff_) {
        std::vector<quint32> miniTable;
        for (qint64 i = 0; i + 4 <= miniFat_.size(); i += 4) miniTable.push_back(U32Of(miniFat_, i));
        streams.push_back(Chain(miniTable, start, size, true));
      } else {
        streams.push_back(Chain(fat_, start, size, false));
      }
    }
    return streams;
  }

 private:
  quint16 U16(qint64 at) const { return at + 2 <= file_.size() ? qFromLittleEndian<quint16>(file_.constData() + at) : 0; }
  quint32 U32(qint64 at) const { return U32Of(file_, at); }
  static quint32 U32Of(const QByteArray& b, qint64 at) {
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : kEndOfChain;
  }
  qint64 SectorCount() const { return file_.size() / sectorSize_; }
  // Where a sector starts in the file; -1 when it lies outside.
  qint64 SectorOffset(quint32 sector) const {
    const qint64 at = (qint64(sector) + 1) * sectorSize_;
    return sector < kEndOfChain && at + sectorSize_ <= file_.size() ? at : -1;
  }
  qint64 MiniOffset(quint32 sector) const {
    const qint64 at = qint64(sector) * miniSectorSize_;
    return at + miniSectorSize_ <= miniStream_.size() ? at : -1;
  }
  // The bytes of a chain of sectors (of the short-stream table when mini), cut to size (all of
  // it when size is -1). A chain that leaves its source, loops or outgrows its source ends there.
  QByteArray Chain(const std::vector<quint32>& table, quint32 start, qint64 size, bool mini) const {
    const QByteArray& source = mini ? miniStream_ : file_;
    const qint64 unit = mini ? miniSectorSize_ : sectorSize_;
    const qint64 limit = size >= 0 ? qMin<qint64>(size, source.size()) : source.size();
    QByteArray out;
    for (quint32 sector = start; sector < table.size() && out.size() < limit; sector = table[sector]) {
      const qint64 at = mini ? MiniOffset(sector) : SectorOffset(sector);
      if (at < 0) break;
      out.append(source.constData() + at, unit);
    }
    if (size >= 0 && out.size() > size) out.truncate(size);
    return out;
  }

  const QByteArray& file_;
  qint64 sectorSize_ = 512;
  qint64 miniSectorSize_ = 64;
  quint32 miniCutoff_ = 4096;
  std::vector<quint32> fat_;
  QByteArray directory_;
  QByteArray miniFat_;
  QByteArray miniStream_;
};

// Rows times columns of every dimension record of a workbook stream (the last row and column
// numbers are the upper bounds the library allocates by); nothing when a record is longer than
// the format allows or runs past the end of the stream.
std::optional<qint64> DeclaredCells(const QByteArray& stream) {
  qint64 cells = 0;
  for (qint64 at = 0; at + 4 <= stream.size();) {
    const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
    const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
    if (length > kMaxRecordLength || at + 4 + length > stream.size()) return std::nullopt;
    const char* body = stream.constData() + at + 4;
    if (type == kDimensionRecord) {
      if (length >= 14) cells += qint64(qFromLittleEndian<quint32>(body + 4)) * qFromLittleEndian<quint16>(body + 10);
      else if (length >= 10) cells += qint64(qFromLittleEndian<quint16>(body + 2)) * qFromLittleEndian<quint16>(body + 6);
    }
    at += 4 + length;
  }
  return cells;
}

}  // namespace

std::optional<qint64> XlsDeclaredCells(const QByteArray& file) {
  TCompoundFile compound(file);
  if (!compound.Open()) return std::nullopt;
  const std::vector<QByteArray> streams = compound.WorkbookStreams();
  if (streams.empty()) return std::nullopt;
  qint64 cells = 0;
  for (const QByteArray& stream : streams) {
    const std::optional<qint64> declared = DeclaredCells(stream);
    if (!declared) return std::nullopt;
    cells += *declared;
  }
  return cells;
}

}  // namespace stikora
