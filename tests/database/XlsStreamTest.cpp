// A workbook stream measured as the workbook library would read it while opening it: the cells
// its dimension records declare, and its strings, of which those the library would copy past
// the record holding them make the stream refused before it is handed over.
#include <gtest/gtest.h>

#include <QtEndian>
#include <optional>
#include <vector>

#include "database/XlsRecords.h"
#include "database/XlsStrings.h"

namespace stikora {
namespace {

QByteArray Le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray Le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray Record(quint16 type, const QByteArray& body) { return Le16(type) + Le16(quint16(body.size())) + body; }

// The start record of the workbook, version 8 (0x0600) or 5 (0x0500).
QByteArray Bof(quint16 version) { return Record(0x0809, Le16(version) + Le16(0x0005) + QByteArray(12, '\0')); }
// The shared string table's first record: total and unique counts, then strings.
QByteArray Sst(quint32 unique, const QByteArray& strings) { return Record(0x00FC, Le32(unique) + Le32(unique) + strings); }
QByteArray Continue(const QByteArray& body) { return Record(0x003C, body); }
// A string with its count and flags: 0x01 two bytes a character, 0x08 formatting runs, 0x04
// extension bytes (their fields follow the flags in that order).
QByteArray Str(quint16 chars, quint8 flags, const QByteArray& rest) { return Le16(chars) + QByteArray(1, char(flags)) + rest; }

struct TStringCase {
  const char* what;
  QByteArray stream;
  std::optional<qint64> declared;  // nothing: refused
};

class XlsStrings : public ::testing::TestWithParam<TStringCase> {};

TEST_P(XlsStrings, AreReadWithinTheirRecords) {
  const std::optional<std::vector<TXlsRecord>> records = XlsRecords(GetParam().stream);
  ASSERT_TRUE(records.has_value());
  EXPECT_EQ(XlsDeclaredStrings(*records), GetParam().declared);
}

const TStringCase kStringCases[] = {
    {"two_strings", Bof(0x0600) + Sst(2, Str(1, 0, "a") + Str(2, 1, QByteArray("b\0c\0", 4))), 2},
    {"formatting_runs_and_extension_skipped",
     Bof(0x0600) + Sst(2, Str(1, 0x0C, Le16(1) + Le32(2) + "a" + "rrrr" + "ee") + Str(1, 0, "b")), 2},
    // What a fuzzer found: the optional fields run past the record, and the library, taking the
    // room left as unsigned, would copy 65534 two-byte characters.
    {"head_past_the_record", Bof(0x0600) + Sst(1, Str(0xFFFE, 0x0D, Le16(0))), std::nullopt},
    {"count_past_the_record", Bof(0x0600) + Sst(2, Str(1, 0, "a") + "\x01"), std::nullopt},
    {"split_string_continued", Bof(0x0600) + Sst(1, Str(4, 0, "ab")) + Continue("\x01" + QByteArray("c\0d\0", 4)), 1},
    {"split_string_then_next_in_continuation",
     Bof(0x0600) + Sst(2, Str(3, 0, "ab")) + Continue(QByteArray("\x00" "c", 2) + Str(1, 0, "d")), 2},
    {"rest_longer_than_its_continuation", Bof(0x0600) + Sst(1, Str(0x8000, 1, QByteArray("a\0", 2))) + Continue("\x01" "b"),
     std::nullopt},
    {"continuation_of_another_record_ignored",
     Bof(0x0600) + Sst(1, Str(1, 0, "a")) + Record(0x0022, Le16(0)) + Continue(QByteArray(3, '\xFF')), 1},
    // The library adds a skip of nearly 4 GB and tests the offset on 32 bits: it would go on
    // reading far outside the record.
    {"skip_wrapping_round_32_bits", Bof(0x0600) + Sst(2, Str(1, 0x04, Le32(0xFFFFFFF0u) + "a") + Str(1, 0, "b")),
     std::nullopt},
    {"more_declared_than_held", Bof(0x0600) + Sst(0xFFFFFFFFu, Str(1, 0, "a")), 0xFFFFFFFFll},
    {"table_too_short_for_its_counts", Bof(0x0600) + Record(0x00FC, Le32(1)), std::nullopt},
    {"format_fits", Bof(0x0600) + Record(0x041E, Le16(164) + Str(5, 0, "yy-mm")), 0},
    {"format_longer_than_its_record", Bof(0x0600) + Record(0x041E, Le16(164) + Str(0xFFFF, 1, "y")), std::nullopt},
    {"label_fits", Bof(0x0600) + Record(0x0204, Le16(0) + Le16(0) + Le16(15) + Str(2, 0, "ab")), 0},
    {"label_longer_than_its_record", Bof(0x0600) + Record(0x0204, Le16(0) + Le16(0) + Le16(15) + Str(40000, 1, "ab")),
     std::nullopt},
    {"label_without_its_count", Bof(0x0600) + Record(0x0204, Le16(0) + Le16(0) + Le16(15)), std::nullopt},
    // Older workbooks: a label's characters follow its count, one byte each, without flags.
    {"old_label_fits", Bof(0x0500) + Record(0x0204, Le16(0) + Le16(0) + Le16(15) + Le16(2) + "ab"), 0},
    {"old_label_longer_than_its_record", Bof(0x0500) + Record(0x0204, Le16(0) + Le16(0) + Le16(15) + Le16(60000) + "ab"),
     std::nullopt},
    // A record of type and length 0 ends the stream for the library; what follows is not read.
    {"nothing_read_after_the_end_mark",
     Bof(0x0600) + Sst(1, Str(1, 0, "a")) + Record(0, {}) + Record(0x0204, Le16(0) + Le16(0) + Le16(15)), 1},
};

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsStrings, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.what); });

