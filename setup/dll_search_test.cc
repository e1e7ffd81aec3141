// The search for libraries loaded by name, through the real loader: probe DLLs
// (the planted test DLL under new names) in the program's and the current
// folder. The restriction is process-wide, so one test walks through it.
#include "dll_search.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "program_dir.h"
#include "temp_paths.h"

using lumora_test::BesideProgram;

namespace {

// A probe DLL in `folder`, named for `tag` and this process, removed with its
// marker at the end.
class ProbeDll {
 public:
  ProbeDll(const std::wstring& folder, const std::wstring& tag)
      : name_(L"dll_probe_" + tag + L"_" + std::to_wstring(::GetCurrentProcessId()) + L".dll"),
        path_(folder + L"\\" + name_) {
    copied_ = ::CopyFileW(BesideProgram(L"planted_dlls\\uxtheme.dll").c_str(), path_.c_str(),
                          FALSE) != FALSE;
  }
  ~ProbeDll() {
    ::DeleteFileW(path_.c_str());
    ::DeleteFileW((path_ + L".loaded").c_str());
  }
  bool copied() const { return copied_; }
  // Loads it by name alone, as system code does, and lets it go again.
  bool LoadsByName() const {
    HMODULE module = ::LoadLibraryW(name_.c_str());
    if (!module) return false;
    ::FreeLibrary(module);
    return true;
  }

 private:
  std::wstring name_;
  std::wstring path_;
  bool copied_ = false;
};

TEST(DllSearch, KeepsTheProgramAndTheCurrentFolderOut) {
  lumora_test::ScopedTempDir current(L"dll_search_current");
  ASSERT_TRUE(current.created());
  ASSERT_TRUE(::SetCurrentDirectoryW(current.path().c_str()));
  const std::wstring program_dir = lumora_test::ProgramDir();
  const std::wstring own = program_dir.substr(0, program_dir.size() - 1);

  // A probe is loaded once at most: each step takes new ones.
  ProbeDll own_before(own, L"own_before"), current_before(current.path(), L"current_before");
  ProbeDll own_after(own, L"own_after"), current_after(current.path(), L"current_after");
  for (const ProbeDll* probe : {&own_before, &current_before, &own_after, &current_after})
    ASSERT_TRUE(probe->copied());

  EXPECT_TRUE(own_before.LoadsByName());
  EXPECT_TRUE(current_before.LoadsByName());

  // Without SetDefaultDllDirectories (Windows 7 without KB2533623) only the
  // current folder goes; Wine keeps searching it after an empty
  // SetDllDirectoryW, so only Windows shows that.
  EXPECT_EQ(RestrictDllSearch(nullptr), DllSearch::kNoCurrentFolder);

  EXPECT_EQ(RestrictDllSearch(), DllSearch::kSystemFolderOnly);
  EXPECT_FALSE(own_after.LoadsByName());
  EXPECT_FALSE(current_after.LoadsByName());
  // What the system provides still loads by name.
  HMODULE version = ::LoadLibraryW(L"version.dll");
  EXPECT_NE(version, nullptr);
  if (version) ::FreeLibrary(version);

  ::SetCurrentDirectoryW(own.c_str());
}

}  // namespace
