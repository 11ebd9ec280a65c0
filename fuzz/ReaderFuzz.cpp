// libFuzzer target for one reader of outside input (STIKORA_FUZZ_READER, a name of
// FuzzInputs.cpp). Any crash, sanitizer report, hang or broken promise of the reader is a
// finding.
#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzInputs.h"

namespace {
const stikora::fuzz::TReader* gReader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("STIKORA_SCREEN_PPI", "96", 0);
  // Kept for the whole process: Qt must outlive every document, also at exit.
  static QGuiApplication* app = new QGuiApplication(*argc, *argv);
  (void)app;
  // The settings reader writes beside the file it reads; keep that out of the user's folder.
  static QTemporaryDir config;
  if (qEnvironmentVariableIsEmpty("STIKORA_CONFIG_DIR")) qputenv("STIKORA_CONFIG_DIR", config.path().toUtf8());
  gReader = stikora::fuzz::FindReader(QStringLiteral(STIKORA_FUZZ_READER));
  if (!gReader) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString broken = gReader->feed(input);
  if (!broken.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", STIKORA_FUZZ_READER, broken.toLocal8Bit().constData());
    std::abort();
  }
  return 0;
}
