/*
 * Builds the workspace's popup menu. The selection and clipboard are examined once, while it is
 * built, and the entries then call the edit commands on the document, which has to outlive the
 * menu.
 */
#include "document/ui/WorkspacePopup.h"

#include <QMenu>

#include "base/Messages.h"
#include "document/ClipboardCommands.h"
#include "document/EditCommands.h"
#include "document/LabelDocument.h"

namespace stikora {
namespace {

struct TEntry {
  const char* name;
  const char* fallback;
};

// The name is both the object name and the key of the text, such as pmnuCopy.Caption.
QString Caption(const TEntry& e) {
  return Msg(QStringLiteral("ChildForm"), QLatin1String(e.name) + QStringLiteral(".Caption"), QString::fromUtf8(e.fallback));
}

}  // namespace

QMenu* BuildWorkspacePopup(TLabelDocument& doc, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  const int n = doc.SelectionCount();
  // The count is tested first, so front() is never called on an empty selection.
  const bool one = n == 1 && doc.Selection().front()->ObjStyle() != osInvertArea;
  // The handlers run after this function has returned, so they copy this pointer.
  TLabelDocument* d = &doc;
  auto add = [&](const TEntry& e, bool enabled, auto run) {
    QAction* a = menu->addAction(Caption(e));
    a->setObjectName(QLatin1String(e.name));
    a->setEnabled(enabled);
    QObject::connect(a, &QAction::triggered, menu, run);
    return a;
  };
  add({"pmnuPaste", "粘贴(&P)"}, ClipboardHasObjects(), [d] { PasteClipboard(*d); });
  add({"pmnuCopy", "复制(&C)"}, n > 0, [d] { CopySelection(*d); });
  add({"pmnuCut", "剪切(&T)"}, n > 0, [d] { CutSelection(*d); });
  add({"pmnuDele", "删除(&D)"}, n > 0, [d] { DeleteSelection(*d); });
  QAction* notPrint = add({"pmnuNotPrint", "不打印(&N)"}, n > 0, [] {});
  notPrint->setCheckable(true);
  // Ticked before toggled is connected; the other way round, opening the menu would already call
  // SetDoNotPrint.
  notPrint->setChecked(SelectionDoesNotPrint(doc));
  QObject::connect(notPrint, &QAction::toggled, menu, [d](bool on) { SetDoNotPrint(*d, on); });
  menu->addSeparator();
  add({"pmnuAttr", "属性(&P)..."}, one, [d] { EditProperties(*d); });
  return menu;
}

}  // namespace stikora
