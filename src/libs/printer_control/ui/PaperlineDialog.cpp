// The page settings dialog of the printer control library, a module loaded into Qt Widgets
// programs only.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QThread>
#include <QWidget>

#include <cstring>

#include "DialogBridge.h"

namespace stikora::paperline {
namespace {

// The dialog class has no Q_OBJECT, so its own tr() would look up texts under QDialog; the context
// is named here instead.
QString Tr(const char* text) { return QCoreApplication::translate("PaperlineDialog", text); }

// Marks the custom entry among item data that are otherwise indexes into the page's forms, so it
// must stay negative.
constexpr int kCustom = -1;

// Edits a page through widgets and leaves it untouched until Store is called. It keeps a reference
// to the page, so the page and its forms array must outlive the dialog.
class TPageDialog : public QDialog {
 public:
  TPageDialog(QWidget* owner, const DialogPage& page) : QDialog(owner), page_(page) {
    setObjectName(QStringLiteral("PaperlineDialog"));
    setWindowTitle(Tr("Page settings - %1").arg(QString::fromLocal8Bit(page.printerName)));
    auto* form = new QFormLayout(this);

    paper_ = AddBox<QComboBox>(form, "paperBox", Tr("Paper:"));
    for (int i = 0; i < page.formCount; ++i) {
      const DialogForm& f = page.forms[i];
      paper_->addItem(QStringLiteral("%1 (%2 x %3 mm)")
                          .arg(QString::fromLocal8Bit(f.name, static_cast<int>(strnlen(f.name, sizeof f.name))))
                          .arg(f.width / 10.0, 0, 'f', 1)
                          .arg(f.length / 10.0, 0, 'f', 1),
                      i);
    }
    // Added even when there are no forms, so the lookup of CurrentForm's result finds an entry.
    paper_->addItem(Tr("Custom size"), kCustom);
    width_ = AddSize(form, "widthBox", Tr("Width (mm):"), page.width);
    length_ = AddSize(form, "lengthBox", Tr("Length (mm):"), page.length);

    orientation_ = AddBox<QComboBox>(form, "orientationBox", Tr("Orientation:"));
    orientation_->addItem(Tr("Portrait"), 1);
    orientation_->addItem(Tr("Landscape"), 2);
    // Any value other than 2 shows as portrait, and Store then writes 1.
    orientation_->setCurrentIndex(page.orientation == 2 ? 1 : 0);

    copies_ = AddBox<QSpinBox>(form, "copiesBox", Tr("Copies:"));
    // The range goes first: a spin box starts with a maximum of 99 and would cut a larger count. A
    // page value below 1 shows as 1.
    copies_->setRange(1, 9999);
    copies_->setValue(page.copies);

    resolution_ = AddBox<QComboBox>(form, "resolutionBox", Tr("Resolution:"));
    for (int i = 0; i < page.resolutionCount; ++i)
      resolution_->addItem(Tr("%1 dpi").arg(page.resolutions[i]), page.resolutions[i]);
    const int current = resolution_->findData(page.resolution);
    // A resolution that is not in the list falls back to the first entry. With an empty list the
    // box is disabled and Store leaves the page's value alone.
    resolution_->setCurrentIndex(current >= 0 ? current : 0);
    resolution_->setEnabled(page.resolutionCount > 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Selected before the signal is connected, then shown by the direct call below. That call is
    // needed because choosing the index that is already current emits no signal.
    paper_->setCurrentIndex(paper_->findData(CurrentForm()));
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { ShowPaper(); });
    ShowPaper();
  }

  void Store(DialogPage& page) const {
    const int chosen = paper_->currentData().toInt();
    // Clearing the whole name leaves it empty for a custom size and, for a listed form, keeps the
    // last byte as the NUL.
    std::memset(page.formName, 0, sizeof page.formName);
    if (chosen == kCustom) {
      page.paperSize = 256;
    } else {
      const DialogForm& f = page.forms[chosen];
      page.paperSize = f.paperSize;
      std::memcpy(page.formName, f.name, sizeof page.formName - 1);
    }
    // Rounds rather than truncates, since a product such as 2100.9999 would lose a tenth. For a
    // listed form the boxes hold the sizes that ShowPaper put there.
    page.width = static_cast<int32_t>(qRound(width_->value() * 10));
    page.length = static_cast<int32_t>(qRound(length_->value() * 10));
    page.orientation = orientation_->currentData().toInt();
    page.copies = copies_->value();
    if (page.resolutionCount > 0) page.resolution = resolution_->currentData().toInt();
  }

 private:
  template <class Box>
  Box* AddBox(QFormLayout* form, const char* name, const QString& label) {
    // The dialog is the parent, so Qt deletes the box with it.
    auto* box = new Box(this);
    box->setObjectName(QLatin1String(name));
    form->addRow(label, box);
    return box;
  }

  QDoubleSpinBox* AddSize(QFormLayout* form, const char* name, const QString& label, int tenths) {
    auto* box = AddBox<QDoubleSpinBox>(form, name, label);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(0.1, 3276.7);  // the record keeps sizes as 16-bit tenths of a millimetre
    // Must follow setRange: the default maximum of 99.99 would cut 2100 tenths, shown as 210.0, to
    // less than half.
    box->setValue(tenths / 10.0);
    return box;
  }

  // The listed form the page shows: by paper code, or for a user size by name and size.
  int CurrentForm() const {
    for (int i = 0; i < page_.formCount; ++i) {
      const DialogForm& f = page_.forms[i];
      // For a form with a code of its own the page's width and length are not compared; the first
      // match wins, and ShowPaper then shows that form's size. A user size must agree in all
      // three, so a 1000 x 1500 page under another name shows as custom.
      if (f.paperSize != 256 ? f.paperSize == page_.paperSize
                             : page_.paperSize == 256 && f.width == page_.width && f.length == page_.length &&
                                   std::strncmp(f.name, page_.formName, sizeof f.name) == 0)
        return i;
    }
    return kCustom;
  }

  void ShowPaper() {
    const int chosen = paper_->currentData().toInt();
    const bool custom = chosen == kCustom;
    // Switching to custom leaves the last form's size in the boxes as the starting point for
    // editing.
    if (!custom) {
      width_->setValue(page_.forms[chosen].width / 10.0);
      length_->setValue(page_.forms[chosen].length / 10.0);
    }
    width_->setEnabled(custom);
    length_->setEnabled(custom);
  }

  const DialogPage& page_;
  QComboBox* paper_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* length_ = nullptr;
  QComboBox* orientation_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QComboBox* resolution_ = nullptr;
};

}  // namespace
}  // namespace stikora::paperline

extern "C" __attribute__((visibility("default"))) int PaperlineDialogRun(void* owner,
                                                                         stikora::paperline::DialogPage* page) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Widgets may be used only on the thread of a running QApplication; a program with just a
  // QCoreApplication fails the cast and gets 0.
  if (!app || !page || QThread::currentThread() != app->thread()) return 0;
  // The owner may be a window of another toolkit; the dialog then has no Qt parent.
  QWidget* parent = QWidget::find(static_cast<WId>(reinterpret_cast<quintptr>(owner)));
  stikora::paperline::TPageDialog dialog(parent, *page);
  // Cancelling or closing the window returns before Store, so the caller's page is unchanged.
  if (dialog.exec() != QDialog::Accepted) return 2;
  dialog.Store(*page);
  return 1;
}
