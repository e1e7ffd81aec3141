#include "bench_timer.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "aligned_malloc_wrap.h"

// Every heap allocation of the program goes through these (linked with
// --wrap), so a frame's allocations can be counted. _aligned_malloc is called
// through its import pointer, so that pointer is what gets wrapped.
namespace {
volatile long g_allocations = 0;
}

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* p, size_t size);

void* __wrap_malloc(size_t size) {
  InterlockedIncrement(&g_allocations);
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  InterlockedIncrement(&g_allocations);
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, size_t size) {
  InterlockedIncrement(&g_allocations);
  return __real_realloc(p, size);
}
}

namespace {
void* CountingAlignedMalloc(size_t size, size_t alignment) {
  InterlockedIncrement(&g_allocations);
  return real_aligned_malloc(size, alignment);
}
}  // namespace
AlignedMallocFn wrapped_aligned_malloc = CountingAlignedMalloc;

namespace gra_bench {

long Allocations() { return g_allocations; }

Timing Measure(int frames, const std::function<void()>& frame) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frame();
  std::vector<double> ms;
  ms.reserve(frames);
  const long allocationsBefore = g_allocations;
  long allocationsOutside = 0;
  for (int i = 0; i < frames; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    frame();
    QueryPerformanceCounter(&end);
    const long before = g_allocations;
    ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart);
    allocationsOutside += g_allocations - before;  // the vector's own (none: reserved)
  }
  const long allocations = g_allocations - allocationsBefore - allocationsOutside;
  std::sort(ms.begin(), ms.end());
  Timing t;
  t.medianMs = ms[ms.size() / 2];
  t.p90Ms = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
  t.allocationsPerFrame = static_cast<double>(allocations) / frames;
  return t;
}

}  // namespace gra_bench
