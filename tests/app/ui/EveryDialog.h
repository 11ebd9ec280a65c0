/*
 * Builds a table of factories, in which an entry creates its window on demand from a shared bench
 * holding a document, a lock and two label objects. A caller makes the bench first, walks the
 * vector and calls `open`, and then owns a window that has not been shown yet. Several factories
 * pass parts of the bench to the window by reference, so the bench should outlive the windows
 * opened on it. Its constructor also resets the program defaults, which other code in the same
 * process shares.
 */
#pragma once

// Every window of the designer, opened the way a user meets it on an empty label: the start,
// options, new-label, page and password dialogs, the variable and data-source dialogs, the
// property dialogs of each object kind, the print and printer dialogs, and the main window
// with a label open. Tests walk them for what they show.

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "app/PrintOnlyLock.h"
#include "app/ui/FlashForm.h"
#include "app/ui/FormMain.h"
#include "app/ui/FormMainfirst.h"
#include "app/ui/FormNew.h"
#include "app/ui/FormPage.h"
#include "app/ui/FormXuanxiang.h"
#include "app/ui/OnlyPrintPasswordDialog.h"
#include "barcode/OABarCode.h"
#include "base/Paths.h"
#include "data/VariableKind.h"
#include "data/ui/VariableForms.h"
#include "database/ui/DataLinkDialog.h"
#include "database/ui/FormDataSource.h"
#include "database/ui/ShowDatabaseForm.h"
#include "document/BarcodeProperties.h"
#include "document/PrinterChoice.h"
#include "document/LabelDocument.h"
#include "document/ProgramDefaults.h"
#include "document/TextProperties.h"
#include "document/ui/BarcodePropForm.h"
#include "document/ui/TextPropForm.h"
#include "objects/OAText.h"
#include "objects/ui/ImagePropForm.h"
#include "objects/ui/ShapePropForm.h"
#include "printing/ui/FormDriver.h"
#include "printing/ui/FormPrint.h"
#include "printing/ui/FormPrinterSet.h"
#include "printing/ports/UsbProbe.h"
#include "printing/ui/FormQueueProperties.h"

namespace stikora::test {

// What the windows are opened on: an empty label with one variable of each listed kind, a
// text and a barcode, a lock file in a folder of its own, and a prompt nobody answers.
class TDialogBench {
 public:
  // Members are initialised in declaration order, so folder_ exists before lock_ needs its two
  // paths; declaring it below lock_ would call filePath on an object not yet constructed. filePath
  // merely joins names and creates no file.
  TDialogBench() : lock_(folder_.filePath(QStringLiteral("pw.dat")), folder_.filePath(QStringLiteral("Label.dat"))) {
    // The reset precedes NewFromDefaults so that the label does not start from defaults an earlier
    // test in this process has changed.
    ProgramDefaults() = TProgramDefaults();
    doc_.NewFromDefaults(QStringLiteral("Label1"));
    // Relies on the kinds from vkDate to vkFormula being consecutive integers. The date, time,
    // counter and formula entries below read element [0] of their tables, so dropping a kind here
    // would make them index an empty table.
    for (int kind = vkDate; kind <= vkFormula; ++kind) doc_.Variables().AddVariable(kind);
    // The unique_ptr hands the object to the document, and the returned pointer is kept as a plain
    // borrowed one. The static_cast checks nothing: it holds because AddObject gives back the
    // object just passed in.
    text_ = static_cast<TOAText*>(doc_.AddObject(std::make_unique<TOAText>(&doc_.Objects())));
    barcode_ = static_cast<TOABarCode*>(doc_.AddObject(std::make_unique<TOABarCode>(&doc_.Objects())));
  }

  TLabelDocument& Document() { return doc_; }
  TPrintOnlyLock& Lock() { return lock_; }
  TOAText& Text() { return *text_; }
  TOABarCode& Barcode() { return *barcode_; }
  const TVariableTables& Tables() const { return doc_.Variables(); }

