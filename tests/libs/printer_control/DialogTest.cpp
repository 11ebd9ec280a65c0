// The page settings dialog, with real widgets on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "DevModeRecord.h"
#include "PaperlineTestSupport.h"

namespace stikora::test {
namespace {

using paperline::DevModeRecord;

// Each test gets its own QApplication and a visible owner window. An export that opens a dialog
// blocks until the dialog closes, so a test has to queue its clicks with WhenShown before it makes
// the call.
class PaperlineDialogTest : public PaperlineTest {
 protected:
  void SetUp() override {
    PaperlineTest::SetUp();
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // and not locals of SetUp.
    static int argc = 1;
    static char name[] = "test_printer_control";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    owner_ = std::make_unique<QWidget>();
    owner_->show();
  }
  void TearDown() override {
    // The widget must go before the application, since no QWidget may outlive it.
    owner_.reset();
    app_.reset();
  }
  void* Owner() const { return reinterpret_cast<void*>(owner_->winId()); }

  // Runs `act` on the dialog once it shows.
  void WhenShown(std::function<void(QDialog*)> act) {
    // The timer polls from the dialog's own event loop, as the test's thread is inside the export
    // by then. If no dialog ever shows, the application deletes the timer as its child.
    auto* timer = new QTimer(app_.get());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Stopped before `act` runs, so the action happens once even if it lets further events
      // through. deleteLater waits for the event loop, which keeps this lambda and its captures
      // alive during the call.
      timer->stop();
      timer->deleteLater();
      act(dialog);
    });
    timer->start(20);
  }

  // Widgets are found by object name here and in the tests, so renaming one in the dialog breaks
  // them: findChild then returns null.
  static void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(which)->click();
  }

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QWidget> owner_;
};

// Covers the accepted dialog from both ends: the choices arrive in the caller's record, while the
// queue's own paper and orientation stay as they were.
TEST_F(PaperlineDialogTest, OkHandsBackThePublicPartAndLeavesTheStoredSettings) {
  bool sawParent = false;
  WhenShown([&](QDialog* dialog) {
    sawParent = dialog->parentWidget() == owner_.get();
    auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paperBox"));
    // Matches on the start of the entry, so whatever the list shows after "A4" does not matter.
    paper->setCurrentIndex(paper->findText(QStringLiteral("A4"), Qt::MatchStartsWith));
    dialog->findChild<QComboBox*>(QStringLiteral("orientationBox"))->setCurrentIndex(1);
    auto* resolution = dialog->findChild<QComboBox*>(QStringLiteral("resolutionBox"));
    resolution->setCurrentIndex(resolution->findData(300));
    Press(dialog, QDialogButtonBox::Ok);
  });
  const std::string orientationBefore = ServerDefault(kLabelQueue, "orientation-requested");
  StikoraDeviceMode dm{};
  // A recognisable value, to show that filling the record leaves this field alone.
  dm.dmDriverExtra = 0x1234;
  ASSERT_EQ(ShowPrinterDlg(Owner(), kLabelQueue, &dm), 1);
  EXPECT_TRUE(sawParent);
  EXPECT_EQ(dm.dmPaperSize, 9);
  EXPECT_EQ(dm.dmPaperWidth, 2100);
  EXPECT_EQ(dm.dmOrientation, STIKORA_DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm.dmPrintQuality, 300);
  EXPECT_STREQ(dm.dmFormName, "A4");
  EXPECT_STREQ(dm.dmDeviceName, "Label");
  EXPECT_EQ(dm.dmSize, 148);
  EXPECT_EQ(dm.dmDriverExtra, 0x1234) << "the caller's driver-extra size stays";
  EXPECT_EQ(GetPaperSizeID(kLabelQueue), STIKORA_DMPAPER_USER) << "the stored settings do not change";
  EXPECT_EQ(ServerDefault(kLabelQueue, "orientation-requested"), orientationBefore);
}

