// A compound file is a small file system of fixed-size sectors: a header, a sector allocation
// table (chains of sector numbers), a directory of named streams, and short streams kept
// together inside the stream of the root entry. Only what the workbook library walks to reach
// the workbook stream is walked here; every number read from the file is checked against the
// file before it is used.
#include "database/XlsDimensions.h"

#include "database/XlsRecords.h"
#include "database/XlsStrings.h"

#include <QtEndian>
#include <optional>
#include <vector>

namespace stikora {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kHeaderFatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
// A directory entry's name field: 32 UTF-16 characters with the closing NUL.
constexpr quint16 kMaxNameBytes = 64;

class TCompoundFile {
 public:
  explicit TCompoundFile(const QByteArray& file) : file_(file) {}

  bool Open() {
    if (file_.size() < 512 || !file_.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) return false;
    const int shift = U16(0x1E);
    if (shift < 7 || shift > 16) return false;
    sectorSize_ = qint64(1) << shift;
    // The library takes a workbook up to the header's cut-off size as a short stream, but only
    // when the file has a short-stream table; otherwise never.
    miniCutoff_ = U32(0x40) > 0 ? U32(0x38) : 0;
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
    return true;
  }

  // The workbook stream as the workbook library finds and reads it. It looks only at the
  // entries of the first directory sector, in order, up to the first one named "Workbook" or
  // "Book"; converts each name at the length its entry gives; sets aside memory for the size
  // of any "Root Entry" (the short streams); and reads a small workbook from the start of the
  // short streams, at the workbook's own size. Nothing when one of these would take it past
  // its buffers or elsewhere than the stream (a name longer than its field, a stream larger than
  // the file or starting outside it, a small workbook larger than the short streams) or when
  // there is no workbook.
  std::optional<QByteArray> LibraryWorkbook() const {
    const qint64 first = SectorOffset(U32(0x30));
    if (first < 0) return std::nullopt;
    qint64 rootSize = -1;
    quint32 rootStart = kEndOfChain;
    for (qint64 at = first; at + kDirectoryEntrySize <= first + sectorSize_; at += kDirectoryEntrySize) {
      const quint16 nameBytes = U16(at + 0x40);
      if (nameBytes > kMaxNameBytes) return std::nullopt;
      const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(file_.constData() + at), nameBytes / 2)
                               .section(QChar(u'\0'), 0, 0);
      const quint32 start = U32(at + 0x74);
      const quint32 size = U32(at + 0x78);
      if (name == u"Root Entry") {
        if (size > file_.size()) return std::nullopt;
        rootSize = size;
        rootStart = start;
      }
      if (name != u"Workbook" && name != u"Book") continue;
      // A stream must start at a sector of the file: the library computes a sector's place
      // without checking it, and one past the end wraps round to the header.
      if (size > miniCutoff_)
        return SectorOffset(start) >= 0 && size <= file_.size() ? std::optional(Chain(start, size)) : std::nullopt;
      if (size > rootSize || (size > 0 && SectorOffset(rootStart) < 0)) return std::nullopt;
      return Chain(rootStart, rootSize).left(size);
    }
    return std::nullopt;
  }

 private:
  quint16 U16(qint64 at) const { return at + 2 <= file_.size() ? qFromLittleEndian<quint16>(file_.constData() + at) : 0; }
  quint32 U32(qint64 at) const {
    return at >= 0 && at + 4 <= file_.size() ? qFromLittleEndian<quint32>(file_.constData() + at) : kEndOfChain;
  }
  qint64 SectorCount() const { return file_.size() / sectorSize_; }
  // Where a sector starts in the file; -1 when it lies outside.
  qint64 SectorOffset(quint32 sector) const {
    const qint64 at = (qint64(sector) + 1) * sectorSize_;
    return sector < kEndOfChain && at + sectorSize_ <= file_.size() ? at : -1;
  }
  // The bytes of a chain of sectors, cut to size. A chain that leaves the file, loops or
  // outgrows the file ends there.
  QByteArray Chain(quint32 start, qint64 size) const {
    const qint64 limit = qMin<qint64>(size, file_.size());
    QByteArray out;
    for (quint32 sector = start; sector < fat_.size() && out.size() < limit; sector = fat_[sector]) {
      const qint64 at = SectorOffset(sector);
      if (at < 0) break;
      out.append(file_.constData() + at, sectorSize_);
    }
    out.truncate(size);
    return out;
  }

  const QByteArray& file_;
  qint64 sectorSize_ = 512;
  quint32 miniCutoff_ = 0;
  std::vector<quint32> fat_;
};

}  // namespace

std::optional<TXlsDeclared> XlsDeclared(const QByteArray& file) {
  TCompoundFile compound(file);
  if (!compound.Open()) return std::nullopt;
  const std::optional<QByteArray> workbook = compound.LibraryWorkbook();
  if (!workbook) return std::nullopt;
  const std::optional<std::vector<TXlsRecord>> records = XlsRecords(*workbook);
  if (!records) return std::nullopt;
  const std::optional<qint64> cells = XlsDimensionCells(*records);
  const std::optional<qint64> strings = XlsDeclaredStrings(*records);
  if (!cells || !strings) return std::nullopt;
  return TXlsDeclared{*cells, *strings};
}

}  // namespace stikora
