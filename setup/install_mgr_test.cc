// wine-prefix: own
#include "install_mgr.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "install_names.h"
#include "folder_list.h"
#include "link_swap.h"
#include "payload_test_support.h"
#include "qen_log_handle.h"
#include "registry_util.h"
#include "scoped_handle.h"
#include "scratch_dir.h"
#include "setup_test_support.h"
#include "sys_util.h"
#include "updater_fake_client.h"

namespace {

TEST(InstallMgr, SetInstallPathAppendsTheProductFolderOnce) {
  struct Case {
    const wchar_t* chosen;
    const wchar_t* install;
  } cases[] = {
      {L"D:\\Apps", L"D:\\Apps\\Lumora\\"},
      {L"D:\\Apps\\", L"D:\\Apps\\Lumora\\"},
      {L"D:\\Lumora", L"D:\\Lumora\\"},
      {L"D:\\Lumora\\Docs", L"D:\\Lumora\\Docs\\"},
      // The test is case-sensitive.
      {L"D:\\lumora", L"D:\\lumora\\Lumora\\"},
      {L"D:\\", L"D:\\Lumora\\"},
  };
  for (const Case& c : cases) {
    CKVInstallMgr manager;
    manager.SetInstallPath(c.chosen);
    EXPECT_EQ(manager.GetInstallPath(), c.install);
  }
}

TEST(InstallMgr, InstallPathIsTheRegisteredFolderWhenItExists) {
  const std::wstring fallback = DefaultInstallFolder();
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  EXPECT_EQ(CKVInstallMgr().GetInstallPath(), fallback);

  ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue,
                             L"C:\\Removed\\Lumora\\"));
  EXPECT_EQ(CKVInstallMgr().GetInstallPath(), fallback);

  CreateDirTree(L"C:\\Kept\\Client");
  ASSERT_TRUE(
      RegWriteString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, L"C:\\Kept\\Client"));
  // Taken as registered, without a backslash added.
  EXPECT_EQ(CKVInstallMgr().GetInstallPath(), L"C:\\Kept\\Client");
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
}

TEST(InstallMgr, FreeSpaceOfTheDrive) {
  uint64_t megabytes = 0;
  EXPECT_FALSE(GetFreeDiskMB(L"", &megabytes));
  EXPECT_TRUE(GetFreeDiskMB(L"C:\\no\\such\\folder\\", &megabytes));
  EXPECT_GT(megabytes, 0u);

  // A drive letter that is not mapped fails at once, without a system box.
  wchar_t missing[] = L"A:\\Lumora\\";
  for (wchar_t letter = L'Q'; letter <= L'Y'; ++letter) {
    missing[0] = letter;
    if (::GetDriveTypeW(std::wstring(missing, 3).c_str()) == DRIVE_NO_ROOT_DIR) break;
  }
  const DWORD start = ::GetTickCount();
  EXPECT_FALSE(GetFreeDiskMB(missing, &megabytes));
  EXPECT_LT(::GetTickCount() - start, 5000u);
}

TEST(InstallMgr, LargestFixedDriveAndDiskCheck) {
  std::wstring root;
  ASSERT_TRUE(CKVInstallMgr::FindLargestFixedDrive(&root));
  EXPECT_EQ(root.size(), 3u);
  EXPECT_EQ(::GetDriveTypeW(root.c_str()), static_cast<UINT>(DRIVE_FIXED));

  // Plenty of space: the folder stays the default one.
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  CKVInstallMgr manager;
  EXPECT_TRUE(manager.CheckDiskSpace());
  EXPECT_EQ(manager.GetInstallPath(), DefaultInstallFolder());
}

TEST(InstallMgr, NotifyUpdaterPostsTheResult) {
  CKVInstallMgr manager;
  // No updater window: nothing happens, at once.
  const DWORD start = ::GetTickCount();
  manager.NotifyUpdater(true);
  EXPECT_LT(::GetTickCount() - start, 2000u);

  UpdaterFake updater;
  ASSERT_TRUE(updater.Start());
  manager.NotifyUpdater(true);
  manager.NotifyUpdater(false);
  ASSERT_TRUE(updater.WaitForResults(2, 10000));
  EXPECT_EQ(updater.Results(), (std::vector<int>{1, 0}));
}

