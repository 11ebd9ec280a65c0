#include "SymbolReader.h"

#include <gtest/gtest.h>

namespace stikora::pdf417::test {
namespace {

TEST(Pdf417Decode, SmokeText) {
  const std::string data = "Hello, World! 1234567890123 abc\x80xyz ABCDEF";
  for (int full : {1, 0}) {
    Options o;
    o.full = full;
    const Symbol s = Encode(data, o);
    ASSERT_EQ(s.result, 1);
    EXPECT_EQ(Decode(s), data) << "full " << full;
  }
}

}  // namespace
}  // namespace stikora::pdf417::test
