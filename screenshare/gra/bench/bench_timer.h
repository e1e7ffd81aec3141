// Frame timing and allocation counting for the benchmark.
#pragma once

#include <functional>

namespace gra_bench {

struct Timing {
  double medianMs;
  double p90Ms;
  double allocationsPerFrame;
};

// Runs `frame` once to warm up, then `frames` times, timing each run and
// counting the heap allocations made while it runs.
// Heap allocations counted so far.
long Allocations();

Timing Measure(int frames, const std::function<void()>& frame);

}  // namespace gra_bench
