// libFuzzer target: reads arbitrary bytes as a label file, then saves what was read and reads
// that again. Any crash, sanitizer report or hang is a finding.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "document/LabelDocument.h"
#include "labelfile/LabelFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("STIKORA_SCREEN_PPI", "96", 0);
  // Kept for the whole process: Qt must outlive every document, also at exit.
  static QGuiApplication* app = new QGuiApplication(*argc, *argv);
  (void)app;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  stikora::TLabelDocument document(nullptr, nullptr, nullptr);
  const stikora::TLoadResult result = stikora::LoadFromBytes(document, bytes, QStringLiteral("fuzz.zkf"));
  if (result.status == stikora::TLoadStatus::Loaded) {
    // What was read must save and read back.
    const QByteArray saved = stikora::LabelFileBytes(document);
    stikora::TLabelDocument again(nullptr, nullptr, nullptr);
    if (stikora::LoadFromBytes(again, saved, QStringLiteral("again.zkf")).status != stikora::TLoadStatus::Loaded)
      std::abort();
  }
  return 0;
}
