#include "cpu_features.h"

#include <cpuid.h>

#include <atomic>

namespace NSGRA {
namespace {

CpuidRegs HardwareCpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidRegs r{};
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

// Only called when CPUID reports OSXSAVE.
uint64_t HardwareXgetbv(uint32_t index) {
  uint32_t lo = 0, hi = 0;
  __asm__ __volatile__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(index));
  return (static_cast<uint64_t>(hi) << 32) | lo;
}

bool Bit(uint32_t value, int bit) { return (value >> bit) & 1u; }

std::atomic<unsigned> g_features{0};

}  // namespace

unsigned DetectCpuFeatures(const CpuProbe& probe) {
  unsigned mask = kCpuDetected;
  const uint32_t highest = probe.cpuid(0, 0).eax;
  if (highest < 1) return mask;

  const CpuidRegs l1 = probe.cpuid(1, 0);
  if (Bit(l1.edx, 23)) mask |= kCpuMMX;
  if (Bit(l1.edx, 26)) mask |= kCpuSSE2;
  if (Bit(l1.ecx, 0)) mask |= kCpuSSE3;
  if (Bit(l1.ecx, 9)) mask |= kCpuSSSE3;
  if (Bit(l1.ecx, 19)) mask |= kCpuSSE41;
  if (Bit(l1.ecx, 20)) mask |= kCpuSSE42;

  // AVX needs the processor (bit 28), XSAVE enabled by the OS (bit 27) and
  // the OS saving both the SSE and the AVX register state.
  if (!Bit(l1.ecx, 28) || !Bit(l1.ecx, 27)) return mask;
  if (highest < 13) return mask;
  const CpuidRegs l13 = probe.cpuid(13, 0);
  if ((l13.eax & 6u) == 0) return mask;
  if ((probe.xgetbv(0) & 6u) != 6u) return mask;
  mask |= kCpuAVX;

  // AVX2 only on top of a usable AVX state.
  if (highest >= 7 && Bit(probe.cpuid(7, 0).ebx, 5)) mask |= kCpuAVX2;
  return mask;
}

unsigned GetCpuFeatures(unsigned wanted) {
  unsigned features = g_features.load(std::memory_order_acquire);
  if (features == 0) {
    features = DetectCpuFeatures(CpuProbe{HardwareCpuid, HardwareXgetbv});
    g_features.store(features, std::memory_order_release);
  }
  return features & wanted;
}

}  // namespace NSGRA
