// The document messages about variables: add, refresh, delete, and the copies-field flag.
#include "data/VariableCommands.h"

#include "app/Messages.h"
#include "app/UserPrompt.h"
#include "data/BoundObjects.h"
#include "data/BoundValue.h"
#include "document/LabelDocument.h"

namespace stikora {
namespace {

bool gCopiesFieldDisabled = false;

// Tree and dialog positions 1–4 name dates, times, counters and formulas.
int KindOfPosition(int position) { return position >= 1 && position <= 4 ? position + 1 : 0; }

void TellDataTree(const TLabelDocument& doc) {
  if (doc.Shell()) doc.Shell()->DataTreeChanged();
}

bool AddVariable(TLabelDocument& doc, int wParam, int) {
  const int kind = KindOfPosition(wParam);
  if (kind == 0 || doc.Variables().AddVariable(kind) == 0) return false;
  TellDataTree(doc);
  doc.SetModified(true);
  doc.RefreshCommandStates();
  return true;
}

bool RefreshVariables(TLabelDocument& doc, int, int) {
  RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderNull);
  if (doc.View()) doc.View()->RepaintWorkspace();
  doc.SetModified(true);
  doc.RefreshCommandStates();
  return true;
}

bool DeleteVariable(TLabelDocument& doc, int index, int lParam) {
  const int kind = KindOfPosition(lParam);
  if (kind == 0 || index < 1 || index > doc.Variables().Count(kind)) return false;
  if (doc.Variables().IsVariableUsed(kind, index, BindingsOf(doc.ObjectPointers()))) {
    if (doc.Prompt())
      doc.Prompt()->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")),
                         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message4"),
                             QStringLiteral("This variable is in use and cannot be deleted!")));
    return true;
  }
  doc.Variables().RemoveVariable(kind, index);
  TellDataTree(doc);
  doc.SetModified(true);
  doc.RefreshCommandStates();
  return true;
}

const bool kRegistered = [] {
  TLabelDocument::RegisterCommand(dmAddVariable, AddVariable);
  TLabelDocument::RegisterCommand(dmRefreshVariables, RefreshVariables);
  TLabelDocument::RegisterCommand(dmDeleteVariable, DeleteVariable);
  TLabelDocument::RegisterCommand(dmRebuildDataTree, [](TLabelDocument& doc, int, int) {
    TellDataTree(doc);
    return true;
  });
  TLabelDocument::RegisterCommand(dmCopiesFieldDisabled, [](TLabelDocument&, int, int) {
    gCopiesFieldDisabled = true;
    return true;
  });
  TLabelDocument::RegisterCommand(dmCopiesFieldEnabled, [](TLabelDocument&, int, int) {
    gCopiesFieldDisabled = false;
    return true;
  });
  return true;
}();

}  // namespace

bool CopiesFieldDisabled() { return gCopiesFieldDisabled; }

}  // namespace stikora
