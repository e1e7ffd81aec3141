#include "os_info.h"

#include "registry_util.h"

namespace {

OSVERSIONINFOEXW g_os_version = {};

using GetNativeSystemInfoFn = void(WINAPI*)(SYSTEM_INFO*);

GetNativeSystemInfoFn NativeSystemInfo() {
  static const GetNativeSystemInfoFn fn = reinterpret_cast<GetNativeSystemInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetNativeSystemInfo")));
  return fn;
}

}  // namespace

void InitSysUtil(HINSTANCE) { LoadOSVersion(); }

void FreeUtilModule() {}

void LoadOSVersion() {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) g_os_version = info;
}

bool IsVistaOrLater() { return g_os_version.dwMajorVersion > 5; }

bool IsWow64System() {
  SYSTEM_INFO info = {};
  if (GetNativeSystemInfoFn fn = NativeSystemInfo()) {
    fn(&info);
  } else {
    GetSystemInfo(&info);
  }
  return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

bool IsSystemUACEnable() {
  return RegReadDword(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                      L"EnableLUA", 1) == 1;
}
