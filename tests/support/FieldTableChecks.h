#pragma once

// Checks a field table against its record: every field inside the record and no two fields on
// the same byte, so that a row added with a wrong place shows.

#include <gtest/gtest.h>

#include <vector>

#include "data/RecordFields.h"

namespace stikora::test {

// The byte ranges [from, to) a field takes in its record.
inline std::vector<std::pair<int, int>> FieldBytes(TFieldType type, int at, int extra) {
  switch (type) {
    case TFieldType::U8:
    case TFieldType::Char:
    case TFieldType::Bool:
      return {{at, at + 1}};
    case TFieldType::U16:
      return {{at, at + 2}};
    case TFieldType::I32:
    case TFieldType::Color:
      return {{at, at + 4}};
    case TFieldType::F64:
    case TFieldType::Mm:
      return {{at, at + 8}};
    case TFieldType::Str:
      return {{at, at + 1 + extra}};
    case TFieldType::Raw:
      return {{at, at + extra}};
    case TFieldType::BlobText:
    case TFieldType::TextLines:
    case TFieldType::BlobBytes:
      return {{at, at + 4}, {extra, extra + 4}};
  }
  return {};
}

template <class T, class C>
void ExpectFieldsApart(const TRecordFields<T, C>& fields, int size) {
  std::vector<const char*> owner(size, nullptr);
  for (const auto& f : fields) {
    SCOPED_TRACE(f.key ? f.key : "(no key)");
    for (const auto& [from, to] : FieldBytes(f.type, f.at, f.extra)) {
      ASSERT_GE(from, 0);
      ASSERT_LE(to, size);
      for (int i = from; i < to; ++i) {
        EXPECT_EQ(owner[i], nullptr) << "byte " << i << " also belongs to " << (owner[i] ? owner[i] : "");
        owner[i] = f.key ? f.key : "(no key)";
      }
    }
  }
}

}  // namespace stikora::test
