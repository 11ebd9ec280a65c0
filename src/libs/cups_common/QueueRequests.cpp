#include "QueueRequests.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace stikora::cups {
namespace {

// IPP syntax of the "-default" attributes written; the rest go as names.
struct DefaultSyntax {
  const char* option;
  ipp_tag_t tag;
};
constexpr DefaultSyntax kSyntax[] = {
    {"media", IPP_TAG_KEYWORD},
    {"orientation-requested", IPP_TAG_ENUM},
    {"copies", IPP_TAG_INTEGER},
    {"printer-resolution", IPP_TAG_RESOLUTION},
    {"print-color-mode", IPP_TAG_KEYWORD},
    {"sides", IPP_TAG_KEYWORD},
    {"multiple-document-handling", IPP_TAG_KEYWORD},
    {"media-source", IPP_TAG_KEYWORD},
    {"media-type", IPP_TAG_KEYWORD},
    {"job-priority", IPP_TAG_INTEGER},
};

ipp_tag_t SyntaxOf(const std::string& option) {
  for (const DefaultSyntax& s : kSyntax)
    if (option == s.option) return s.tag;
  return IPP_TAG_TEXT;
}

void AddDefault(ipp_t* request, const std::string& option, const std::string& value) {
  const std::string name = option + "-default";
  switch (SyntaxOf(option)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
      ippAddInteger(request, IPP_TAG_PRINTER, SyntaxOf(option), name.c_str(), std::atoi(value.c_str()));
      break;
    case IPP_TAG_RESOLUTION: {
      int x = 0, y = 0;
      if (std::sscanf(value.c_str(), "%dx%ddpi", &x, &y) != 2) y = x = std::atoi(value.c_str());
      ippAddResolution(request, IPP_TAG_PRINTER, name.c_str(), IPP_RES_PER_INCH, x, y);
      break;
    }
    case IPP_TAG_KEYWORD:
      ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, name.c_str(), nullptr, value.c_str());
      break;
    default:
      ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, name.c_str(), nullptr, value.c_str());
  }
}

struct Dests {
  cups_dest_t* list = nullptr;
  int count = 0;
  Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
  ~Dests() { cupsFreeDests(count, list); }
  cups_dest_t* Find(const std::string& queue) const { return cupsGetDest(queue.c_str(), nullptr, count, list); }
  bool Save() const { return cupsSetDests2(CUPS_HTTP_DEFAULT, count, list) == 0; }
};

bool StoreUserDefaults(const std::string& queue, const Options& options) {
  Dests dests;
  cups_dest_t* dest = dests.Find(queue);
  if (!dest) return false;
  for (const auto& [name, value] : options)
    dest->num_options = cupsAddOption(name.c_str(), value.c_str(), dest->num_options, &dest->options);
  return dests.Save();
}

// Options of `wanted` that the user's option file sets otherwise.
Options UserOverrides(const std::string& queue, const Options& wanted) {
  Options differing;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
  if (!dest) return differing;
  for (const auto& [name, value] : wanted) {
    const char* seen = cupsGetOption(name.c_str(), dest->num_options, dest->options);
    if (seen && value != seen) differing[name] = value;
  }
  cupsFreeDests(1, dest);
  return differing;
}

}  // namespace

bool IsQueueName(const char* name) {
  if (!name) return false;
  const std::size_t n = std::strlen(name);
  if (n == 0 || n > 127) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c == 0x7f || std::strchr("/\\#?'\"", c)) return false;
  }
  return true;
}

std::string QueueUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   queue.c_str());
  return uri;
}

IppMessage FetchQueue(const std::string& queue, const std::vector<std::string>& attributes) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue).c_str());
  std::vector<const char*> names;
  for (const std::string& a : attributes) names.push_back(a.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(names.size()), nullptr, names.data());
  IppMessage answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) return nullptr;
  return answer;
}

std::string OptionText(ipp_attribute_t* attribute) {
  std::string text;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    if (i) text += ',';
    switch (ippGetValueTag(attribute)) {
      case IPP_TAG_INTEGER:
      case IPP_TAG_ENUM:
        text += std::to_string(ippGetInteger(attribute, i));
        break;
      case IPP_TAG_BOOLEAN:
        text += ippGetBoolean(attribute, i) ? "true" : "false";
        break;
      case IPP_TAG_RESOLUTION: {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attribute, i, &y, &units);
        const char* unit = units == IPP_RES_PER_CM ? "dpcm" : "dpi";
        text += (x == y ? std::to_string(x) : std::to_string(x) + "x" + std::to_string(y)) + unit;
        break;
      }
      default:
        if (const char* s = ippGetString(attribute, i, nullptr)) text += s;
    }
  }
  return text;
}

std::vector<std::string> DefaultAttributes(const char* const* names) {
  std::vector<std::string> attributes;
  for (const char* const* name = names; *name; ++name) attributes.push_back(std::string(*name) + "-default");
  return attributes;
}

Options QueueDefaults(const std::string& queue, ipp_t* answer, const char* const* names) {
  Options options;
  for (const char* const* name = names; *name; ++name) {
    const std::string attribute = std::string(*name) + "-default";
    // The first of repeated attributes is the queue's own setting, later ones its driver's.
    ipp_attribute_t* a = ippFindAttribute(answer, attribute.c_str(), IPP_TAG_ZERO);
    if (a && ippGetValueTag(a) != IPP_TAG_NOVALUE && ippGetValueTag(a) != IPP_TAG_NOTSETTABLE)
      options[*name] = OptionText(a);
  }
  if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr)) {
    for (const char* const* name = names; *name; ++name)
      if (const char* value = cupsGetOption(*name, dest->num_options, dest->options)) options[*name] = value;
    cupsFreeDests(1, dest);
  }
  return options;
}

ipp_status_t ModifyQueue(const std::string& queue, const std::function<void(ipp_t*)>& fill) {
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  fill(request);
  IppMessage answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
  return answer ? ippGetStatusCode(answer.get()) : cupsLastError();
}

void AddDefaultAttributes(ipp_t* request, const Options& options) {
  for (const auto& [name, value] : options) AddDefault(request, name, value);
}

bool IsRefusal(ipp_status_t status) {
  switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      return true;
    default:
      return false;
  }
}

bool StoreQueueDefaults(const std::string& queue, const Options& options) {
  if (options.empty()) return true;
  const ipp_status_t status = ModifyQueue(queue, [&](ipp_t* request) { AddDefaultAttributes(request, options); });
  if (IsRefusal(status)) return StoreUserDefaults(queue, options);
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) return false;
  const Options overridden = UserOverrides(queue, options);
  return overridden.empty() || StoreUserDefaults(queue, overridden);
}

bool StoreUserDefaultQueue(const std::string& queue) {
  Dests dests;
  cups_dest_t* dest = dests.Find(queue);
  if (!dest) return false;
  for (int i = 0; i < dests.count; ++i) dests.list[i].is_default = &dests.list[i] == dest;
  return dests.Save();
}

}  // namespace stikora::cups
