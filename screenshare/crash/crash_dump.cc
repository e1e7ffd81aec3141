#include "crash_dump.h"

#include <shlobj.h>
#include <shlwapi.h>

#include "data_paths.h"

namespace {

// Set once at start, read by the filter.
wchar_t g_dumpFolder[MAX_PATH];
wchar_t g_dumpPrefix[MAX_PATH];

const MINIDUMP_TYPE kDumpType = static_cast<MINIDUMP_TYPE>(MiniDumpScanMemory | MiniDumpWithIndirectlyReferencedMemory);

// Text built in a fixed buffer; `ok` turns false when it does not fit.
class FixedText {
 public:
  FixedText(wchar_t* buffer, int capacity) : buffer_(buffer), capacity_(capacity) { buffer_[0] = 0; }

  FixedText& Add(const wchar_t* text) {
    for (; *text; ++text) Put(*text);
    return *this;
  }
  // `value` in decimal, zero-padded to `width` digits.
  FixedText& Add(unsigned value, int width) {
    wchar_t digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
      value /= 10;
    } while (value && count < 10);
    for (int i = count; i < width; ++i) Put(L'0');
    while (count) Put(digits[--count]);
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  void Put(wchar_t c) {
    if (length_ + 1 >= capacity_) {
      ok_ = false;
      return;
    }
    buffer_[length_++] = c;
    buffer_[length_] = 0;
  }

  wchar_t* buffer_;
  int capacity_;
  int length_ = 0;
  bool ok_ = true;
};

bool BeforeWindowsXp() {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) return false;
  return version.dwMajorVersion < 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion == 0);
}

void WriteStdout(const char* bytes, int length) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!out || out == INVALID_HANDLE_VALUE || length <= 0) return;
  DWORD written = 0;
  WriteFile(out, bytes, static_cast<DWORD>(length), &written, nullptr);
}

void PrintExcludedModule(const wchar_t* path) {
  static const char kHead[] = "Excluding module: ";
  static const char kTail[] = " \n";
  char name[MAX_PATH * 2];
  int length = 0;
  if (path && path[0]) {
    length = WideCharToMultiByte(CP_ACP, 0, path, -1, name, sizeof(name), nullptr, nullptr);
    length = length > 0 ? length - 1 : 0;
  }
  WriteStdout(kHead, sizeof(kHead) - 1);
  WriteStdout(name, length);
  WriteStdout(kTail, sizeof(kTail) - 1);
}

}  // namespace

void SetDumpLocation(const wchar_t* prefix, const wchar_t* folder) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE);
  if (folder) PathAppendW(path, folder);
  PathRemoveBackslashW(path);
  // With the backslash back, the folder itself is what gets created.
  EnsureDirectory(std::wstring(path) + L"\\");
  lstrcpynW(g_dumpFolder, path, MAX_PATH);
  lstrcpynW(g_dumpPrefix, prefix ? prefix : L"", MAX_PATH);
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* pointers) {
  WriteCrashDump(pointers);
  return EXCEPTION_EXECUTE_HANDLER;
}

BOOL WriteCrashDump(EXCEPTION_POINTERS* pointers) {
  if (!pointers || BeforeWindowsXp() || !g_dumpFolder[0]) return FALSE;

  SYSTEMTIME now;
  GetLocalTime(&now);
  CreateDumpFolder(g_dumpFolder);
  wchar_t path[MAX_PATH];
  FixedText name(path, MAX_PATH);
  name.Add(g_dumpFolder).Add(L"\\").Add(g_dumpPrefix).Add(L"_");
  name.Add(now.wYear, 4).Add(now.wMonth, 2).Add(now.wDay, 2).Add(L"_");
  name.Add(now.wHour, 2).Add(now.wMinute, 2).Add(now.wSecond, 2).Add(L".dmp");
  if (!name.ok()) return FALSE;

  const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  MINIDUMP_EXCEPTION_INFORMATION exception = {};
  exception.ThreadId = GetCurrentThreadId();
  exception.ExceptionPointers = pointers;
  exception.ClientPointers = FALSE;
  MINIDUMP_CALLBACK_INFORMATION callback = {};
  callback.CallbackRoutine = &DumpModuleCallback;
  const BOOL written = MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, kDumpType, &exception,
                                         nullptr, &callback);
  CloseHandle(file);
  return written;
}

BOOL CALLBACK DumpModuleCallback(PVOID param, const PMINIDUMP_CALLBACK_INPUT input,
                                 PMINIDUMP_CALLBACK_OUTPUT output) {
  if (!input || !output) return FALSE;
  switch (input->CallbackType) {
    case ModuleCallback:
      if (!(output->ModuleWriteFlags & ModuleReferencedByMemory)) {
        PrintExcludedModule(input->Module.FullPath);
        output->ModuleWriteFlags &= ~static_cast<ULONG>(ModuleWriteModule);
      }
      return TRUE;
    case ThreadCallback:
    case ThreadExCallback:
    case IncludeThreadCallback:
    case IncludeModuleCallback:
      return TRUE;
    default:
      return FALSE;
  }
}
