#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace stikora::bench {

// Runs the registered benchmarks inside a GUI application on the offscreen platform, which
// fonts and pictures need.
inline int RunWithGui(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace stikora::bench