 private:
  // Declared first, so destroyed last: the directory is removed after lock_ and doc_ are gone.
  QTemporaryDir folder_;
  TLabelDocument doc_{nullptr, nullptr, nullptr};
  TPrintOnlyLock lock_;
  // Borrowed from doc_; removing the object from the document would leave this pointer and the
  // Text() reference dangling.
  TOAText* text_ = nullptr;
  TOABarCode* barcode_ = nullptr;
};

// Entries may share a help topic, as both line dialogs do; the help page test then merges their
// texts. An entry without a page needs an empty string, not a null pointer, because that test
// dereferences helpTopic.
struct TDialogEntry {
  const char* name;
  const char* helpTopic;  // the page its F1 opens; empty for none
  std::function<std::unique_ptr<QWidget>(TDialogBench&)> open;
};

// The closures take `page` and `choice` by copy, since these locals are gone by the time a caller
// runs `open`.
inline std::vector<TDialogEntry> EveryDialog() {
  auto page = [] { return TProgramDefaults::DefaultPage(); };
  auto choice = [](int model) {
    TPrinterChoice c;
    c.Model = model;
    c.Setting.ApplyDefaults();
    c.Header = THeaderBlock::Initial();
    return c;
  };
  using W = std::unique_ptr<QWidget>;
  // The braces form an initializer_list whose entries are copied into the vector, so whatever a
  // closure captures must be copyable, as std::function requires too.
  return {
      {"splash", "", [](TDialogBench&) -> W { return std::make_unique<TFlashForm>(); }},
      {"start dialog", "Firstmain.htm",
       [](TDialogBench&) -> W { return std::make_unique<TMainfirst>(QStringList{}, TMainfirst::chNew); }},
      {"options", "gongju.htm", [](TDialogBench&) -> W { return std::make_unique<TFormxuanxiang>(); }},
      {"new label", "xinjianbiaoqian.htm",
       [page](TDialogBench&) -> W {
         return std::make_unique<TNewForm>(page(), false, Paths::DataFile(QStringLiteral("Samples")));
       }},
      {"page setup", "yemianshezhi.htm",
       [page](TDialogBench&) -> W { return std::make_unique<TPageForm>(page(), false, QSize(800, 600), 600, 50); }},
      {"print-only password", "mima.htm",
       [](TDialogBench& b) -> W { return std::make_unique<TOnlyPrintPasswordDialog>(b.Lock(), nullptr); }},
      {"date", "riqi.htm", [](TDialogBench& b) -> W { return std::make_unique<TDateForm>(b.Tables(), b.Tables().Dates[0]); }},
      {"time", "shijian.htm", [](TDialogBench& b) -> W { return std::make_unique<TTimeForm>(b.Tables(), b.Tables().Times[0]); }},
      {"counter", "jishuqi.htm",
       [](TDialogBench& b) -> W { return std::make_unique<TCounterForm>(b.Tables(), b.Tables().Counters[0]); }},
      {"formula", "gongshi.htm",
       [](TDialogBench& b) -> W { return std::make_unique<TFormulaForm>(b.Tables(), b.Tables().Formulas[0]); }},
      {"database field", "shujuku.htm",
       [](TDialogBench& b) -> W {
         // Made on the spot, unlike the four variable dialogs above, which open on an entry of the
         // bench's tables.
         TDatabaseFieldVar field;
         field.FieldName = QStringLiteral("Name");
         return std::make_unique<TDataPropertyForm>(b.Tables(), field);
       }},
      {"data source", "", [](TDialogBench&) -> W { return std::make_unique<TFormDataSource>(QByteArray(), nullptr); }},
      {"data link", "", [](TDialogBench&) -> W { return std::make_unique<TDataLinkDialog>(); }},
      {"records", "", [](TDialogBench& b) -> W { return std::make_unique<TShowDatabaseForm>(b.Document().DataSource()); }},
      {"horizontal/vertical line", "xiugaixiantiaoshuxing.htm",
       [](TDialogBench&) -> W { return std::make_unique<THVLinePropForm>(); }},
      {"sloped line", "xiugaixiantiaoshuxing.htm", [](TDialogBench&) -> W { return std::make_unique<TLinePropForm>(); }},
      {"rectangle", "xiugaijuxingshuxing.htm", [](TDialogBench&) -> W { return std::make_unique<TRectanglePropForm>(); }},
      {"ellipse", "xiugaituoyuanshuxing.htm", [](TDialogBench&) -> W { return std::make_unique<TEllipsePropForm>(); }},
      {"image", "xiugaituxiangshuxing.htm", [](TDialogBench&) -> W { return std::make_unique<TImagePropForm>(); }},
      {"text", "xiuwenbenshuxing2.htm",
       [](TDialogBench& b) -> W {
         return std::make_unique<TTextPropForm>(b.Document(), TextValuesOf(b.Text(), b.Document()));
       }},
      {"barcode", "xiugaitiaomaduixiang2.htm",
       [](TDialogBench& b) -> W {
         return std::make_unique<TBarcodePropForm>(b.Document(), BarcodeValuesOf(b.Barcode()), 203);
       }},
      {"print", "", [](TDialogBench&) -> W { return std::make_unique<TFormPrint>(true, true, QStringList{"Name"}); }},
      {"printer settings", "",
       [choice](TDialogBench&) -> W {
         TFormPrinterSet::TServices services;
         // Replaces the USB probe with one that finds nothing, so the dialog does not depend on
         // the printers plugged into the test machine.
         services.ProbeUsb = [] { return TUsbPrinters{}; };
         auto dialog = std::make_unique<TFormPrinterSet>(nullptr, nullptr, services);
         // choice(12) yields model 12 with default settings and the initial header block, set
         // before the caller shows the window.
         dialog->SetChoice(choice(12));
         return dialog;
       }},
      {"port conversion", "",
       [](TDialogBench&) -> W { return std::make_unique<TFormDriver>(nullptr, [] { return QStringList{"usb://KRN"}; }); }},
      {"queue properties", "",
       [](TDialogBench&) -> W {
         return std::make_unique<TFormQueueProperties>(QStringLiteral("KRN-Transfer"), TQueueOptions{{"copies", "1"}}, true);
       }},
  };
}

}  // namespace stikora::test
