#pragma once
// Requests to the spooler about one queue. Call these inside RunQuietly.
#include <cups/cups.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QueueOptions.h"

namespace stikora::cups {

struct IppDelete {
  void operator()(ipp_t* p) const { ippDelete(p); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// A name that can stand for a queue: 1 to 127 printable characters other than space, '/', '\\',
// '#', '?', quotes. Other names are never sent to the server.
bool IsQueueName(const char* name);

// The queue's IPP URI on the server the client is set to.
std::string QueueUri(const std::string& queue);

// Get-Printer-Attributes for `attributes`; null when the server cannot be reached or has no such
// queue.
IppMessage FetchQueue(const std::string& queue, const std::vector<std::string>& attributes);

// An attribute's value in the text form of an option ("4", "300dpi", "iso_a4_210x297mm");
// several values are joined by commas.
std::string OptionText(ipp_attribute_t* attribute);

// The attribute names of the defaults of `names` (a null-terminated list of option names).
std::vector<std::string> DefaultAttributes(const char* const* names);

// The "<name>-default" attributes of a Get-Printer-Attributes answer as options, for `names`
// (a null-terminated list), with the user's own option file laid over them.
Options QueueDefaults(const std::string& queue, ipp_t* answer, const char* const* names);

// CUPS-Add-Modify-Printer for `queue` with the request `fill` completes. Returns the IPP status.
ipp_status_t ModifyQueue(const std::string& queue, const std::function<void(ipp_t*)>& fill);

// Adds "<name>-default" printer attributes of the right IPP types for `options`.
void AddDefaultAttributes(ipp_t* request, const Options& options);

// True for the statuses with which the server refuses a change to this user.
bool IsRefusal(ipp_status_t status);

// Makes `options` the queue's defaults: on the server, or, where the server refuses, in the
// user's own option file. Options the user's file overrides are updated there too, so that the
// user sees what was written. False when neither could be written.
bool StoreQueueDefaults(const std::string& queue, const Options& options);

// Makes `queue` the user's own default destination (the option file's default).
bool StoreUserDefaultQueue(const std::string& queue);

}  // namespace stikora::cups
