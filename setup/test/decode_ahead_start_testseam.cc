// The test build's decode-ahead start: LUMORA_DECODE_AHEAD_REFUSE in the
// environment names what it refuses ("block", "dictionary" or "thread"), so
// that a test sees the extraction when that is short.
#include <windows.h>

#include <cwchar>
#include <utility>

#include "decode_ahead_start.h"

namespace {

bool Refused(const wchar_t* what) {
  wchar_t value[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"LUMORA_DECODE_AHEAD_REFUSE", value, 16);
  return length > 0 && length < 16 && wcscmp(value, what) == 0;
}

}  // namespace

void* AllocateAheadMemory(AheadMemory use, size_t size) {
  if (Refused(use == AheadMemory::kBlock ? L"block" : L"dictionary")) return nullptr;
  return size ? ::HeapAlloc(::GetProcessHeap(), 0, size) : nullptr;
}

bool StartAheadThread(std::thread* thread, std::function<void()> run) {
  if (Refused(L"thread")) return false;
  *thread = std::thread(std::move(run));
  return true;
}
