// Polling for a condition a test waits on.
#pragma once

#include <windows.h>

namespace lumora_test {

// How long a program a test starts may take to come up (its window, its
// connection, its ready signal) on a loaded machine.
constexpr DWORD kProgramUpMs = 60000;

// Polls `condition` every `every_ms` for up to `ms`; true once it holds.
template <typename Condition>
bool WaitFor(Condition condition, DWORD ms, DWORD every_ms = 20) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (::GetTickCount() - start >= ms) return false;
    ::Sleep(every_ms);
  }
}

}  // namespace lumora_test
