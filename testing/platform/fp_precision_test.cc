// x87 precision: every thread must compute in 53-bit double precision, as an
// MSVC build does, or geometry such as 1000 / (1000 / 480) rounds differently.
#include <windows.h>
#include <process.h>

#include <thread>

#include <gtest/gtest.h>

namespace {

struct Fit {
  int truncated;    // (int)(1000 / (1000 / 480)): 479 in double precision
  unsigned short control_word;
};

Fit Compute() {
  volatile double crop = 1000.0;
  volatile double dst = 480.0;
  double ratio = crop / dst;
  Fit fit;
  fit.truncated = static_cast<int>(crop / ratio);
  unsigned short cw = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  fit.control_word = cw;
  return fit;
}

constexpr unsigned short kPrecisionMask = 0x0300;
constexpr unsigned short kDouble53 = 0x0200;

unsigned __stdcall CrtThread(void* out) {
  *static_cast<Fit*>(out) = Compute();
  return 0;
}

DWORD WINAPI Win32Thread(void* out) {
  *static_cast<Fit*>(out) = Compute();
  return 0;
}

}  // namespace

TEST(FpPrecision, EveryKindOfThreadUses53Bits) {
  Fit main_fit = Compute();

  Fit std_fit{};
  std::thread([&] { std_fit = Compute(); }).join();

  Fit crt_fit{};
  HANDLE crt = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, CrtThread, &crt_fit, 0, nullptr));
  ASSERT_NE(crt, nullptr);
  WaitForSingleObject(crt, INFINITE);
  CloseHandle(crt);

  Fit win_fit{};
  HANDLE win = CreateThread(nullptr, 0, Win32Thread, &win_fit, 0, nullptr);
  ASSERT_NE(win, nullptr);
  WaitForSingleObject(win, INFINITE);
  CloseHandle(win);

  const Fit* fits[] = {&main_fit, &std_fit, &crt_fit, &win_fit};
  const char* names[] = {"main", "std::thread", "_beginthreadex", "CreateThread"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(fits[i]->truncated, 479);
    EXPECT_EQ(fits[i]->control_word & kPrecisionMask, kDouble53);
  }
}
