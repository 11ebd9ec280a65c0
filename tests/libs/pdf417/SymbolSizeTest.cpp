/*
 * Checks which grid of columns and rows SelectSize picks for a given need, and which error it
 * returns when none fits. Each table row is built by grid, for requested dimensions, or by aspect,
 * for a width to height ratio, and a single parameterised test runs them all. Arithmetic behind
 * the rows: the need is data plus correction codewords plus one for the length descriptor.
 */
#include "SymbolSize.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stikora::pdf417 {
namespace {

// The size counts only when the result is Ok, which is why failing cases leave it as {}.
struct SizeCase {
  const char* comment;
  SizeRequest request;
  Result result;
  SymbolSize size;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.comment; }
};

// Fields not named here keep the defaults of SizeRequest. An aspect of 0 by 0 leaves the request
// without a ratio to fall back on.
SizeRequest grid(int dataCodewords, int level, int columns, int rows, int aw = 0, int ah = 0) {
  return {.dataCodewords = dataCodewords, .level = level, .columns = columns, .rows = rows, .aspectWidth = aw, .aspectHeight = ah};
}

// Takes the total number of codewords, so a case can be worked out by hand: a need of 100 becomes
// 97 data codewords, 2 for correction and 1 descriptor. Columns and rows are 0, which leaves the
// grid to the ratio.
SizeRequest aspect(int needed, int aw, int ah, int moduleWidth, int rowHeight, bool full) {
  SizeRequest r = grid(needed - 3, 0, 0, 0, aw, ah);  // level 0: 2 EC codewords + the descriptor
  r.moduleWidth = moduleWidth;
  r.rowHeight = rowHeight;
  r.full = full;
  return r;
}

class SizeSelection : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeSelection, PicksThisGrid) {
  const SizeCase& c = GetParam();
  SymbolSize size;
  // A wrong result ends the case here, before a size that may not have been set is compared.
  ASSERT_EQ(SelectSize(c.request, size), c.result) << c.comment;
  if (c.result == Result::Ok) {
    EXPECT_EQ(size.columns, c.size.columns) << c.comment;
    EXPECT_EQ(size.rows, c.size.rows) << c.comment;
  }
}

// Two rows traced: grid(27, 0, 3, 3) needs 27 + 2 + 1 = 30 codewords, 3 x 3 holds only 9, so the
// rows become 30 / 3 = 10. At level 8, 415 + 512 + 1 = 928 fills 29 x 32 exactly, and one more
// data codeword is over the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeSelection,
    ::testing::Values(
        SizeCase{"given grid that fits stays", grid(20, 2, 5, 10), Result::Ok, {5, 10}},
        SizeCase{"3 x 3 with 30 codewords needed: rows grow to 10", grid(27, 0, 3, 3), Result::Ok, {3, 10}},
        SizeCase{"rows below 3 become 3", grid(5, 0, 5, 1, 1, 1), Result::Ok, {5, 3}},
        SizeCase{"columns above 30 become 30", grid(5, 0, 40, 5, 1, 1), Result::Ok, {30, 5}},
        SizeCase{"rows above 90 become 90", grid(5, 0, 10, 95, 1, 1), Result::Ok, {10, 90}},
        SizeCase{"30 x 31 is over 928: rows recomputed from the need", grid(10, 0, 30, 31, 1, 1), Result::Ok, {30, 3}},
        SizeCase{"one column holds at most 89 recomputed rows", grid(86, 0, 1, 3), Result::Ok, {1, 89}},
        SizeCase{"90 rows are not reached by the recomputation", grid(87, 0, 1, 3), Result::NoRowCount, {}},
        SizeCase{"level 8 with 415 data codewords fits", grid(415, 8, 29, 32), Result::Ok, {29, 32}},
        SizeCase{"level 8 with 416 data codewords fails", grid(416, 8, 29, 32), Result::TooManyCodewords, {}},
        SizeCase{"data and EC of 928 fail even at level 0", grid(926, 0, 29, 32), Result::TooManyCodewords, {}},
        SizeCase{"925 + 2 codewords fill 29 x 32 exactly", grid(925, 0, 29, 32), Result::Ok, {29, 32}},
        SizeCase{"only one aspect value: no geometry", grid(10, 0, 0, 5, 0, 1), Result::NoGeometry, {}},
        SizeCase{"columns without rows and no aspect: no geometry", grid(10, 0, 5, 0, 2, 0), Result::NoGeometry, {}},
        // Hand-computed: needed 100, modules 1 x 3 px, full: 4 x 25 is 137 x 75 px, the closest to 2:1.
        SizeCase{"wide aspect", aspect(100, 2, 1, 1, 3, true), Result::Ok, {4, 25}},
        // 1 column would need 100 rows (skipped); 2 x 50 truncated at 2 x 6 px is 138 x 300, near 1:2.
        SizeCase{"tall aspect, truncated", aspect(100, 1, 2, 2, 6, false), Result::Ok, {2, 50}},
        SizeCase{"every grid is wide: one column, rows as needed", aspect(4, 1, 1, 1, 3, true), Result::Ok, {1, 4}},
        SizeCase{"never fewer than 3 rows", aspect(2, 1, 1, 1, 3, true), Result::Ok, {1, 3}}),
    test::ByComment());

}  // namespace
}  // namespace stikora::pdf417