struct TDimensionCase {
  const char* what;
  QByteArray stream;
  std::optional<qint64> cells;  // nothing: refused
};

class XlsDimensions : public ::testing::TestWithParam<TDimensionCase> {};

TEST_P(XlsDimensions, AreReadInTheLayoutOfTheWorkbookVersion) {
  const std::optional<std::vector<TXlsRecord>> records = XlsRecords(GetParam().stream);
  ASSERT_TRUE(records.has_value());
  EXPECT_EQ(XlsDimensionCells(*records), GetParam().cells);
}

// First and last row (32 bits in version 8), first and last column, reserved.
QByteArray Dimension8(quint32 rows, quint16 columns) { return Record(0x0200, Le32(0) + Le32(rows) + Le16(0) + Le16(columns) + Le16(0)); }
QByteArray OlderDimension(quint16 rows, quint16 columns) { return Record(0x0200, Le16(0) + Le16(rows) + Le16(0) + Le16(columns) + Le16(0)); }

const TDimensionCase kDimensionCases[] = {
    {"two_sheets_summed", Bof(0x0600) + Dimension8(1000, 10) + Dimension8(70000, 2), 150000},
    {"older_workbook", Bof(0x0500) + OlderDimension(100, 5), 500},
    // An older workbook's record read as a version-8 one: the library would take its column
    // count from bytes past the record.
    {"older_record_in_a_version_8_workbook", Bof(0x0600) + OlderDimension(100, 5), std::nullopt},
    // A version-8 record in an older workbook is read in the older layout, as the library does;
    // read in the version-8 layout it would declare no cells and hide 65535 x 255.
    {"version_8_record_in_an_older_workbook",
     Bof(0x0500) + Record(0x0200, Le16(0) + Le16(65535) + Le16(0) + Le16(255) + Le16(0) + Le32(0)), 65535ll * 255},
    {"no_dimensions", Bof(0x0600), 0},
    // Without a dimension record the library sizes a sheet by its farthest cell: row 999 of one
    // record, column 50 of another.
    {"sheet_sized_by_its_farthest_cell",
     Bof(0x0600) + Record(0x000A, {}) + Bof(0x0600) + Record(0x0203, Le16(999) + Le16(9) + Le16(15) + QByteArray(8, '\0')) +
         Record(0x00FD, Le16(10) + Le16(50) + Le16(15) + Le32(0)) + Record(0x000A, {}),
     1000 * 51},
    {"farthest_cell_of_a_sheet_with_dimensions_ignored",
     Bof(0x0600) + Dimension8(2, 2) + Record(0x0203, Le16(60000) + Le16(200) + Le16(15) + QByteArray(8, '\0')), 4},
    {"cell_record_too_short", Bof(0x0600) + Record(0x027E, Le16(1)), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Workbooks, XlsDimensions, ::testing::ValuesIn(kDimensionCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace stikora
