// Which folder the uninstaller removes, and which it refuses to.
// wine-prefix: own
#include "install_folder.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include "lumora_version.h"
#include "scratch_dir.h"

namespace {

using lumora_test::Exists;
using lumora_test::ScratchDir;
using lumora_test::WriteWholeFile;

std::wstring Special(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
  return path;
}

TEST(InstallFolder, RegisteredWhenItExistsElseTheModuleFolder) {
  ScratchDir dir(L"resolve");
  const std::wstring registered = dir.path() + L"\\";
  const std::wstring module = L"C:\\Program Files (x86)\\Lumora\\uninst.exe";

  InstallFolder found = ResolveInstallFolder(registered, module);
  EXPECT_EQ(found.path, registered);
  EXPECT_TRUE(found.registered);

  // Missing or empty: the uninstaller's own folder, spaces and all.
  for (const std::wstring& missing : {dir / L"gone\\", std::wstring()}) {
    found = ResolveInstallFolder(missing, module);
    EXPECT_EQ(found.path, L"C:\\Program Files (x86)\\Lumora\\");
    EXPECT_FALSE(found.registered);
  }
  EXPECT_EQ(ResolveInstallFolder(L"", L"uninst.exe").path, L"");
}

TEST(InstallFolder, ProductFolderLook) {
  ScratchDir dir(L"look");
  CreateDirectoryW((dir / L"Lumora").c_str(), nullptr);
  CreateDirectoryW((dir / L"launcher").c_str(), nullptr);
  WriteWholeFile(dir / L"launcher\\Launch.exe", "x");
  CreateDirectoryW((dir / L"versioned").c_str(), nullptr);
  CreateDirectoryW((dir / (L"versioned\\" LUMORA_VERSION_W)).c_str(), nullptr);
  CreateDirectoryW((dir / L"fakes").c_str(), nullptr);
  CreateDirectoryW((dir / L"fakes\\Launch.exe").c_str(), nullptr);
  WriteWholeFile(dir / (L"fakes\\" LUMORA_VERSION_W), "a file, not the folder");
  CreateDirectoryW((dir / L"tools").c_str(), nullptr);
  WriteWholeFile(dir / L"tools\\notes.txt", "x");

  struct Case {
    std::wstring folder;
    bool product;
  } cases[] = {
      {dir / L"Lumora\\", true},      {dir / L"Lumora", true},        {dir / L"LUMORA\\", true},
      {dir / L"launcher\\", true},    {dir / L"versioned\\", true},   {dir / L"fakes\\", false},
      {dir / L"tools\\", false},      {L"C:\\", false},               {L"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeProductFolder(c.folder), c.product) << c.folder.size();
}

TEST(InstallFolder, RefusesRootsSystemFoldersAndForeignFolders) {
  ScratchDir dir(L"refuse");
  CreateDirectoryW((dir / L"tools").c_str(), nullptr);
  WriteWholeFile(dir / L"tools\\notes.txt", "x");

  const InstallFolder refused[] = {
      {L"C:\\", true},
      {L"C:", true},
      {Special(CSIDL_WINDOWS) + L"\\", true},
      {Special(CSIDL_SYSTEM) + L"\\", true},
      {Special(CSIDL_PROGRAM_FILESX86) + L"\\", true},
      {Special(CSIDL_APPDATA) + L"\\", true},
      {Special(CSIDL_PROGRAM_FILESX86) + L"\\Lumora\\..\\", true},
      {L"Lumora\\", true},
      {dir / L"tools\\", false},  // not registered and not the product's
      {L"", true},
  };
  for (const InstallFolder& folder : refused) EXPECT_FALSE(DeleteInstallFolder(folder)) << folder.path.size();
  EXPECT_TRUE(Exists(dir / L"tools\\notes.txt"));
  EXPECT_TRUE(Exists(Special(CSIDL_SYSTEM) + L"\\kernel32.dll"));
  EXPECT_TRUE(Exists(Special(CSIDL_WINDOWS) + L"\\win.ini"));
}

TEST(InstallFolder, DeletesTheProductFolderButNotWhatItsLinksPointTo) {
  ScratchDir dir(L"delete");
  const std::wstring install = dir / L"Lumora";
  CreateDirectoryW(install.c_str(), nullptr);
  CreateDirectoryW((install + L"\\bin").c_str(), nullptr);
  WriteWholeFile(install + L"\\bin\\Lumora.exe", "x");
  WriteWholeFile(install + L"\\Launch.exe", "x");
  CreateDirectoryW((dir / L"elsewhere").c_str(), nullptr);
  WriteWholeFile(dir / L"elsewhere\\keep.txt", "keep");
  ASSERT_TRUE(lumora_test::PlantFolderLink(install + L"\\link", dir / L"elsewhere"));

  EXPECT_TRUE(DeleteInstallFolder({install + L"\\", false}));
  EXPECT_FALSE(Exists(install + L"\\Launch.exe"));
  EXPECT_FALSE(Exists(install + L"\\bin"));
  EXPECT_EQ(lumora_test::ReadTextFile(dir / L"elsewhere\\keep.txt"), "keep");
}

}  // namespace
