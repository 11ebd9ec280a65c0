#pragma once
// Paper forms of a queue: its own media, and the sizes added under a name, which the queue keeps
// in an option of its own.
#include <cups/cups.h>

#include <string>

#include "PaperForm.h"

namespace stikora::paperline {

// The queue option that lists the added forms.
inline constexpr const char* kFormsOption = "paperline-forms";

// The server keeps an option value up to about 2000 bytes.
inline constexpr std::size_t kFormsOptionLimit = 2000;

// The sizes in a Get-Printer-Attributes answer's "media-supported", named as users see them.
cups::PaperForms QueueMediaForms(ipp_t* answer);

// The added forms in the option's text ("name:WIDTHxLENGTH,..."; names percent-encoded),
// skipping entries that do not parse.
cups::PaperForms ParseAddedForms(const std::string& text);

std::string FormatAddedForms(const cups::PaperForms& forms);

}  // namespace stikora::paperline
