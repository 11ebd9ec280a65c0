// Connects the label file to the document: saving goes through SaveToFile, and the load
// request reads the document's path.
#include "app/Messages.h"
#include "app/UserPrompt.h"
#include "document/DocumentMessages.h"
#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"

namespace stikora {
namespace {

bool LoadCommand(TLabelDocument& document, int, int) {
  const TLoadResult result = LoadFromFile(document, document.FilePath());
  if (!result.message.isEmpty() && document.Prompt())
    document.Prompt()->Tell(Msg(QStringLiteral("All"), QStringLiteral("tishi"), QStringLiteral("error")),
                            result.message, result.ok() ? TUserPrompt::Icon::Information : TUserPrompt::Icon::Warning);
  // An unknown kind of file or one that cannot be opened closes the window; a damaged one
  // stays open with what could be read.
  return result.status == TLoadStatus::Loaded || result.status == TLoadStatus::Damaged;
}

const bool registered = [] {
  TLabelDocument::SetFileWriter(
      [](const TLabelDocument& d, const QString& path, QString* error) { return SaveToFile(d, path, error); });
  TLabelDocument::RegisterCommand(dmLoadFromFile, LoadCommand);
  return true;
}();

}  // namespace
}  // namespace stikora
