#include "decode_ahead_start.h"

#include <windows.h>

#include <utility>

void* AllocateAheadMemory(AheadMemory, size_t size) {
  return size ? ::HeapAlloc(::GetProcessHeap(), 0, size) : nullptr;
}

bool StartAheadThread(std::thread* thread, std::function<void()> run) {
  try {
    *thread = std::thread(std::move(run));
  } catch (...) {
    return false;
  }
  return true;
}