// The silent road, in this process (which embeds the payload): the result
// reaches the updater and no report client is ever made, so nothing is sent.
TEST(InstallMgr, SilentInstallPostsTheResultAndReportsNothing) {
  RegDeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  UpdaterFake updater;
  ASSERT_TRUE(updater.Start());
  CKVInstallMgr manager;
  manager.SilentInstall();
  ASSERT_TRUE(updater.WaitForResults(1, 10000));
  EXPECT_EQ(updater.Results(), std::vector<int>{1});
  EXPECT_TRUE(::PathFileExistsW((DefaultInstallFolder() + L"1.15.1.44\\Lumora.exe").c_str()));
  EXPECT_EQ(CQenLogHandle::GetInstance(false), nullptr);
}

// The interactive road deletes the previous installation's tree through
// handles: a folder of it swapped for a link once listed is not entered, and
// the installation goes on. (Runs after the silent road, which must make no
// report client.)
TEST(InstallMgr, PreviousFolderSwappedForALinkIsNotEntered) {
  CreateDirTree(L"C:\\Swapped\\Lumora\\1.15.1.30");
  ASSERT_TRUE(lumora_test::WriteWholeFile(L"C:\\Swapped\\Lumora\\1.15.1.30\\stale.dll", "old"));
  CreateDirTree(L"C:\\Swapped\\Outside");
  ASSERT_TRUE(lumora_test::WriteWholeFile(L"C:\\Swapped\\Outside\\keep.txt", "keep"));
  CKVInstallMgr manager;
  manager.SetInstallPath(L"C:\\Swapped");
  {
    lumora_test::ScopedLinkSwap swap(RacePoint::kDeleteListed,
                                     L"C:\\Swapped\\Lumora\\1.15.1.30", L"C:\\Swapped\\Outside",
                                     true);
    manager.Install();
    ASSERT_TRUE(swap.Reached());
    if (!swap.planted()) GTEST_SKIP() << "no folder links here";
  }
  EXPECT_EQ(lumora_test::ReadTextFile(L"C:\\Swapped\\Outside\\keep.txt"), "keep");
  EXPECT_TRUE(::PathFileExistsW(L"C:\\Swapped\\Lumora\\1.15.1.44\\Lumora.exe"));
  lumora_test::RemovePlantedLink(L"C:\\Swapped\\Lumora\\1.15.1.30");
}

// Each attempt works on the folder it was given. A first attempt that fails
// after taking its hold (a file another program holds open where the payload
// has its version folder) lets it go: a retry into another folder fills that
// one, and one into the same folder, once the program has ended, empties it
// and installs.
TEST(InstallMgr, EachAttemptWorksOnTheFolderItWasGiven) {
  struct Finish : IInstallNotify {
    void OnInstallStart() override {}
    void OnInstallFinished(bool success) override { results.push_back(success); }
    std::vector<bool> results;
  } finish;
  const std::wstring first = L"C:\\Attempts\\One\\Lumora\\";
  const std::wstring second = L"C:\\Attempts\\Two\\Lumora\\";
  CreateDirTree(first.c_str());
  lumora::ScopedHandle obstacle(CreateFileW((first + L"1.15.1.44").c_str(),
                                            GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(obstacle);
  const auto registered = [] {
    wchar_t path[MAX_PATH] = {};
    RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, kInstallPathValue, path, sizeof(path));
    return std::wstring(path);
  };

  CKVInstallMgr manager;
  manager.SetNotify(&finish);
  manager.SetInstallPath(L"C:\\Attempts\\One");
  manager.Install();
  ASSERT_EQ(finish.results, std::vector<bool>{false});
  const std::vector<std::wstring> first_after_failure = lumora_test::ListTree(first);

  manager.SetInstallPath(L"C:\\Attempts\\Two");
  manager.Install();
  EXPECT_EQ(finish.results, (std::vector<bool>{false, true}));
  ExpectSameTree(PayloadClientDir(), second.substr(0, second.size() - 1));
  EXPECT_EQ(lumora_test::ListTree(first), first_after_failure);
  EXPECT_EQ(registered(), second);

  obstacle.reset();
  manager.SetInstallPath(L"C:\\Attempts\\One");
  manager.Install();
  EXPECT_EQ(finish.results, (std::vector<bool>{false, true, true}));
  ExpectSameTree(PayloadClientDir(), first.substr(0, first.size() - 1));
  EXPECT_EQ(registered(), first);
}

}  // namespace
