// The benchmarks' console report, remembering each benchmark's time per iteration so that
// a program can print its ratios against a floor measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Times {
  double real = 0;  // per iteration, in the benchmark's unit
  double cpu = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }

  // Benchmark name -> its times; a benchmark that did not run is absent.
  std::map<std::string, Times> times;
};

}  // namespace bench
