// adapters_fake.dll: exports GetAdaptersInfo like IPHLPAPI.dll, answering
// with a list set through FakeAdaptersSet.
#pragma once

#include <windows.h>
#include <iptypes.h>

// `adapters` (count entries; their Next pointers are ignored) is copied.
// `result`, when not 0, is what every later call answers instead.
using FakeAdaptersSetFn = void (*)(const IP_ADAPTER_INFO* adapters, ULONG count, DWORD result);
// Calls of GetAdaptersInfo since the last FakeAdaptersSet.
using FakeAdaptersCallsFn = ULONG (*)();
