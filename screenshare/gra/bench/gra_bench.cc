// Our pixel kernels against libyuv's, tier by tier, on the same frames:
// median and p90 milliseconds per frame, the ratio ours / libyuv, and heap
// allocations per frame. "gra_bench smoke" runs a short pass (for CI) and
// fails only when our scaler allocates per frame; "gra_bench Scale" (or
// another operation's name) runs only that operation.
#include <libyuv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aligned_buffer.h"
#include "bench_timer.h"
#include "convert_kernels.h"
#include "cpu_features.h"
#include "scale.h"
#include "scale_test_access.h"

namespace {

using gra_bench::Measure;
using gra_bench::Timing;

struct Tier {
  const char* ours;
  const char* theirs;
  unsigned need;     // our feature bit
  int libyuvFlags;   // MaskCpuFlags argument
  NSGRA::BGRAToI420Fn toI420;
  NSGRA::BGRAToNV12Fn toNV12;
  NSGRA::I420ToBGRAFn toBgra;
  int scalePair;     // 0 portable, 1 SSE2, 2 SSSE3, 3 AVX2
};

const int kLibyuvSsse3 = libyuv::kCpuInitialized | libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2 |
                         libyuv::kCpuHasSSSE3;

// The portable tier is measured against a libyuv built for plain i686 (its C
// rows compiled for the same instruction set as ours); the vector tiers against
// a libyuv built with its x86 rows.
const Tier kTiers[] = {
#ifdef GRA_BENCH_PORTABLE
    {"portable", "C", 0, 1, NSGRA::BGRAToI420_Portable, NSGRA::BGRAToNV12_Portable,
     NSGRA::I420ToBGRA_Portable, 0},
#else
    {"SSE2", "SSSE3", NSGRA::kCpuSSE2, kLibyuvSsse3, NSGRA::BGRAToI420_SSE2,
     NSGRA::BGRAToNV12_SSE2, NSGRA::I420ToBGRA_SSE2, 1},
    {"SSSE3", "SSSE3", NSGRA::kCpuSSSE3, kLibyuvSsse3, NSGRA::BGRAToI420_SSSE3,
     NSGRA::BGRAToNV12_SSSE3, NSGRA::I420ToBGRA_SSSE3, 2},
    {"AVX2", "all", NSGRA::kCpuAVX2, -1, NSGRA::BGRAToI420_AVX2, NSGRA::BGRAToNV12_AVX2,
     NSGRA::I420ToBGRA_AVX2, 3},
#endif
};

struct Size {
  int w, h;
};
const Size kSources[] = {{1920, 1080}, {2560, 1440}, {1024, 768}, {1366, 768}};
const Size kTarget = {1280, 720};

// A frame with gradients and some noise; its content does not change the cost.
std::vector<uint8_t> MakeFrame(int w, int h) {
  std::vector<uint8_t> f(static_cast<size_t>(4) * w * h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      uint8_t* p = &f[4 * (static_cast<size_t>(y) * w + x)];
      p[0] = static_cast<uint8_t>(x + (seed >> 28));
      p[1] = static_cast<uint8_t>(y + (seed >> 24));
      p[2] = static_cast<uint8_t>(x + y);
      p[3] = 255;
    }
  }
  return f;
}

struct I420Frame {
  int w, h, cw, ch;
  std::vector<uint8_t> y, u, v, uv;
  I420Frame(int width, int height)
      : w(width), h(height), cw((width + 1) / 2), ch((height + 1) / 2),
        y(static_cast<size_t>(w) * h), u(static_cast<size_t>(cw) * ch), v(u.size()), uv(2 * u.size()) {}
};

int g_failures = 0;
const wchar_t* g_only = nullptr;  // one operation, or all

bool Wanted(const wchar_t* operation) { return !g_only || std::wcscmp(g_only, operation) == 0; }

// The allocation column means something only if the counters see both
// allocators our code and libyuv's use.
bool AllocationsAreCounted() {
  void* (*volatile allocate)(size_t) = std::malloc;
  const long before = gra_bench::Allocations();
  void* p = allocate(16);
  uint8_t* aligned = NSGRA::AlignedAlloc(nullptr, 16);
  const long counted = gra_bench::Allocations() - before;
  NSGRA::AlignedFree(aligned);
  std::free(p);
  return counted == 2;
}

void PrintRow(const char* op, const Size& size, const Tier& tier, const Timing& ours,
              const Timing& theirs) {
  std::printf("%-11s %4dx%-4d %-8s %8.3f %8.3f | %-5s %8.3f %8.3f | %5.2f | %4.1f %4.1f\n", op,
              size.w, size.h, tier.ours, ours.medianMs, ours.p90Ms, tier.theirs, theirs.medianMs,
              theirs.p90Ms, ours.medianMs / theirs.medianMs, ours.allocationsPerFrame,
              theirs.allocationsPerFrame);
  std::fflush(stdout);
}

