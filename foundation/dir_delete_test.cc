// wine-prefix: own
#include "dir_delete.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "folder_list.h"
#include "path_util.h"
#include "link_swap.h"
#include "scratch_dir.h"
#include "stub_process.h"
#include "wait_for.h"

using lumora_test::Exists;
using lumora_test::ScratchDir;
using lumora_test::WriteWholeFile;

// This program's malloc is wrapped (-Wl,--wrap=malloc): a test can refuse the
// Nth allocation from the moment it arms the refusal.
namespace {
long g_allocations_to_refusal = 0;  // 0: nothing is refused
bool g_refused = false;
}  // namespace
extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) {
  if (g_allocations_to_refusal > 0 && --g_allocations_to_refusal == 0) {
    g_refused = true;
    return nullptr;
  }
  return __real_malloc(size);
}

namespace {

// Everything below `root`, as relative paths; folders end with a backslash.
std::set<std::wstring> Listing(const std::wstring& root) {
  const std::vector<std::wstring> tree = lumora_test::ListTree(root);
  return std::set<std::wstring>(tree.begin(), tree.end());
}

// The tree: a.txt, ro.txt (read-only), empty folder "empty", sub holding b.txt
// and the empty chain deeper\deepest.
void MakeTree(const std::wstring& tree) {
  ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
  ASSERT_TRUE(WriteWholeFile(tree + L"\\a.txt", "a"));
  ASSERT_TRUE(WriteWholeFile(tree + L"\\ro.txt", "r"));
  ASSERT_TRUE(SetFileAttributesW((tree + L"\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryW((tree + L"\\empty").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((tree + L"\\sub").c_str(), nullptr));
  ASSERT_TRUE(WriteWholeFile(tree + L"\\sub\\b.txt", "b"));
  ASSERT_TRUE(CreateDirectoryW((tree + L"\\sub\\deeper").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((tree + L"\\sub\\deeper\\deepest").c_str(), nullptr));
}

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
  return path;
}

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

}  // namespace

TEST(DeleteDirectory, Modes) {
  const std::set<std::wstring> full = {L"a.txt", L"ro.txt", L"empty\\", L"sub\\", L"sub\\b.txt",
                                       L"sub\\deeper\\", L"sub\\deeper\\deepest\\"};
  struct Case {
    int mode;
    const wchar_t* suffix;
    bool result;
    bool folder_stays;
    std::set<std::wstring> left;
  } cases[] = {
      {kDeleteAll, L"", true, false, {}},
      {kDeleteAll, L"\\", true, false, {}},
      {kDeleteAll, L"/", true, false, {}},
      {kDeleteFilesOnly, L"\\", true, true, {L"empty\\", L"sub\\", L"sub\\deeper\\", L"sub\\deeper\\deepest\\"}},
      {kDeleteEmptyFolders, L"\\", false, true, {L"a.txt", L"ro.txt", L"sub\\", L"sub\\b.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " suffix " << c.suffix);
    ScratchDir scratch(L"modes");
    const std::wstring tree = scratch / L"tree";
    MakeTree(tree);
    ASSERT_EQ(Listing(tree), full);
    EXPECT_EQ(DeleteDirectory((tree + c.suffix).c_str(), c.mode), c.result);
    EXPECT_EQ(Exists(tree), c.folder_stays);
    EXPECT_EQ(Listing(tree), c.left);
  }
}

TEST(DeleteDirectory, FailuresLeaveThingsAlone) {
  ScratchDir scratch(L"fail");
  EXPECT_FALSE(DeleteDirectory(nullptr, kDeleteAll));
  EXPECT_FALSE(DeleteDirectory(L"", kDeleteAll));
  EXPECT_FALSE(DeleteDirectory(L"C", kDeleteAll));
  EXPECT_FALSE(DeleteDirectory((scratch / L"missing").c_str(), kDeleteAll));
  EXPECT_FALSE(DeleteDirectory((scratch.path() + L"\\" + std::wstring(MAX_PATH, L'n')).c_str(), kDeleteAll));
  // Mode 1 of a folder with nothing in it: nothing to fail.
  EXPECT_TRUE(DeleteDirectory(scratch.path().c_str(), kDeleteFilesOnly));

  // A folder too deep to list stays, and so do the folders above it.
  const std::wstring deep = scratch / (L"d\\" + std::wstring(200, L'x'));
  const std::wstring deepest = deep + L"\\" + std::wstring(100, L'y');
  ASSERT_TRUE(CreateDirectoryW((scratch / L"d").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deepest).c_str(), nullptr));
  ASSERT_TRUE(WriteWholeFile(scratch / L"d\\top.txt", "t"));
  EXPECT_FALSE(DeleteDirectory((scratch / L"d").c_str(), kDeleteAll));
  EXPECT_TRUE(Exists(deep));
  EXPECT_FALSE(Exists(scratch / L"d\\top.txt"));
  RemoveDirectoryW((L"\\\\?\\" + deepest).c_str());
}

TEST(DeleteDirectory, AFailedAllocationGivesFalse) {
  struct Case {
    const char* name;
    bool (*remove)(const wchar_t*, int);
  } cases[] = {{"DeleteDirectory", DeleteDirectory}, {"GuardedDeleteDirectory", GuardedDeleteDirectory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch(L"alloc");
    const std::wstring tree = scratch / L"tree";
    ASSERT_NO_FATAL_FAILURE(MakeTree(tree));
    ASSERT_TRUE(c.remove(tree.c_str(), kDeleteAll));
    // Each allocation of the delete is refused in turn, until a delete makes
    // fewer; what a failed delete leaves is deleted by the next, unrefused one.
    for (long refused = 1; !HasFailure(); ++refused) {
      SCOPED_TRACE(testing::Message() << "allocation " << refused << " refused");
      ASSERT_NO_FATAL_FAILURE(MakeTree(tree));
      bool result = true;
      g_refused = false;
      g_allocations_to_refusal = refused;
      EXPECT_NO_THROW(result = c.remove(tree.c_str(), kDeleteAll));
      g_allocations_to_refusal = 0;
      if (!g_refused) {
        EXPECT_GT(refused, 1) << "no allocation was refused";
        EXPECT_TRUE(result);
        EXPECT_FALSE(Exists(tree));
        break;
      }
      EXPECT_FALSE(result);
      EXPECT_TRUE(DeleteDirectory(tree.c_str(), kDeleteAll));
    }
  }
}

TEST(DeleteDirectory, NeverEntersALink) {
  // An empty target shows a link that would be deleted as what it points to.
  for (const bool empty_target : {false, true}) {
    for (int mode : {kDeleteAll, kDeleteFilesOnly, kDeleteEmptyFolders}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (empty_target ? ", empty target" : ""));
      ScratchDir scratch(L"link");
      const std::wstring target = scratch / L"target", tree = scratch / L"tree";
      ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
      std::set<std::wstring> target_tree;
      if (!empty_target) {
        ASSERT_TRUE(CreateDirectoryW((target + L"\\inner").c_str(), nullptr));
        ASSERT_TRUE(WriteWholeFile(target + L"\\keep.txt", "keep"));
        target_tree = {L"inner\\", L"keep.txt"};
      }
      ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
      ASSERT_TRUE(WriteWholeFile(tree + L"\\a.txt", "a"));
      if (!lumora_test::PlantFolderLink(tree + L"\\link", target)) GTEST_SKIP() << "no symbolic links here";

      DeleteDirectory(tree.c_str(), mode);
      EXPECT_TRUE(Exists(target));
      EXPECT_EQ(Listing(target), target_tree);
      EXPECT_EQ(Exists(tree + L"\\a.txt"), mode == kDeleteEmptyFolders);

      // The link itself as the folder to delete.
      if (Exists(tree + L"\\link")) DeleteDirectory((tree + L"\\link\\").c_str(), mode);
      EXPECT_TRUE(Exists(target));
      EXPECT_EQ(Listing(target), target_tree);
      lumora_test::RemovePlantedLink(tree + L"\\link");
    }
  }
}

// Another program's current folder cannot be opened for its delete (it is
// held without delete sharing); it is still emptied, and only it is left.
TEST(DeleteDirectory, AFolderInUseAsACurrentFolderIsEmptiedAndLeft) {
  struct Case {
    const wchar_t* held;  // below the tree; empty: the tree itself
    std::set<std::wstring> left;
  } cases[] = {{L"", {}}, {L"\\sub", {L"sub\\"}}, {L"\\sub\\deeper", {L"sub\\", L"sub\\deeper\\"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held: tree" << c.held);
    ScratchDir scratch(L"in_use");
    const std::wstring tree = scratch / L"tree";
    ASSERT_NO_FATAL_FAILURE(MakeTree(tree));
    lumora_test::ScopedTempDir programs;
    {
      lumora_test::StubProcess holder(programs, L"holder.exe", nullptr, lumora_test::kProgramUpMs,
                                      tree + c.held);
      ASSERT_TRUE(holder.Up());
      EXPECT_FALSE(DeleteDirectory(tree.c_str(), kDeleteAll));
      EXPECT_TRUE(Exists(tree));
      EXPECT_EQ(Listing(tree), c.left);
    }
    // Let go, it goes (the console Wine gave the stub may end a little later).
    EXPECT_TRUE(lumora_test::WaitFor([&tree] { return DeleteDirectory(tree.c_str(), kDeleteAll); },
                                     30000, 200));
    EXPECT_FALSE(Exists(tree));
  }
}

TEST(DeleteDirectory, ANameSwappedForALinkAfterItWasListedIsNotFollowed) {
  struct Case {
    const wchar_t* listed;
    bool folder;
  } cases[] = {{L"sub", true}, {L"a.txt", false}, {L"sub\\deeper", true}};
  for (int mode : {kDeleteAll, kDeleteFilesOnly}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.listed);
      ScratchDir scratch(L"swap");
      const std::wstring tree = scratch / L"tree", outside = scratch / L"outside";
      ASSERT_NO_FATAL_FAILURE(MakeTree(tree));
      ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
      ASSERT_TRUE(CreateDirectoryW((outside + L"\\inner").c_str(), nullptr));
      ASSERT_TRUE(WriteWholeFile(outside + L"\\keep.txt", "keep"));
      const std::set<std::wstring> outside_tree = Listing(outside);
      const std::wstring listed = tree + L"\\" + c.listed;
      {
        lumora_test::ScopedLinkSwap swap(RacePoint::kDeleteListed, listed,
                                         c.folder ? outside : outside + L"\\keep.txt", c.folder);
        DeleteDirectory(tree.c_str(), mode);
        ASSERT_TRUE(swap.Reached());
        if (!swap.planted()) GTEST_SKIP() << "no links here";
      }
      EXPECT_EQ(Listing(outside), outside_tree);
      EXPECT_EQ(lumora_test::ReadTextFile(outside + L"\\keep.txt"), "keep");
      lumora_test::RemovePlantedLink(listed);
    }
  }
}

TEST(GuardedDeleteDirectory, RefusesSystemFolders) {
  const std::wstring windows = SpecialFolder(CSIDL_WINDOWS);
  const std::wstring profile = SpecialFolder(CSIDL_PROFILE);
  const std::wstring appdata = SpecialFolder(CSIDL_APPDATA);
  ASSERT_GT(windows.size(), 3u);
  ASSERT_GT(appdata.size(), profile.size());
  wchar_t program_files[MAX_PATH] = {};
  GetEnvironmentVariableW(L"ProgramW6432", program_files, MAX_PATH);

  const std::wstring refused[] = {
      L"",
      L"relative\\path",
      L"LumoraData\\Cache",  // what a failed append used to leave
      L"\\windows",
      L"C:windows",
      L"\\\\?\\C:\\windows",
      L"C:\\",
      L"c:",
      L"C:/",
      L"Z:\\",
      windows,
      windows + L"\\",
      windows + L"\\system32",
      windows + L"\\syswow64",
      program_files,
      SpecialFolder(CSIDL_PROGRAM_FILESX86),
      SpecialFolder(CSIDL_PROGRAM_FILES_COMMON),
      profile,
      profile.substr(0, profile.rfind(L'\\')),  // the profiles folder holds every profile
      appdata,
      appdata + L"\\LumoraData\\..",
      appdata + L"\\LumoraData\\..\\.\\",
      appdata.substr(0, appdata.rfind(L'\\')),  // AppData holds Roaming
      SpecialFolder(CSIDL_LOCAL_APPDATA),
      SpecialFolder(CSIDL_COMMON_APPDATA),
      SpecialFolder(CSIDL_DESKTOPDIRECTORY),
      SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY),
      SpecialFolder(CSIDL_PERSONAL),
      SpecialFolder(CSIDL_COMMON_DOCUMENTS),
      SpecialFolder(CSIDL_COMMON_PROGRAMS),
      KnownFolder(FOLDERID_Downloads),
      KnownFolder(FOLDERID_PublicDownloads),
  };
  for (const std::wstring& path : refused) {
    std::wstring upper = path;
    CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
    for (const std::wstring& form : {path, upper}) {
      EXPECT_FALSE(DeleteRefusalReason(form.c_str()).empty()) << "not refused: \"" << form << "\"";
    }
  }
  EXPECT_FALSE(DeleteRefusalReason(nullptr).empty());

  const std::wstring allowed[] = {
      appdata + L"\\LumoraData",
      appdata + L"\\LumoraData\\Cache",
      SpecialFolder(CSIDL_PROGRAM_FILESX86) + L"\\Lumora\\",
      SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora",
      SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\LumoraData\\html",
  };
  for (const std::wstring& path : allowed) {
    EXPECT_EQ(DeleteRefusalReason(path.c_str()), L"") << path;
  }
}

TEST(GuardedDeleteDirectory, RefusedFolderKeepsItsContent) {
  // A data subfolder whose path could not be built must not become a delete
  // of the folder above it.
  const std::wstring appdata = SpecialFolder(CSIDL_APPDATA);
  const std::wstring marker = appdata + L"\\lumora_guard_marker";
  ASSERT_TRUE(CreateDirectoryW(marker.c_str(), nullptr));
  EXPECT_FALSE(GuardedDeleteDirectory(JoinPath(std::wstring(MAX_PATH, L'x'), L"Cache").c_str(), kDeleteAll));
  EXPECT_FALSE(GuardedDeleteDirectory((marker + L"\\..").c_str(), kDeleteEmptyFolders));
  EXPECT_FALSE(GuardedDeleteDirectory((appdata + L"\\").c_str(), kDeleteEmptyFolders));
  EXPECT_TRUE(Exists(marker));
  RemoveDirectoryW(marker.c_str());
}

TEST(GuardedDeleteDirectory, DeletesAnOrdinaryTree) {
  ScratchDir scratch(L"guarded");
  const std::wstring tree = scratch / L"tree";
  MakeTree(tree);
  EXPECT_TRUE(GuardedDeleteDirectory((tree + L"\\sub\\..\\").c_str(), kDeleteAll));
  EXPECT_FALSE(Exists(tree));
  EXPECT_TRUE(Exists(scratch.path()));
}
