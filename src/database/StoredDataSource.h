#pragma once

#include <QByteArray>
#include <cstdint>

namespace stikora {

// The label's data source as its file carries it: whether the query was open, the record it
// stood on, the query text, the connection string and the data-source settings stream, all as
// the bytes of the file (legacy code page). The data-source subsystem opens it after loading
// and fills it before saving.
struct TStoredDataSource {
  bool Active = false;
  std::int32_t RecordNumber = 0;
  QByteArray QueryText;
  QByteArray ConnectionString;
  QByteArray Settings;

  bool operator==(const TStoredDataSource&) const = default;
};

}  // namespace stikora
