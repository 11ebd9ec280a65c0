#pragma once
// The device-mode members that have a counterpart among a queue's default options, both ways.
#include <map>
#include <string>

#include "DeviceMode.h"
#include "PaperForm.h"

namespace stikora::cups {

// Default options of a queue by option name ("media", "copies", ...), as CUPS writes them.
using Options = std::map<std::string, std::string>;

// The option names that the device mode covers.
const char* const* DeviceModeOptionNames();

// Fills the public part from a queue's defaults. `forms` names the user sizes.
void FillDeviceMode(const std::string& queue, const Options& defaults, const PaperForms& forms,
                    uint16_t driverExtra, StikoraDeviceMode& dm);

// The options of the members that dmFields selects. False when a selected member holds a value
// that no option can express (an unknown paper code, a user size without width or length, ...);
// `out` then still holds the options of the other members.
bool OptionsOfDeviceMode(const StikoraDeviceMode& dm, const PaperForms& forms, Options& out);

}  // namespace stikora::cups
