#pragma once

namespace stikora {

class TLabelDocument;

// Runs the data source dialog on a document's settings block (on its result page when asked)
// and takes what the user confirmed; Cancel changes nothing.
void EditDataSource(TLabelDocument& document, bool resultPage = false);

}  // namespace stikora
