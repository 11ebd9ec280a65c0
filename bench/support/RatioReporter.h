#pragma once

// The console report, then a table of speed ratios: a benchmark named "Ours/X" is compared with
// "Theirs/X" as the CPU time of Theirs divided by ours (above 1: ours is faster). Each side's
// time is its fastest repetition and, beside it, its median, so that the load of other programs
// on a shared machine, which only ever adds time, disturbs the ratio as little as possible.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace stikora::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::string ours, std::string theirs) : ours_(std::move(ours)), theirs_(std::move(theirs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      times_[name.substr(slash + 1)][name.substr(0, slash)].push_back(run.GetAdjustedCPUTime());
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nCPU ns per symbol, fastest repetition; ratio = %s / %s (median: of the medians)\n", theirs_.c_str(), ours_.c_str());
    std::printf("%-14s %12s %12s %8s %8s\n", "symbol", ours_.c_str(), theirs_.c_str(), "ratio", "median");
    for (auto& [symbol, sides] : times_) {
      std::vector<double>& a = sides[ours_];
      std::vector<double>& b = sides[theirs_];
      if (a.empty()) continue;
      if (b.empty()) {
        std::printf("%-14s %12.0f %12s %8s %8s\n", symbol.c_str(), Fastest(a), "-", "-", "-");
        continue;
      }
      std::printf("%-14s %12.0f %12.0f %7.2fx %7.2fx\n", symbol.c_str(), Fastest(a), Fastest(b),
                  Fastest(b) / Fastest(a), Median(b) / Median(a));
    }
  }

 private:
  static double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

  std::string ours_, theirs_;
  std::map<std::string, std::map<std::string, std::vector<double>>> times_;
};

}  // namespace stikora::bench
