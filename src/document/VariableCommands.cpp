// The document's variable commands: add, refresh, delete, and the copies-field flag.
#include "document/VariableCommands.h"

#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "data/BoundObjects.h"
#include "document/LabelDocument.h"
#include "objects/BoundValue.h"

namespace stikora {
namespace {

bool gCopiesFieldDisabled = false;

// Tree and dialog positions 1–4 name dates, times, counters and formulas.
int KindOfPosition(int position) { return position >= 1 && position <= 4 ? position + 1 : 0; }

}  // namespace

void RebuildDataTree(const TLabelDocument& doc) {
  if (doc.Shell()) doc.Shell()->DataTreeChanged();
}

bool AddVariable(TLabelDocument& doc, int position) {
  const int kind = KindOfPosition(position);
  if (kind == 0 || doc.Variables().AddVariable(kind) == 0) return false;
  RebuildDataTree(doc);
  doc.SetModified(true);
  doc.RefreshCommandStates();
  return true;
}

void ShowVariableValues(TLabelDocument& doc) {
  RefreshBoundObjects(doc.ObjectPointers(), doc.Variables(), kPlaceholderNull);
  doc.Repaint();
  doc.RefreshCommandStates();
}

void RefreshVariables(TLabelDocument& doc) {
  doc.SetModified(true);
  ShowVariableValues(doc);
}

bool DeleteVariable(TLabelDocument& doc, int index, int position) {
  const int kind = KindOfPosition(position);
  if (kind == 0 || index < 1 || index > doc.Variables().Count(kind)) return false;
  if (doc.Variables().IsVariableUsed(kind, index, BindingsOf(doc.ObjectPointers()))) {
    if (doc.Prompt())
      doc.Prompt()->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("Information")),
                         Msg(QStringLiteral("ChildFormInside"), QStringLiteral("message4"),
                             QStringLiteral("This variable is in use and cannot be deleted!")));
    return true;
  }
  doc.Variables().RemoveVariable(kind, index);
  RebuildDataTree(doc);
  doc.SetModified(true);
  doc.RefreshCommandStates();
  return true;
}

void SetCopiesFieldDisabled(bool disabled) { gCopiesFieldDisabled = disabled; }

bool CopiesFieldDisabled() { return gCopiesFieldDisabled; }

}  // namespace stikora
