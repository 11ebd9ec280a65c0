#pragma once
// A private CUPS server with the two queues the printer control tests use: "Raw", a raw queue,
// and "Label", a queue whose PPD lists page sizes (a 2 x 1 inch label by default, A4, Letter)
// and the resolutions 203 and 300 dpi.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CupsServer.h"
#include "Paperline.h"

namespace stikora::test {

inline constexpr const char* kRawQueue = "Raw";
inline constexpr const char* kLabelQueue = "Label";

inline TCupsOptions PaperlineQueues(bool refuseChanges = false) {
  TCupsOptions o;
  o.queues = {{kRawQueue}, {kLabelQueue, "socket://127.0.0.1:9", TestData("label-printer.ppd")}};
  o.refuseChanges = refuseChanges;
  return o;
}

// The whole record as GetPrinterDevmodeSize sizes it, with the public part at its start.
struct TRecord {
  std::vector<unsigned char> bytes;
  StikoraDeviceMode& Public() { return *reinterpret_cast<StikoraDeviceMode*>(bytes.data()); }
};

inline TRecord ReadRecord(const char* queue) {
  TRecord r;
  const int size = GetPrinterDevmodeSize(nullptr, queue);
  if (size <= 0) return r;
  r.bytes.assign(static_cast<std::size_t>(size), 0);
  if (GetPrinterDevmodeStruct(queue, r.bytes.data(), size) != 1) r.bytes.clear();
  return r;
}

inline std::string FormName(const char* queue) {
  char name[64] = {};
  return GetPaperFormName(queue, name) == 0 ? std::string(name) : std::string("<failed>");
}

class PaperlineTest : public ::testing::Test {
 protected:
  virtual bool RefuseChanges() const { return false; }
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(server_.Start(PaperlineQueues(RefuseChanges()), why)) << why;
  }
  // The queue's default as the server holds it.
  std::string ServerDefault(const char* queue, const std::string& option) const {
    return server_.Attribute(queue, option + "-default");
  }
  TCupsServer server_;
};

}  // namespace stikora::test