std::unique_ptr<NSGRA::CScale> ScalerFor(const Tier& tier, const Size& src) {
  std::unique_ptr<NSGRA::CScale> s(new NSGRA::CScale());
  s->EnableSSE2(tier.scalePair == 1);
  s->EnableSSSE3(tier.scalePair == 2);
  s->EnableAVX2(tier.scalePair == 3);
  s->SetDstSize(kTarget.w, kTarget.h, 0);
  s->SetSrcSizeCrop(src.w, src.h, 0, 0, 0, 0);
  s->SetFillColor(0);
  s->Prepare();
  return s;
}

void BenchSize(const Size& size, int frames) {
  const std::vector<uint8_t> bgra = MakeFrame(size.w, size.h);
  const int stride = 4 * size.w;
  I420Frame yuv(size.w, size.h);
  std::vector<uint8_t> back(bgra.size());
  std::vector<uint8_t> scaled(static_cast<size_t>(4) * kTarget.w * kTarget.h);
  libyuv::ARGBToI420(bgra.data(), stride, yuv.y.data(), yuv.w, yuv.u.data(), yuv.cw,
                     yuv.v.data(), yuv.cw, size.w, size.h);

  for (const Tier& tier : kTiers) {
    if (tier.need && !NSGRA::GetCpuFeatures(tier.need)) continue;
    auto theirs = [&](const std::function<void()>& f) {
      libyuv::MaskCpuFlags(tier.libyuvFlags);
      const Timing t = Measure(frames, f);
      libyuv::MaskCpuFlags(-1);
      return t;
    };

    if (Wanted(L"BGRAToI420")) PrintRow("BGRAToI420", size, tier, Measure(frames, [&] {
      tier.toI420(bgra.data(), stride, yuv.y.data(), yuv.w, yuv.u.data(), yuv.cw, yuv.v.data(),
                  yuv.cw, size.w, size.h);
    }), theirs([&] {
      libyuv::ARGBToI420(bgra.data(), stride, yuv.y.data(), yuv.w, yuv.u.data(), yuv.cw,
                         yuv.v.data(), yuv.cw, size.w, size.h);
    }));

    if (Wanted(L"BGRAToNV12")) PrintRow("BGRAToNV12", size, tier, Measure(frames, [&] {
      tier.toNV12(bgra.data(), stride, yuv.y.data(), yuv.w, yuv.uv.data(), 2 * yuv.cw, size.w,
                  size.h);
    }), theirs([&] {
      libyuv::ARGBToNV12(bgra.data(), stride, yuv.y.data(), yuv.w, yuv.uv.data(), 2 * yuv.cw,
                         size.w, size.h);
    }));

    if (Wanted(L"I420ToBGRA")) PrintRow("I420ToBGRA", size, tier, Measure(frames, [&] {
      tier.toBgra(yuv.y.data(), yuv.w, yuv.u.data(), yuv.cw, yuv.v.data(), yuv.cw, back.data(),
                  stride, size.w, size.h);
    }), theirs([&] {
      libyuv::I420ToARGB(yuv.y.data(), yuv.w, yuv.u.data(), yuv.cw, yuv.v.data(), yuv.cw,
                         back.data(), stride, size.w, size.h);
    }));

    if (!Wanted(L"Scale")) continue;
    // Same crop (the whole frame) into the same letterbox rectangle.
    std::unique_ptr<NSGRA::CScale> scaler = ScalerFor(tier, size);
    const NSGRA::ScaleLayout l = NSGRA::ScaleTestAccess::Layout(*scaler);
    const Timing ours = Measure(frames, [&] { scaler->Scale(bgra.data()); });
    if (ours.allocationsPerFrame != 0) ++g_failures;
    uint8_t* rect = scaled.data() + 4 * (l.imageY * kTarget.w + l.imageX);
    PrintRow("Scale", size, tier, ours, theirs([&] {
      libyuv::ARGBScale(bgra.data(), stride, size.w, size.h, rect, 4 * kTarget.w, l.scaledWidth,
                        l.scaledHeight, libyuv::kFilterBilinear);
    }));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool smoke = argc > 1 && std::wcscmp(argv[1], L"smoke") == 0;
  if (argc > (smoke ? 2 : 1)) g_only = argv[argc - 1];
  const int frames = smoke ? 3 : 60;
  if (!AllocationsAreCounted()) {
    std::printf("heap allocations are not counted\n");
    return 1;
  }
  std::printf("%-11s %-9s %-8s %8s %8s | %-5s %8s %8s | %5s | allocs/frame\n", "operation", "size",
              "ours", "median", "p90", "libyuv", "median", "p90", "ratio");
  for (const Size& size : kSources) {
    BenchSize(size, frames);
    if (smoke) break;
  }
  if (g_failures) std::printf("our scaler allocated while scaling\n");
  return g_failures ? 1 : 0;
}
