/*
 * Decides whether a label can go to the printer at all and tells the user why not. CheckPrintable
 * turns the page layout and the object count into a refusal, and TellRefusal turns that refusal
 * into a message. The graphics setting is read from the settings file on each call.
 */
#include "printing/PrintStart.h"

#include <QSettings>

#include "base/Messages.h"
#include "base/Paths.h"
#include "base/UserPrompt.h"
#include "document/LabelDocument.h"
#include "document/PageSetup.h"

namespace stikora {

bool PageFits(const TPageSetup& page) {
  // Widened before multiplying so that large settings cannot overflow int. There is one gap fewer
  // than columns: 3 columns of 300 with gaps of 20 need 900 + 40 = 940, which just fits paper 1000
  // wide with margins of 30.
  const long long across = static_cast<long long>(page.Columns) * page.LabelWidth +
                           static_cast<long long>(std::max(page.Columns - 1, 0)) * page.ColumnGap;
  const long long down = static_cast<long long>(page.Rows) * page.LabelHeight +
                         static_cast<long long>(std::max(page.Rows - 1, 0)) * page.RowGap;
  const long long width = static_cast<long long>(page.PaperWidth) - page.LeftMargin - page.RightMargin;
  const long long height = static_cast<long long>(page.PaperHeight) - page.TopMargin - page.BottomMargin;
  return across <= width && down <= height;
}

TPrintRefusal CheckPrintable(const TLabelDocument& document) {
  // Page size is tested first, so an empty label on a page that does not fit reports the page.
  if (!PageFits(document.PageSetup())) return TPrintRefusal::PageDoesNotFit;
  if (document.Objects().Count() == 0) return TPrintRefusal::NoObjects;
  return TPrintRefusal::None;
}

void TellRefusal(TPrintRefusal refusal, TUserPrompt* prompt) {
  if (!prompt) return;
  const QString section = QStringLiteral("ChildFormInside");
  switch (refusal) {
    case TPrintRefusal::PageDoesNotFit:
      prompt->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")),
                   Msg(section, QStringLiteral("message5"), QStringLiteral("The labels do not fit on the paper.")));
      break;
    case TPrintRefusal::NoObjects:
      prompt->Tell(ErrorCaption(), Msg(section, QStringLiteral("message6"), QStringLiteral("The label is empty.")),
                   TUserPrompt::Icon::Error);
      break;
    case TPrintRefusal::None: break;
  }
}

bool SkipRepeatedGraphicsSetting() {
  const QSettings settings(Paths::RegistryFile(), QSettings::IniFormat);
  // The stored flag has the opposite sense, so without an entry repeated graphics are skipped.
  return !settings.value(QStringLiteral("Print/DownloadEveryLabel"), false).toBool();
}

}  // namespace stikora
