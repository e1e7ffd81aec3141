#include "shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "scoped_handle.h"
#include "stub_process.h"

namespace {

struct LinkFields {
  std::wstring target, arguments, working_dir, description;
  int show_command = 0;
  WORD hotkey = 0;
};

// Loads a saved shortcut through the shell link object.
bool ReadShortcut(const std::wstring& path, LinkFields* out) {
  lumora::ScopedComPtr<IShellLinkW> link;
  lumora::ScopedComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.receive_void())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.receive_void())) ||
      FAILED(file->Load(path.c_str(), STGM_READ))) {
    return false;
  }
  wchar_t text[MAX_PATH] = {};
  link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
  out->target = text;
  text[0] = L'\0';
  link->GetArguments(text, MAX_PATH);
  out->arguments = text;
  text[0] = L'\0';
  link->GetWorkingDirectory(text, MAX_PATH);
  out->working_dir = text;
  text[0] = L'\0';
  link->GetDescription(text, MAX_PATH);
  out->description = text;
  link->GetHotkey(&out->hotkey);
  // Wine's loader does not keep the show command: read it from the file
  // header (a DWORD at offset 0x3C of the shell link format).
  lumora::ScopedHandle handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  BYTE header[0x40] = {};
  DWORD read = 0;
  if (!handle || !ReadFile(handle.get(), header, sizeof(header), &read, nullptr) ||
      read != sizeof(header)) {
    return false;
  }
  memcpy(&out->show_command, header + 0x3C, sizeof(DWORD));
  return true;
}

class CreateShortcutTest : public ::testing::Test {
 protected:
  CreateShortcutTest() : com_(COINIT_APARTMENTTHREADED), dir_(L"shortcuts") {
    target_ = dir_.Path(L"Launch.exe");
    HANDLE file = CreateFileW(target_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
  }

  lumora::ScopedComInit com_;
  lumora_test::ScopedTempDir dir_;
  std::wstring target_;
};

}  // namespace

TEST_F(CreateShortcutTest, SavedFieldsReadBack) {
  ASSERT_TRUE(com_.succeeded());
  struct Case {
    const wchar_t* name;
    const wchar_t* working_dir;
    const wchar_t* description;
    const wchar_t* arguments;
    DWORD hotkey;
    int show_command;
    WORD want_hotkey;
  } cases[] = {
      {L"Lumora.lnk", L"C:\\Lumora", L"Lumora", L"/desktop", 0, SW_SHOWNORMAL, 0},
      {L"\u5378\u8f7d LumoraClass.lnk", L"C:\\Lumora", L"LumoraClass \u5378\u8f7d\u7a0b\u5e8f",
       nullptr, 0, SW_SHOWNORMAL, 0},
      {L"Bare.lnk", nullptr, nullptr, nullptr, 0, SW_SHOWMINNOACTIVE, 0},
      // Only the low 16 bits are a hotkey; with those 0 none is set.
      {L"Hotkey.lnk", nullptr, nullptr, nullptr, MAKEWORD('L', HOTKEYF_CONTROL), SW_SHOWMAXIMIZED,
       MAKEWORD('L', HOTKEYF_CONTROL)},
      {L"HighBitsOnly.lnk", nullptr, nullptr, nullptr, 0x10000, SW_SHOWNORMAL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = dir_.Path(c.name);
    ASSERT_TRUE(CreateShortcut(target_.c_str(), dir_.path().c_str(), c.name, c.working_dir,
                               c.hotkey, c.description, c.arguments, c.show_command));
    LinkFields got;
    ASSERT_TRUE(ReadShortcut(path, &got));
    EXPECT_EQ(got.target, target_);
    EXPECT_EQ(got.arguments, c.arguments ? c.arguments : L"");
    EXPECT_EQ(got.working_dir, c.working_dir ? c.working_dir : L"");
    EXPECT_EQ(got.description, c.description ? c.description : L"");
    EXPECT_EQ(got.show_command, c.show_command);
    EXPECT_EQ(got.hotkey, c.want_hotkey);
  }
}

TEST_F(CreateShortcutTest, OverlongOrUnwritablePathFails) {
  ASSERT_TRUE(com_.succeeded());
  // folder + "\" + name one short of MAX_PATH fits; MAX_PATH and more never
  // saves (a cut path would name another file).
  const size_t room = MAX_PATH - 1 - dir_.path().size() - 1;  // name length that just fits
  const std::wstring fits = std::wstring(room - 4, L'a') + L".lnk";
  const std::wstring too_long = std::wstring(room - 3, L'a') + L".lnk";
  ASSERT_LT(too_long.size(), 256u);
  EXPECT_FALSE(CreateShortcut(target_.c_str(), dir_.path().c_str(), too_long.c_str(), nullptr, 0,
                              nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_FALSE(PathFileExistsW(dir_.Path(too_long.substr(0, too_long.size() - 1)).c_str()));
  const std::wstring fitting_path = dir_.Path(fits);
  EXPECT_TRUE(CreateShortcut(target_.c_str(), dir_.path().c_str(), fits.c_str(), nullptr, 0,
                             nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_TRUE(PathFileExistsW(fitting_path.c_str()));

  const std::wstring missing = dir_.path() + L"\\no\\such\\folder";
  EXPECT_FALSE(CreateShortcut(target_.c_str(), missing.c_str(), L"Lumora.lnk", nullptr, 0, nullptr,
                              nullptr, SW_SHOWNORMAL));
  EXPECT_FALSE(CreateShortcut(nullptr, dir_.path().c_str(), L"Lumora.lnk", nullptr, 0, nullptr,
                              nullptr, SW_SHOWNORMAL));
}