// A widget is changed before Cancel, so the test would notice an edit leaking out. Cancel has its
// own result, 2, apart from 0 for no dialog.
TEST_F(PaperlineDialogTest, CancelLeavesTheCallersRecord) {
  WhenShown([](QDialog* dialog) {
    dialog->findChild<QSpinBox*>(QStringLiteral("copiesBox"))->setValue(9);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  StikoraDeviceMode dm;
  // Filling every byte, padding included, lets memcmp detect a write anywhere in the record.
  std::memset(&dm, 0x5A, sizeof dm);
  const StikoraDeviceMode before = dm;
  EXPECT_EQ(ShowPrinterDlg(Owner(), kLabelQueue, &dm), 2);
  EXPECT_EQ(std::memcmp(&dm, &before, sizeof dm), 0);
}

TEST_F(PaperlineDialogTest, TheDialogStartsFromTheInputRecordAndWritesTheWholeOutput) {
  int shownCopies = 0;
  bool widthEnabled = true;
  WhenShown([&](QDialog* dialog) {
    shownCopies = dialog->findChild<QSpinBox*>(QStringLiteral("copiesBox"))->value();
    auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paperBox"));
    // The custom entry carries -1 as its data. It is chosen first, because the width box is then
    // expected to be enabled.
    paper->setCurrentIndex(paper->findData(-1));  // custom size
    widthEnabled = dialog->findChild<QWidget*>(QStringLiteral("widthBox"))->isEnabled();
    // The boxes take millimetres and the record holds tenths: 62.5 becomes 625 and 29 becomes 290.
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("widthBox"))->setValue(62.5);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("lengthBox"))->setValue(29);
    Press(dialog, QDialogButtonBox::Ok);
  });
  DevModeRecord in{};
  in.pub.dmSize = 148;
  // Only the copies are flagged as set, so the 4 must reach the dialog from this record.
  in.pub.dmFields = STIKORA_DM_COPIES;
  in.pub.dmCopies = 4;
  DevModeRecord out{};
  ASSERT_EQ(PrinterDlg(Owner(), kRawQueue, nullptr, &in, &out), 1);
  EXPECT_EQ(shownCopies, 4);
  EXPECT_TRUE(widthEnabled);
  EXPECT_EQ(out.pub.dmCopies, 4);
  EXPECT_EQ(out.pub.dmPaperSize, STIKORA_DMPAPER_USER);
  EXPECT_EQ(out.pub.dmPaperWidth, 625);
  EXPECT_EQ(out.pub.dmPaperLength, 290);
  EXPECT_EQ(out.pub.dmDriverExtra, sizeof(paperline::PrivateData));
  EXPECT_EQ(std::memcmp(out.priv.magic, paperline::kMagic, 4), 0);
  EXPECT_EQ(GetPaperSizeID(kRawQueue), 0) << "the stored settings do not change";
}

// Both records start zeroed, so dmSize still being 0 shows that the refused call did not fill in
// the caller's record.
TEST_F(PaperlineDialogTest, NoOwnerWindowMeansNoDialog) {
  StikoraDeviceMode dm{};
  DevModeRecord out{};
  EXPECT_EQ(ShowPrinterDlg(nullptr, kLabelQueue, &dm), 0);
  EXPECT_EQ(PrinterDlg(nullptr, kLabelQueue, nullptr, nullptr, &out), 0);
  EXPECT_EQ(dm.dmSize, 0);
}

// Uses the base fixture on purpose: PaperlineDialogTest would create the application whose absence
// is tested. The window value is non-null, so the refusal cannot come from the null check.
TEST_F(PaperlineTest, AProgramWithoutAQtApplicationGetsNoDialog) {
  // Qt Widgets is loaded in this program, but no application runs.
  StikoraDeviceMode dm{};
  EXPECT_EQ(ShowPrinterDlg(reinterpret_cast<void*>(1), kLabelQueue, &dm), 0);
  EXPECT_EQ(dm.dmSize, 0);
}

// The probe runs as a process of its own, and its one line of output covers four exports. The
// dialog result must be 0 there, while the calls that only read still answer.
TEST_F(PaperlineTest, AProgramWithoutQtGetsNoDialogAndCallsTheLibraryFromC) {
  std::string out;
  EXPECT_EQ(server_.Run({PAPERLINE_C_PROBE, kLabelQueue}, out), 0) << out;
  EXPECT_EQ(out, "size 244 paper 256 form 2x1in dialog 0\n");
}

}  // namespace
}  // namespace stikora::test
