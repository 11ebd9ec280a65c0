/*
 * Stores a label's data source as one flag byte and, when active, the record number, three lengths
 * and then the three byte blocks in the same order, which the reader follows field by field.
 */
#include "labelfile/LabelFileFormat.h"
#include "labelfile/Sections.h"

namespace stikora::labelfile {

QByteArray WriteDataSourceSection(const TStoredDataSource& s) {
  QByteArray out;
  AppendU8(out, s.Active ? 1 : 0);
  // An inactive section is the single byte 0, whatever texts s still holds.
  if (!s.Active) return out;
  AppendI32(out, s.RecordNumber);
  AppendI32(out, static_cast<std::int32_t>(s.QueryText.size()));
  AppendI32(out, static_cast<std::int32_t>(s.ConnectionString.size()));
  AppendI32(out, static_cast<std::int32_t>(s.Settings.size()));
  out.append(s.QueryText).append(s.ConnectionString).append(s.Settings);
  return out;
}

bool ReadDataSourceSection(TByteCursor& in, int version, TStoredDataSource& s, QString* error) {
  s = TStoredDataSource();
  const int active = in.U8();
  if (!in.Failed() && active == 1) {
    s.Active = true;
    // Versions before kVersion1112 go straight to the lengths; reading a number there would shift
    // every later field.
    if (version >= kVersion1112) s.RecordNumber = in.I32();
    const std::int32_t queryLength = in.I32();
    const std::int32_t connectionLength = in.I32();
    const std::int32_t settingsLength = in.I32();
    // Bytes() refuses negative lengths and lengths beyond the end of the file.
    s.QueryText = in.Bytes(queryLength);
    s.ConnectionString = in.Bytes(connectionLength);
    s.Settings = in.Bytes(settingsLength);
  }
  if (in.Failed()) {
    // Reset so that the caller never sees a half-read section.
    s = TStoredDataSource();
    if (error) *error = QStringLiteral("the data source section is damaged");
    return false;
  }
  return true;
}

}  // namespace stikora::labelfile
