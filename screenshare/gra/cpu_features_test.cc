#include "cpu_features.h"

#include <gtest/gtest.h>

#include <set>

namespace NSGRA {
namespace {

// A processor as CPUID and XGETBV describe it; records what was asked.
struct FakeCpu {
  uint32_t highestLeaf = 13;
  uint32_t leaf1Ecx = 0, leaf1Edx = 0;
  uint32_t leaf7Ebx = 0;
  uint32_t leaf13Eax = 0;
  uint64_t xcr0 = 0;
  std::set<uint32_t> leavesRead;
  bool xgetbvRead = false;
};

FakeCpu* g_cpu = nullptr;

CpuidRegs FakeCpuid(uint32_t leaf, uint32_t) {
  g_cpu->leavesRead.insert(leaf);
  CpuidRegs r{};
  if (leaf == 0) r.eax = g_cpu->highestLeaf;
  if (leaf == 1) r.ecx = g_cpu->leaf1Ecx, r.edx = g_cpu->leaf1Edx;
  if (leaf == 7) r.ebx = g_cpu->leaf7Ebx;
  if (leaf == 13) r.eax = g_cpu->leaf13Eax;
  return r;
}

uint64_t FakeXgetbv(uint32_t) {
  g_cpu->xgetbvRead = true;
  return g_cpu->xcr0;
}

unsigned Detect(FakeCpu& cpu) {
  g_cpu = &cpu;
  return DetectCpuFeatures(CpuProbe{FakeCpuid, FakeXgetbv});
}

constexpr uint32_t kOsxsaveAndAvx = (1u << 27) | (1u << 28);

FakeCpu ModernCpu() {
  FakeCpu cpu;
  cpu.leaf1Edx = (1u << 23) | (1u << 26);
  cpu.leaf1Ecx = 1u | (1u << 9) | (1u << 19) | (1u << 20) | kOsxsaveAndAvx;
  cpu.leaf7Ebx = 1u << 5;
  cpu.leaf13Eax = 7;
  cpu.xcr0 = 7;
  return cpu;
}

TEST(CpuFeatures, EveryBitOfAModernProcessor) {
  FakeCpu cpu = ModernCpu();
  EXPECT_EQ(Detect(cpu), 1u | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256);
}

TEST(CpuFeatures, NoAvx2WithoutTheOperatingSystemSavingYmm) {
  FakeCpu cpu = ModernCpu();
  cpu.xcr0 = 3;  // SSE state only
  const unsigned mask = Detect(cpu);
  EXPECT_EQ(mask & (kCpuAVX | kCpuAVX2), 0u);
  EXPECT_EQ(mask & kCpuSSSE3, unsigned{kCpuSSSE3});
}

TEST(CpuFeatures, NoAvx2WhenLeaf13ReportsNoState) {
  FakeCpu cpu = ModernCpu();
  cpu.leaf13Eax = 1;
  EXPECT_EQ(Detect(cpu) & (kCpuAVX | kCpuAVX2), 0u);
  EXPECT_FALSE(cpu.xgetbvRead);
}

TEST(CpuFeatures, LeavesAboveTheHighestAreNotRead) {
  FakeCpu cpu = ModernCpu();
  cpu.highestLeaf = 11;
  EXPECT_EQ(Detect(cpu) & (kCpuAVX | kCpuAVX2), 0u);
  EXPECT_EQ(cpu.leavesRead.count(13), 0u);
  EXPECT_FALSE(cpu.xgetbvRead);

  FakeCpu old = ModernCpu();
  old.leaf1Ecx &= ~kOsxsaveAndAvx;
  old.highestLeaf = 5;
  EXPECT_EQ(Detect(old), 1u | 2 | 4 | 8 | 16 | 32 | 64);
  EXPECT_EQ(old.leavesRead, (std::set<uint32_t>{0, 1}));
}

TEST(CpuFeatures, XgetbvOnlyWithOsxsave) {
  FakeCpu cpu = ModernCpu();
  cpu.leaf1Ecx &= ~(1u << 27);
  EXPECT_EQ(Detect(cpu) & (kCpuAVX | kCpuAVX2), 0u);
  EXPECT_FALSE(cpu.xgetbvRead);
}

TEST(CpuFeatures, ThisProcessorAnswersOnlyWhatIsAsked) {
  const unsigned all = GetCpuFeatures(~0u);
  EXPECT_NE(all & kCpuDetected, 0u);
  EXPECT_NE(all & kCpuSSE2, 0u);
  EXPECT_EQ(GetCpuFeatures(kCpuSSE2 | kCpuAVX2), all & (kCpuSSE2 | kCpuAVX2));
  if (all & kCpuAVX2) {
    EXPECT_NE(all & kCpuAVX, 0u);
  }
}

}  // namespace
}  // namespace NSGRA
