// Every export's failure result for a printer that cannot be opened.
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

// A plain function pointer suffices because the lambdas capture nothing; each one fixes all
// arguments except the printer name.
struct FailureCase {
  const char* name;
  int (*call)(const char* printer);
  int expected;
};

// These stand at namespace scope so that the captureless lambdas below can reach them.
unsigned char buffer[1024];
StikoraDeviceMode record;
char text[64];
// Any non-null window: the failure must come before a dialog is thought of.
void* const window = reinterpret_cast<void*>(1);

// The failure value depends on what 0 already means. AddPaperSize returns 0 for a form that
// exists, GetPaperFormName returns 0 on success and GetPaperSizeID can report 0 for a queue, so
// these fail with -1, as does the size query. The remaining exports fail with 0.
const FailureCase kCases[] = {
    {"GetPrinterDevmodeSize", [](const char* p) { return GetPrinterDevmodeSize(nullptr, p); }, -1},
    {"GetPrinterDevmodeStruct", [](const char* p) { return GetPrinterDevmodeStruct(p, buffer, 148); }, 0},
    {"GetPrinterDevmodeStructEx", [](const char* p) { return GetPrinterDevmodeStructEx(nullptr, p, buffer, 0); }, 0},
    {"SetPrinterDevmodeStruct", [](const char* p) { return SetPrinterDevmodeStruct(p, buffer, 148); }, 0},
    {"SetPrinterDevmodeStructEx", [](const char* p) { return SetPrinterDevmodeStructEx(nullptr, p, buffer, 0); }, 0},
    {"PrinterDlg", [](const char* p) { return PrinterDlg(window, p, nullptr, nullptr, buffer); }, 0},
    {"ShowPrinterDlg", [](const char* p) { return ShowPrinterDlg(window, p, &record); }, 0},
    {"GetPrinterInfo", [](const char* p) { return GetPrinterInfo(p, nullptr); }, 0},
    {"SetPrinterInfo", [](const char* p) { return SetPrinterInfo(p, nullptr, nullptr, nullptr); }, 0},
    {"GetPaperSizeID", [](const char* p) { return GetPaperSizeID(p); }, -1},
    {"SetPaperSizeID", [](const char* p) { return SetPaperSizeID(p, 256, 500, 300); }, 0},
    {"GetPaperFormName", [](const char* p) { return GetPaperFormName(p, text); }, -1},
    {"AddPaperSize", [](const char* p) { return AddPaperSize(p, "Label 50x30", 50000, 30000); }, -1},
};

// Runs the full cross product, 5 names by 13 exports. The other arguments are usable wherever an
// export is given a buffer or window, so the name is what makes the call fail.
TEST_F(PaperlineTest, EveryExportFailsForAPrinterThatCannotBeOpened) {
  // An unknown queue, no name, an empty name, and names the server must never see.
  for (const char* printer : {"NoSuchQueue", static_cast<const char*>(nullptr), "", "Raw/../Label", "two words"}) {
    for (const FailureCase& c : kCases) {
      // The trace names export and printer for a failure inside the loops. The null name is
      // replaced first, because appending a null pointer to a std::string is undefined.
      SCOPED_TRACE(std::string(c.name) + " on " + (printer ? printer : "(null)"));
      EXPECT_EQ(c.call(printer), c.expected);
    }
  }
}

// The queue itself is valid here, so each failure comes from the null buffer or, in one call, from
// the negative size.
TEST_F(PaperlineTest, NullBuffersFailWithoutTouchingTheQueue) {
  EXPECT_EQ(GetPrinterDevmodeStruct(kRawQueue, nullptr, 148), 0);
  EXPECT_EQ(GetPrinterDevmodeStruct(kRawQueue, buffer, -1), 0);
  EXPECT_EQ(GetPrinterDevmodeStructEx(nullptr, kRawQueue, nullptr, 0), 0);
  EXPECT_EQ(SetPrinterDevmodeStruct(kRawQueue, nullptr, 148), 0);
  EXPECT_EQ(SetPrinterDevmodeStructEx(nullptr, kRawQueue, nullptr, 0), 0);
  EXPECT_EQ(GetPaperFormName(kRawQueue, nullptr), -1);
  EXPECT_EQ(AddPaperSize(kRawQueue, nullptr, 50000, 30000), -1);
  // The raw queue has no media default to begin with, so an empty answer shows that the refused
  // calls stored none.
  EXPECT_EQ(ServerDefault(kRawQueue, "media"), "");
}

TEST_F(PaperlineTest, TheInformationCallsSucceedForAnyReadablePrinterWhateverElseIsPassed) {
  int anything = 0;
  for (const char* queue : {kRawQueue, kLabelQueue}) {
    SCOPED_TRACE(queue);
    EXPECT_EQ(GetPrinterInfo(queue, nullptr), 1);
    EXPECT_EQ(GetPrinterInfo(queue, &anything), 1);
    // The value 7 is not a usable address, so success also shows that the argument is not read
    // through.
    EXPECT_EQ(SetPrinterInfo(queue, &anything, reinterpret_cast<void*>(7), nullptr), 1);
  }
}

}  // namespace
}  // namespace stikora::test
