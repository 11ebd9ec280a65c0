#pragma once

namespace stikora {

class TLabelDocument;
class TUserPrompt;
struct TPageSetup;

// Why a document cannot be printed at all.
enum class TPrintRefusal { None, PageDoesNotFit, NoObjects };

// The labels with their gaps fit inside the paper's margins, across and down.
bool PageFits(const TPageSetup& page);
TPrintRefusal CheckPrintable(const TLabelDocument& document);
// The user's message for a refusal (nothing for None or without a prompt).
void TellRefusal(TPrintRefusal refusal, TUserPrompt* prompt);

// A repeated graphic is sent only once per job unless the setting "Print/DownloadEveryLabel"
// asks for every label's downloads.
bool SkipRepeatedGraphicsSetting();

}  // namespace stikora
