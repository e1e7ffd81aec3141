// The test program embeds the built payload as the installer does.
#include "payload_resource.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "child_process.h"
#include "folder_list.h"
#include "install_folder_hold.h"
#include "links.h"
#include "payload_test_support.h"
#include "program_dir.h"
#include "race_hook.h"
#include "scoped_handle.h"
#include "temp_paths.h"
#include "text_convert.h"

using lumora_test::WriteWholeFile;

namespace {

void CountCalls(void* user, const uint32_t*) { ++*static_cast<uint32_t*>(user); }

class PayloadResource : public testing::Test {
 protected:
  bool Archived() const { return PathFileExistsW((install_ + kPayloadFileName).c_str()) != FALSE; }

  lumora_test::ScopedTempDir temp_;
  const std::wstring install_ = temp_.path() + L"\\Program Files (x86)\\Lumora\\";
  const HMODULE self_ = GetModuleHandleW(nullptr);
};

TEST_F(PayloadResource, UnpacksIntoANewInstallFolderAndRemovesTheArchive) {
  uint32_t calls = 0;
  ExtractProgress progress;
  progress.func = CountCalls;
  progress.user = &calls;
  ASSERT_TRUE(ExtractPayloadResource(install_, self_, true, &progress));
  ExpectSameTree(PayloadClientDir(), install_.substr(0, install_.size() - 1));
  EXPECT_FALSE(Archived());
  EXPECT_EQ(calls, g_nTotalFiles);
}

TEST_F(PayloadResource, ReplacesALeftoverArchive) {
  ASSERT_TRUE(ExtractPayloadResource(install_, self_, false, nullptr));
  const std::wstring leftover = install_ + kPayloadFileName;
  ASSERT_TRUE(WriteWholeFile(leftover, "leftover"));
  SetFileAttributesW(leftover.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);

  EXPECT_TRUE(ExtractPayloadResource(install_, self_, true, nullptr));
  EXPECT_FALSE(Archived());
}

// A link planted as "Active.7z" is removed, never written through.
TEST_F(PayloadResource, ArchiveIsNotWrittenThroughALink) {
  enum class Plant { kFolderLink, kFileLink, kHardLink };
  const Plant plants[] = {Plant::kFolderLink, Plant::kFileLink, Plant::kHardLink};
  for (const Plant plant : plants) {
    SCOPED_TRACE(static_cast<int>(plant));
    lumora_test::ScopedTempDir root;
    lumora_test::ScopedTempDir outside;
    const std::wstring install = root.path() + L"\\Lumora\\";
    const std::wstring archive = install + kPayloadFileName;
    const std::wstring target = outside.Path(L"target.bin");
    ASSERT_TRUE(WriteWholeFile(target, "outside target"));
    ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
    bool planted = false;
    switch (plant) {
      case Plant::kFolderLink:
        planted = lumora_test::PlantFolderLink(archive, outside.path());
        break;
      case Plant::kFileLink:
        planted = lumora_test::PlantFileLink(archive, target);
        break;
      case Plant::kHardLink:
        planted = CreateHardLinkW(archive.c_str(), target.c_str(), nullptr) != FALSE;
        break;
    }
    if (!planted) GTEST_SKIP() << "no links here";

    EXPECT_TRUE(ExtractPayloadResource(install, self_, true, nullptr));
    EXPECT_FALSE(PathFileExistsW(archive.c_str()));
    EXPECT_EQ(lumora_test::ListTree(outside.path()), std::vector<std::wstring>{L"target.bin"});
    EXPECT_EQ(lumora_test::ReadWholeFile(target), "outside target");
  }
}

TEST_F(PayloadResource, FailuresLeaveNoArchiveBehind) {
  ASSERT_TRUE(ExtractPayloadResource(install_, self_, false, nullptr));
  {
    const std::wstring client = install_ + L"1.15.1.44\\Lumora.exe";
    lumora::ScopedHandle held(
        CreateFileW(client.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(ExtractPayloadResource(install_, self_, true, nullptr));
    EXPECT_FALSE(Archived());
  }
  // A module without the resource.
  EXPECT_FALSE(ExtractPayloadResource(install_, GetModuleHandleW(L"kernel32.dll"), true, nullptr));
  EXPECT_FALSE(Archived());
  EXPECT_FALSE(ExtractPayloadResource(L"", self_, true, nullptr));
}

// Where the install folder is moved to, and what is put at its name, when the
// race point `g_repoint_at` comes.
struct Repoint {
  RacePoint at;
  std::wstring install, moved_to, other;
  bool done = false;
};
Repoint* g_repoint = nullptr;

void RepointInstallFolder(RacePoint point, const std::wstring&) {
  Repoint& r = *g_repoint;
  if (point != r.at || r.done) return;
  r.done = true;
  // From the Unix side, as another account would; a Win32 move is refused
  // while the folder is held.
  namespace li = lumora_test::links_internal;
  const std::wstring& moved = r.moved_to;
  li::RunUnixProgram(L"/bin/mv", li::QuotedUnixPath(r.install) + L" " + li::QuotedUnixPath(moved),
                     [&moved] { return PathIsDirectoryW(moved.c_str()) != FALSE; });
  lumora_test::PlantFolderLink(r.install, r.other);
}

// The install folder re-pointed at a folder holding another archive between
// the steps of "Active.7z": the archive written is the one unpacked (or the
// unpack fails) and the one deleted; the other folder is never touched.
TEST_F(PayloadResource, ArchiveStepsKeepToTheArchiveWritten) {
  const struct {
    RacePoint at;
    bool unpacked;
  } rows[] = {{RacePoint::kArchiveWritten, false}, {RacePoint::kArchiveUnpacked, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.at));
    lumora_test::ScopedTempDir root;
    lumora_test::ScopedTempDir other;
    const std::string other_archive = lumora_test::ReadWholeFile(PayloadCoderArchive(L"copy"));
    ASSERT_TRUE(WriteWholeFile(other.Path(kPayloadFileName), other_archive));
    Repoint repoint{row.at, root.Path(L"Lumora"), root.Path(L"moved"), other.path()};
    g_repoint = &repoint;
    SetRaceHookForTesting(RepointInstallFolder);
    const bool unpacked = ExtractPayloadResource(repoint.install + L"\\", self_, false, nullptr);
    SetRaceHookForTesting(nullptr);
    ASSERT_TRUE(repoint.done);
    lumora_test::RemovePlantedLink(repoint.install);

    EXPECT_EQ(unpacked, row.unpacked);
    EXPECT_EQ(lumora_test::ListTree(other.path()), std::vector<std::wstring>{kPayloadFileName});
    EXPECT_EQ(lumora_test::ReadWholeFile(other.Path(kPayloadFileName)), other_archive);
    // Wine deletes a file on its close only while it still has the name it
    // was opened by: moved from the Unix side, the archive stays there.
    DeleteFileW((repoint.moved_to + L"\\" + kPayloadFileName).c_str());
    if (row.unpacked) ExpectSameTree(PayloadClientDir(), repoint.moved_to);
  }
}

// Only "Active.7z" swapped, once written, for a valid archive of other
// content: the unpack reads the archive through the handle it was written
// through, never anew by its name.
TEST_F(PayloadResource, AnArchiveSwappedAfterItsWriteIsNotWhatIsUnpacked) {
  lumora_test::ScopedTempDir root;
  const std::wstring install = root.Path(L"Lumora");
  const std::wstring archive = install + L"\\" + kPayloadFileName;
  const std::wstring moved = root.Path(L"moved.7z");
  static struct Swap {
    std::wstring archive, moved;
    std::string other;
    bool done = false;
  } swap;
  swap = {archive, moved, lumora_test::ReadWholeFile(PayloadTestArchive(L"long.7z"))};
  ASSERT_FALSE(swap.other.empty());
  SetRaceHookForTesting([](RacePoint point, const std::wstring& path) {
    if (point != RacePoint::kArchiveWritten || path != swap.archive || swap.done) return;
    swap.done = true;
    // From the Unix side: the archive is shared for reading only.
    namespace li = lumora_test::links_internal;
    li::RunUnixProgram(L"/bin/mv",
                       li::QuotedUnixPath(swap.archive) + L" " + li::QuotedUnixPath(swap.moved),
                       [] { return PathFileExistsW(swap.moved.c_str()) != FALSE; });
    WriteWholeFile(swap.archive, swap.other);
  });
  const bool unpacked = ExtractPayloadResource(install + L"\\", self_, false, nullptr);
  SetRaceHookForTesting(nullptr);
  ASSERT_TRUE(swap.done) << "race point kArchiveWritten never reached";
  ASSERT_TRUE(PathFileExistsW(moved.c_str())) << "the archive was not moved aside";
  EXPECT_TRUE(unpacked);
  EXPECT_FALSE(PathFileExistsW((install + L"\\long").c_str()));
  DeleteFileW(archive.c_str());
  ExpectSameTree(PayloadClientDir(), install);
}

// An "Active.7z" another program planted, keeps open for writing and writes
// into once the installer has written its archive: what that program wrote
// is never unpacked. A file it shares for deleting is deleted first (at once
// where the system can, so the archive is made new); one it does not share
// so, or whose name stays until it lets go, fails the unpack before it starts.
TEST_F(PayloadResource, AnArchivePlantedAndHeldByAnotherProgramIsNeverUnpacked) {
  const std::wstring other = PayloadTestArchive(L"long.7z");
  for (const wchar_t* share : {L"rwd", L"rw"}) {
    SCOPED_TRACE(lumora_test::Utf8(share));
    lumora_test::ScopedTempDir root;
    const std::wstring install = root.Path(L"Lumora");
    const std::wstring archive = install + L"\\" + kPayloadFileName;
    ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(archive, lumora_test::ReadWholeFile(other)));

    const std::wstring tag = L"lumora_holder_" + std::to_wstring(GetCurrentProcessId()) + share;
    lumora::ScopedHandle ready(CreateEventW(nullptr, TRUE, FALSE, (tag + L"_ready").c_str()));
    static lumora::ScopedHandle write_on, written;
    write_on.reset(CreateEventW(nullptr, TRUE, FALSE, (tag + L"_write").c_str()));
    written.reset(CreateEventW(nullptr, TRUE, FALSE, (tag + L"_written").c_str()));
    lumora_test::ChildProcess holder(lumora_test::QuotedCommand(
        lumora_test::BesideProgram(L"fileholder.exe"),
        L"--ready=" + tag + L"_ready --share=" + share + L" --write=\"" + other +
            L"\" --write-on=" + tag + L"_write --written=" + tag + L"_written \"" + archive +
            L"\""));
    const HANDLE up[] = {ready.get(), holder.handle()};
    ASSERT_EQ(WaitForMultipleObjects(2, up, FALSE, 60000), WAIT_OBJECT_0)
        << "fileholder not up, exit code " << holder.ExitCode();

    SetRaceHookForTesting([](RacePoint point, const std::wstring&) {
      if (point != RacePoint::kArchiveWritten) return;
      SetEvent(write_on.get());
      WaitForSingleObject(written.get(), 10000);
    });
    const bool unpacked = ExtractPayloadResource(install + L"\\", self_, false, nullptr);
    SetRaceHookForTesting(nullptr);

    EXPECT_FALSE(PathFileExistsW((install + L"\\long").c_str()));
    if (unpacked) {
      holder.Terminate();
      DeleteFileW(archive.c_str());
      ExpectSameTree(PayloadClientDir(), install);
    } else {
      EXPECT_FALSE(PathFileExistsW((install + L"\\1.15.1.44").c_str()));
    }
    if (std::wstring(share) == L"rw") EXPECT_FALSE(unpacked);
  }
}

// An install folder named by a short name or with "." and ".." steps is the
// folder itself: it is checked in its full, long form and installed into.
TEST_F(PayloadResource, AnInstallFolderGivenInAnotherFormIsInstalledAsItself) {
  const auto short_name = [](const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(buffer) : std::wstring();
  };
  struct Case {
    const char* what;
    const wchar_t* folder;  // the real folder, below the root
    bool exists;            // made before the install
    std::wstring (*given)(const std::wstring& folder);
  } cases[] = {
      {"short name", L"Lumora Client Folder", true, nullptr},
      {"short name, no backslash", L"Lumora Client Folder", true, nullptr},
      {"trailing dot", L"Lumora", true, [](const std::wstring& f) { return f + L"\\."; }},
      {"dot step", L"Lumora", false, [](const std::wstring& f) { return f + L"\\.\\"; }},
      {"dot-dot step", L"Lumora", false,
       [](const std::wstring& f) { return f + L"\\sub\\..\\"; }},
      {"dot-dot last", L"Lumora", true, [](const std::wstring& f) { return f + L"\\sub\\.."; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumora_test::ScopedTempDir root;
    const std::wstring folder = root.Path(c.folder);
    if (c.exists) ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::wstring given;
    if (c.given) {
      given = c.given(folder);
    } else {
      given = short_name(folder);
      ASSERT_FALSE(given.empty());
      ASSERT_NE(given, folder) << "no short name here";
      if (std::string(c.what) == "short name") given += L"\\";
    }
    if (!ExtractPayloadResource(given, self_, false, nullptr)) {
      ADD_FAILURE() << "not installed: " << lumora_test::Utf8(given);
      continue;
    }
    ExpectSameTree(PayloadClientDir(), folder);
  }
}

// While the installer holds the install folder, another process cannot move
// it away (to put a link in its place): the payload lands in it.
TEST_F(PayloadResource, AHeldInstallFolderCannotBeMovedAway) {
  const std::wstring folder = install_.substr(0, install_.size() - 1);
  const std::wstring away = temp_.path() + L"\\away";
  const auto move_away = [&folder, &away] {
    return lumora_test::RunAndWait(L"cmd.exe /c move \"" + folder + L"\" \"" + away + L"\"", 60000);
  };
  {
    HeldFolder held;
    ASSERT_TRUE(HoldInstallFolder(install_, &held));
    ASSERT_TRUE(move_away());
    EXPECT_FALSE(PathFileExistsW(away.c_str()));
    ASSERT_TRUE(ExtractPayloadResource(held, self_, false, nullptr));
    ASSERT_TRUE(move_away());
    EXPECT_FALSE(PathFileExistsW(away.c_str()));
  }
  ExpectSameTree(PayloadClientDir(), folder);
  // Let go, it moves.
  ASSERT_TRUE(move_away());
  EXPECT_TRUE(PathIsDirectoryW(away.c_str()));
}

TEST(ExtractProgressPercent, RisesFromZeroToEightyNine) {
  struct Case {
    uint32_t index, total;
    int percent;
  } cases[] = {
      {0, 1, 0}, {0, 200, 0}, {1, 2, 45}, {99, 100, 89}, {12, 100, 10}, {13, 100, 11}, {5, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractProgressPercent(c.index, c.total), c.percent) << c.index << "/" << c.total;

  int last = 0;
  for (uint32_t i = 0; i < 37; ++i) {
    const int percent = ExtractProgressPercent(i, 37);
    EXPECT_GE(percent, last);
    last = percent;
  }
  EXPECT_LE(last, 89);
}

}  // namespace
