#include "adapters_fake.h"

#include <string.h>

#include <vector>

namespace {

std::vector<IP_ADAPTER_INFO> g_adapters;
DWORD g_result = 0;
ULONG g_calls = 0;

}  // namespace

extern "C" __declspec(dllexport) void FakeAdaptersSet(const IP_ADAPTER_INFO* adapters, ULONG count, DWORD result) {
  g_adapters.assign(adapters, adapters + count);
  g_result = result;
  g_calls = 0;
}

extern "C" __declspec(dllexport) ULONG FakeAdaptersCalls() { return g_calls; }

// As the system's: ERROR_BUFFER_OVERFLOW with the size needed when the
// buffer is too small, ERROR_NO_DATA for an empty list.
extern "C" __declspec(dllexport) DWORD WINAPI GetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size) {
  ++g_calls;
  if (g_result != 0) return g_result;
  if (!size) return ERROR_INVALID_PARAMETER;
  if (g_adapters.empty()) return ERROR_NO_DATA;
  const ULONG needed = static_cast<ULONG>(g_adapters.size() * sizeof(IP_ADAPTER_INFO));
  if (!info || *size < needed) {
    *size = needed;
    return ERROR_BUFFER_OVERFLOW;
  }
  memcpy(info, g_adapters.data(), needed);
  for (size_t i = 0; i < g_adapters.size(); ++i) info[i].Next = i + 1 < g_adapters.size() ? &info[i + 1] : nullptr;
  return ERROR_SUCCESS;
}
