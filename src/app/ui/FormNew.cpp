/*
 * Lets the user describe a new label's page or pick a sample label, and keeps the result for the
 * caller. Moving through the sample list runs SampleChanged, which reads the page and draws the
 * picture from the file behind the row. Nothing reaches page_, samplePath_ or offlinePrint_ until
 * accept(), which decides by the open tab where the page comes from. An empty samplePath_
 * afterwards means a blank label.
 */
#include "app/ui/FormNew.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/PageFields.h"
#include "app/ui/PagePreview.h"
#include "base/ui/DialogParts.h"
#include "base/ui/Translate.h"
#include "document/LabelDocument.h"
#include "document/LabelPicture.h"
#include "labelfile/LabelFile.h"

namespace stikora {
namespace {

// Fine enough for the preview's size, which scales the picture down.
constexpr int kSamplePictureZoom = 200;

// The sample's objects as the designer shows them, with the values of its data source.
QImage SamplePicture(const QString& path) {
  TLabelDocument sample(nullptr, nullptr, nullptr);
  // A file that cannot be loaded gives a null image, not an error message.
  if (!LoadFromFile(sample, path).ok()) return {};
  sample.SetZoom(kSamplePictureZoom);
  return LabelScreenPicture(sample);
}

}  // namespace

TNewForm::TNewForm(const TPageSetup& page, bool offlinePrint, const QString& samplesDir, QWidget* parent)
    : QDialog(parent),
      fields_(new TPageFields(19.0)),
      pages_(Named(new QTabWidget(this), "PageControl1")),
      kxql_(Named(new QRadioButton(QStringLiteral("KXQL")), "rbKXQL")),
      kpl_(Named(new QRadioButton(QStringLiteral("KPL")), "rbKPL")),
      samples_(Named(new QListWidget, "ListBoxSamples")),
      samplePreview_(Named(new TPagePreview, "ImageSample")),
      sampleInfo_(Named(new QLabel, "lblSampleInformation")),
      samplesDir_(samplesDir),
      page_(page) {
  setObjectName(QStringLiteral("NewForm"));
  setWindowTitle(QStringLiteral("新建标签"));

  auto* labelPage = Named(new QWidget, "TabSheetLabel");
  auto* labelLayout = new QVBoxLayout(labelPage);
  labelLayout->addWidget(fields_);
  auto* commandType = Named(new QGroupBox(QStringLiteral("指令类型")), "GroupBoxCommandType");
  auto* typeLayout = new QHBoxLayout(commandType);
  typeLayout->addWidget(kxql_);
  typeLayout->addWidget(kpl_);
  labelLayout->addWidget(commandType);
  // Checked before the handler is connected, so this first setting does not trigger it.
  kpl_->setChecked(true);
  // Offline printing is a KPL feature; the choice itself is not kept.
  connect(kpl_, &QRadioButton::toggled, this, [this](bool kpl) {
    fields_->OfflinePrintButton()->setEnabled(kpl);
    // Going to KXQL also moves the print style back to the printer command, since the disabled
    // offline button could otherwise stay checked.
    if (!kpl) fields_->PrinterCommand()->setChecked(true);
  });
  fields_->Load(page);
  fields_->SetOfflinePrint(offlinePrint);

  auto* samplePage = Named(new QWidget, "TabSheetSample");
  auto* sampleLayout = new QHBoxLayout(samplePage);
  sampleLayout->addWidget(samples_, 1);
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(samplePreview_, 1);
  pictureColumn->addWidget(sampleInfo_);
  sampleLayout->addLayout(pictureColumn, 2);
  const QFileInfoList files =
      QDir(samplesDir).entryInfoList({QStringLiteral("*.zkf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // Only the last extension is dropped, so "a.b.zkf" is listed as "a.b". PathOf adds ".zkf" again,
  // which makes the item's text part of the path: it must not be altered or translated.
  for (const QFileInfo& file : files) samples_->addItem(file.completeBaseName());
  // Connected before the first row is selected, because the signal from setCurrentRow(0) is what
  // fills the preview. With no samples the handler does not run here.
  connect(samples_, &QListWidget::currentRowChanged, this, [this] { SampleChanged(); });
  connect(samples_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  // The tab opens on the first sample, shown at once.
  if (samples_->count() > 0) samples_->setCurrentRow(0);

  pages_->addTab(labelPage, QStringLiteral("标签"));
  pages_->addTab(samplePage, QStringLiteral("样本"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(AddDialogButtons(this, QStringLiteral("xinjianbiaoqian.htm")));
  TranslateWhenActivated(this);
}

// Row -1, the list's value for no selection, gives an empty path, which both callers test for.
QString TNewForm::PathOf(int row) const {
  return row < 0 ? QString() : QDir(samplesDir_).filePath(samples_->item(row)->text() + QStringLiteral(".zkf"));
}

void TNewForm::SampleChanged() {
  TPageSetup page;
  const QString path = PathOf(samples_->currentRow());
  // A file of an unknown version shows an empty page.
  if (path.isEmpty() || !ReadPageSetup(path, page)) page = TPageSetup();
  samplePreview_->SetPage(page);
  samplePreview_->SetLabelPicture(path.isEmpty() ? QImage() : SamplePicture(path));
  sampleInfo_->setText(path.isEmpty() ? QString() : PageInfoText(page));
}

void TNewForm::accept() {
  // Taken from the fields on the first tab even when a sample is chosen.
  offlinePrint_ = fields_->OfflinePrint();
  // Index 1 is the sample tab, by the order of the addTab calls in the constructor; moving the
  // tabs means changing this test.
  if (pages_->currentIndex() == 1) {
    const QString path = PathOf(samples_->currentRow());
    // Returns without calling the base class, so the dialog stays open until a sample is selected.
    if (path.isEmpty()) return;
    TPageSetup page;
    if (!ReadPageSetup(path, page)) page = TPageSetup();
    page_ = page;
    samplePath_ = path;
  } else {
    page_ = fields_->Read(page_);
    // Clears the path a former accept may have left, since the caller tells a blank label from a
    // sample by it.
    samplePath_.clear();
  }
  QDialog::accept();
}

}  // namespace stikora
