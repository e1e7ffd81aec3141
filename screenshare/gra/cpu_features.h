// Processor features that choose the pixel kernels.
#pragma once

#include <cstdint>

namespace NSGRA {

enum CpuFeature : unsigned {
  kCpuDetected = 1,  // set by every detection
  kCpuMMX = 2,
  kCpuSSE2 = 4,
  kCpuSSE3 = 8,
  kCpuSSSE3 = 16,
  kCpuSSE41 = 32,
  kCpuSSE42 = 64,
  kCpuAVX = 128,  // with the operating system saving the AVX state
  kCpuAVX2 = 256,
};

// The bits of `wanted` that this processor has. Detects once, then caches.
unsigned GetCpuFeatures(unsigned wanted);

struct CpuidRegs {
  uint32_t eax, ebx, ecx, edx;
};

// How detection reaches the processor; tests give it a fake one.
struct CpuProbe {
  CpuidRegs (*cpuid)(uint32_t leaf, uint32_t subleaf);
  uint64_t (*xgetbv)(uint32_t index);
};

// The full feature mask as the probe reports it (always has kCpuDetected).
unsigned DetectCpuFeatures(const CpuProbe& probe);

}  // namespace NSGRA
