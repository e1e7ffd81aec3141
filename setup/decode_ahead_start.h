// What decoding a solid block ahead takes from the system: memory and a
// thread. The test build links its own version of this unit.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>

enum class AheadMemory { kBlock, kDictionary };

// `size` bytes from the process heap (released with HeapFree), or null.
void* AllocateAheadMemory(AheadMemory use, size_t size);

// Starts `run` on `thread`; false when no thread could be made.
bool StartAheadThread(std::thread* thread, std::function<void()> run);
