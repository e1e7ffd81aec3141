#include "crash_dump.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "folder_list.h"
#include "temp_paths.h"

namespace {

using lumora_test::DeleteTree;
using lumora_test::ListFolder;
using lumora_test::ReadWholeFile;
using lumora_test::UniqueTempPath;

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateDumpFolder, CreatesMissingParents) {
  const std::wstring base = UniqueTempPath(L"dump_folder_test");
  ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr));
  HANDLE file = CreateFileW((base + L"\\file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  struct Case {
    std::wstring path;
    bool want;
  } cases[] = {
      {L"", false},
      {base, true},
      {base + L"\\a\\b\\c", true},
      {base + L"\\a\\b\\c", true},
      {base + L"\\d\\e\\", true},
      {base + L"\\file", false},
      {base + L"\\file\\sub", false},
      {L"nofolder", false},
      {base + L"\\" + std::wstring(300, L'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_EQ(CreateDumpFolder(c.path.c_str()), c.want);
  }
  EXPECT_FALSE(CreateDumpFolder(nullptr));
  EXPECT_TRUE(IsFolder(base + L"\\a\\b\\c"));
  EXPECT_TRUE(IsFolder(base + L"\\d\\e"));
  DeleteTree(base);
}

// Calls the callback with standard output sent to a file; gives what was printed.
std::string CallModuleCallback(ULONG type, ULONG flags, const wchar_t* path, BOOL* result, ULONG* flags_after) {
  const std::wstring out_path = UniqueTempPath(L"dump_callback_out");
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE out = CreateFileW(out_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, out);

  MINIDUMP_CALLBACK_INPUT input = {};
  input.CallbackType = type;
  input.Module.FullPath = const_cast<PWCHAR>(path);
  MINIDUMP_CALLBACK_OUTPUT output = {};
  output.ModuleWriteFlags = flags;
  *result = DumpModuleCallback(nullptr, &input, &output);
  *flags_after = output.ModuleWriteFlags;

  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(out);
  const std::string printed = ReadWholeFile(out_path);
  DeleteFileW(out_path.c_str());
  return printed;
}

TEST(DumpModuleCallback, KeepsOnlyModulesTheMemoryRefersTo) {
  BOOL result = FALSE;
  ULONG flags = 0;
  // Referenced by memory: written as usual, nothing printed.
  EXPECT_EQ(CallModuleCallback(ModuleCallback, 0x1F, L"C:\\x\\a.dll", &result, &flags), "");
  EXPECT_TRUE(result);
  EXPECT_EQ(flags, 0x1Fu);
  // Any other module is left out.
  EXPECT_EQ(CallModuleCallback(ModuleCallback, 0x0D, L"C:\\x\\b.dll", &result, &flags),
            "Excluding module: C:\\x\\b.dll \n");
  EXPECT_TRUE(result);
  EXPECT_EQ(flags, 0x0Cu);
  EXPECT_EQ(CallModuleCallback(ModuleCallback, 0x01, nullptr, &result, &flags), "Excluding module:  \n");
  EXPECT_EQ(flags, 0u);

  for (ULONG type : std::vector<ULONG>{ThreadCallback, ThreadExCallback, IncludeThreadCallback, IncludeModuleCallback}) {
    CallModuleCallback(type, 0x01, L"m", &result, &flags);
    EXPECT_TRUE(result) << type;
    EXPECT_EQ(flags, 0x01u);
  }
  for (ULONG type : std::vector<ULONG>{MemoryCallback, CancelCallback, WriteKernelMinidumpCallback, 99}) {
    CallModuleCallback(type, 0x01, L"m", &result, &flags);
    EXPECT_FALSE(result) << type;
  }
  MINIDUMP_CALLBACK_INPUT input = {};
  MINIDUMP_CALLBACK_OUTPUT output = {};
  EXPECT_FALSE(DumpModuleCallback(nullptr, nullptr, &output));
  EXPECT_FALSE(DumpModuleCallback(nullptr, &input, nullptr));
}

const DWORD kTestException = 0xE0424242;
BOOL g_written = -1;

LONG CALLBACK DumpOnTestException(EXCEPTION_POINTERS* pointers) {
  if (pointers->ExceptionRecord->ExceptionCode != kTestException) return EXCEPTION_CONTINUE_SEARCH;
  g_written = WriteCrashDump(pointers);
  return EXCEPTION_CONTINUE_EXECUTION;
}

BOOL DumpNow() {
  g_written = -1;
  PVOID handler = AddVectoredExceptionHandler(1, &DumpOnTestException);
  RaiseException(kTestException, 0, 0, nullptr);
  RemoveVectoredExceptionHandler(handler);
  return g_written;
}

TEST(WriteCrashDump, WritesADumpUnlessTheFileIsHeld) {
  EXPECT_FALSE(WriteCrashDump(nullptr));
  const std::wstring base = UniqueTempPath(L"crash_dump_test");
  const std::wstring folder = base + L"\\logs";
  SetDumpLocation(L"test_dump_1.2", (folder + L"\\").c_str());
  EXPECT_TRUE(IsFolder(folder));
  DeleteTree(base);  // a folder gone by the time of the crash is made again

  ASSERT_TRUE(DumpNow());
  std::vector<std::wstring> dumps = ListFolder(folder, L"*.dmp");
  ASSERT_EQ(dumps.size(), 1u);
  const std::wstring& name = dumps[0];
  // test_dump_1.2_YYYYMMDD_hhmmss.dmp
  ASSERT_EQ(name.size(), 13 + 1 + 8 + 1 + 6 + 4);
  EXPECT_EQ(name.substr(0, 14), L"test_dump_1.2_");
  EXPECT_EQ(name[22], L'_');
  EXPECT_EQ(name.substr(29), L".dmp");
  EXPECT_EQ(ReadWholeFile(folder + L"\\" + name).substr(0, 4), "MDMP");

  // A dump name that is open elsewhere gives no dump. Names are per second:
  // hold the next few.
  std::vector<HANDLE> held;
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME ft;
  SystemTimeToFileTime(&now, &ft);
  for (int i = 0; i < 4; ++i) {
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    t.QuadPart += i * 10000000ull;
    FILETIME next{t.LowPart, t.HighPart};
    SYSTEMTIME s;
    FileTimeToSystemTime(&next, &s);
    wchar_t held_name[64];
    _snwprintf(held_name, 63, L"\\test_dump_1.2_%04d%02d%02d_%02d%02d%02d.dmp", s.wYear, s.wMonth, s.wDay, s.wHour,
               s.wMinute, s.wSecond);
    held_name[63] = 0;
    held.push_back(CreateFileW((folder + held_name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  EXPECT_FALSE(DumpNow());
  for (HANDLE h : held) CloseHandle(h);
  DeleteTree(base);
}

}  // namespace
