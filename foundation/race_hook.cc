#include "race_hook.h"

#include <atomic>

namespace {

std::atomic<RaceHook> g_hook{nullptr};

}  // namespace

void SetRaceHookForTesting(RaceHook hook) { g_hook = hook; }

void AtRacePoint(RacePoint point, const std::wstring& path) {
  if (const RaceHook hook = g_hook) hook(point, path);
}
