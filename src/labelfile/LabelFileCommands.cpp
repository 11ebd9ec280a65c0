// Connects the label file to the document: the load request reads the document's path, and
// saving goes through SaveToFile, keeping counters that prints elsewhere moved meanwhile.
#include "base/Messages.h"
#include "base/UserPrompt.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelCounters.h"
#include "labelfile/LabelFile.h"

namespace stikora {

bool LoadDocumentFile(TLabelDocument& document) {
  const TLoadResult result = LoadFromFile(document, document.FilePath());
  if (!result.message.isEmpty() && document.Prompt())
    document.Prompt()->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")),
                            result.message, result.ok() ? TUserPrompt::Icon::Information : TUserPrompt::Icon::Warning);
  return result.status == TLoadStatus::Loaded || result.status == TLoadStatus::Damaged;
}

void InstallLabelFileWriter() {
  TLabelDocument::SetFileWriter(
      [](TLabelDocument& d, const QString& path, QString* error) { return SaveKeepingCounters(d, path, error); });
}

}  // namespace stikora
