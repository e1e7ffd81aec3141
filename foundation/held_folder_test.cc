#include "held_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "child_process.h"
#include "name_facts.h"
#include "os_info.h"
#include "scratch_dir.h"
#include "users_grant.h"

using lumora_test::Exists;
using lumora_test::ScratchDir;
using lumora_test::WriteWholeFile;

namespace {

// What a name in the test's folder is made to be.
enum class Plant { kFolder, kNothing, kFile, kFolderLink, kFileLink, kHardLink };

const char* PlantName(Plant plant) {
  static const char* const kNames[] = {"folder",      "nothing",   "file",
                                       "folder link", "file link", "hard link"};
  return kNames[static_cast<int>(plant)];
}

// Makes `path` what `plant` says, with the outside folder and file of
// `scratch` as link targets. False when this system cannot make it.
bool Make(Plant plant, const std::wstring& path, const ScratchDir& scratch) {
  const std::wstring outside = scratch / L"outside", outside_file = scratch / L"outside.txt";
  CreateDirectoryW(outside.c_str(), nullptr);
  WriteWholeFile(outside_file, "outside");
  switch (plant) {
    case Plant::kFolder:
      return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
    case Plant::kNothing:
      return true;
    case Plant::kFile:
      return WriteWholeFile(path, "own");
    case Plant::kFolderLink:
      return lumora_test::PlantFolderLink(path, outside);
    case Plant::kFileLink:
      return lumora_test::PlantFileLink(path, outside_file);
    case Plant::kHardLink:
      return CreateHardLinkW(path.c_str(), outside_file.c_str(), nullptr) != FALSE;
  }
  return false;
}

// Moves `from` to `to` in a second Win32 process ("cmd /c move"), as another
// account would; whether it ran to its end.
bool MoveInAnotherProcess(const std::wstring& from, const std::wstring& to) {
  return lumora_test::RunAndWait(L"cmd.exe /c move \"" + from + L"\" \"" + to + L"\"", 60000);
}

// The facts of a name as ReadNameFacts would give them.
NameFacts Facts(DWORD attributes, DWORD tag, DWORD links, const std::wstring& final_path) {
  NameFacts facts;
  facts.attributes = attributes;
  facts.reparse_tag = tag;
  facts.links = links;
  facts.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.final_path = final_path;
  return facts;
}

}  // namespace

TEST(HeldFolder, ChildrenAreOpenedAsThemselvesAndChecked) {
  struct Case {
    Plant plant;
    NameCheck folder;  // OpenChild
    NameCheck file;    // OpenChildFile
  } cases[] = {
      {Plant::kFolder, NameCheck::kOk, NameCheck::kOtherKind},
      {Plant::kNothing, NameCheck::kMissing, NameCheck::kMissing},
      {Plant::kFile, NameCheck::kOtherKind, NameCheck::kOk},
      {Plant::kFolderLink, NameCheck::kLink, NameCheck::kLink},
      {Plant::kFileLink, NameCheck::kLink, NameCheck::kLink},
      {Plant::kHardLink, NameCheck::kOtherKind, NameCheck::kLink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PlantName(c.plant));
    ScratchDir scratch(L"held");
    const std::wstring base = scratch / L"base";
    ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr));
    if (!Make(c.plant, base + L"\\child", scratch)) {
      ADD_FAILURE() << "cannot plant a " << PlantName(c.plant) << " here";
      continue;
    }
    HeldFolder parent;
    ASSERT_EQ(HeldFolder::OpenTrusted(base + L"\\", &parent), NameCheck::kOk);
    EXPECT_EQ(parent.path(), base);

    HeldFolder child;
    EXPECT_EQ(parent.OpenChild(L"child", HeldFolder::kList, &child), c.folder);
    EXPECT_EQ(child.valid(), c.folder == NameCheck::kOk);
    if (child.valid()) {
      EXPECT_EQ(child.path(), base + L"\\child");
    }
    lumora::ScopedHandle file;
    EXPECT_EQ(parent.OpenChildFile(L"child", FILE_READ_ATTRIBUTES, FILE_SHARE_READ, &file), c.file);
    EXPECT_EQ(file.valid(), c.file == NameCheck::kOk);

    // From the parent's parent down, the same.
    HeldFolder top, below;
    std::wstring failed_at;
    ASSERT_EQ(HeldFolder::OpenTrusted(scratch.path(), &top), NameCheck::kOk);
    EXPECT_EQ(top.OpenBelow(L"base\\child", HeldFolder::kList, false, &below, &failed_at), c.folder);
    if (c.folder != NameCheck::kOk) {
      EXPECT_EQ(failed_at, base + L"\\child");
    }

    // Made where missing; kept as it is elsewhere.
    HeldFolder made;
    const NameCheck make = parent.MakeChild(L"child", true, HeldFolder::kList, &made);
    EXPECT_EQ(make, c.plant == Plant::kNothing ? NameCheck::kOk : c.folder);
    if (c.plant == Plant::kNothing) lumora_test::ExpectUsersGrant(base + L"\\child", true);
    EXPECT_EQ(lumora_test::ReadTextFile(scratch / L"outside.txt"), "outside");
    EXPECT_FALSE(Exists(scratch / L"outside\\child"));
    lumora_test::ExpectUsersGrant(scratch / L"outside", false);
    lumora_test::RemovePlantedLink(base + L"\\child");
  }
}

TEST(HeldFolder, ALinkBelowATrustedFolderIsSeenThroughIt) {
  // The trusted folder may itself be reached through a link; its children are
  // checked against where it lies.
  ScratchDir scratch(L"held_trusted");
  const std::wstring real = scratch / L"real", link = scratch / L"link";
  ASSERT_TRUE(CreateDirectoryW(real.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((real + L"\\child").c_str(), nullptr));
  if (!lumora_test::PlantFolderLink(link, real)) GTEST_SKIP() << "no folder links here";
  HeldFolder trusted, child;
  ASSERT_EQ(HeldFolder::OpenTrusted(link, &trusted), NameCheck::kOk);
  EXPECT_EQ(trusted.OpenChild(L"child", HeldFolder::kList, &child), NameCheck::kOk);
  EXPECT_EQ(trusted.OpenChild(L"..", HeldFolder::kList, &child), NameCheck::kFailed);
  EXPECT_EQ(trusted.OpenChild(L"a\\b", HeldFolder::kList, &child), NameCheck::kFailed);
  // Through the link, the folder named is a link.
  EXPECT_EQ(OpenFolderInParent(link, HeldFolder::kList, &child), NameCheck::kLink);
  lumora_test::RemovePlantedLink(link);
}

TEST(HeldFolder, AHeldFolderCannotBeMovedAway) {
  ScratchDir scratch(L"held_move");
  const std::wstring folder = scratch / L"Lumora", away = scratch / L"away";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  for (DWORD rights : {HeldFolder::kList, HeldFolder::kDelete | HeldFolder::kGrant}) {
    SCOPED_TRACE(testing::Message() << "rights " << rights);
    HeldFolder held;
    ASSERT_EQ(OpenFolderInParent(folder, rights, &held), NameCheck::kOk);
    ASSERT_TRUE(MoveInAnotherProcess(folder, away));
    EXPECT_TRUE(Exists(folder));
    EXPECT_FALSE(Exists(away));
  }
  // Let go, it moves.
  ASSERT_TRUE(MoveInAnotherProcess(folder, away));
  EXPECT_TRUE(Exists(away));
  EXPECT_FALSE(Exists(folder));
}

// The check of a name opened as itself, on the facts it decides from: a link
// that Windows opens as itself lies where its name is, so only its tag tells.
TEST(HeldFolder, CheckNameDecidesFromTheFacts) {
  const std::wstring where = L"\\\\?\\C:\\Lumora\\x";
  const std::wstring elsewhere = L"\\\\?\\D:\\outside";
  constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
  constexpr DWORD kReparse = FILE_ATTRIBUTE_REPARSE_POINT;
  struct Case {
    const char* what;
    DWORD attributes, tag, links;
    const std::wstring& final_path;
    NameCheck as_folder, as_file;
  } cases[] = {
      {"own folder", kFolder, 0, 1, where, NameCheck::kOk, NameCheck::kOtherKind},
      {"own file", 0, 0, 1, where, NameCheck::kOtherKind, NameCheck::kOk},
      {"junction opened as itself", kFolder | kReparse, IO_REPARSE_TAG_MOUNT_POINT, 1, where,
       NameCheck::kLink, NameCheck::kLink},
      {"folder symlink opened as itself", kFolder | kReparse, IO_REPARSE_TAG_SYMLINK, 1, where,
       NameCheck::kLink, NameCheck::kLink},
      {"file symlink opened as itself", kReparse, IO_REPARSE_TAG_SYMLINK, 1, where,
       NameCheck::kLink, NameCheck::kLink},
      {"folder reached through a link", kFolder, 0, 1, elsewhere, NameCheck::kLink,
       NameCheck::kLink},
      {"hard-linked file", 0, 0, 2, where, NameCheck::kOtherKind, NameCheck::kLink},
      {"deduplicated file", kReparse, IO_REPARSE_TAG_DEDUP, 1, where, NameCheck::kOtherKind,
       NameCheck::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NameFacts facts = Facts(c.attributes, c.tag, c.links, c.final_path);
    EXPECT_EQ(CheckName(facts, where, true), c.as_folder);
    EXPECT_EQ(CheckName(facts, where, false), c.as_file);
  }
}

TEST(NameFacts, OnlyNameSurrogateReparsePointsAreLinks) {
  const std::wstring where = L"\\\\?\\C:\\Lumora\\x";
  struct Case {
    DWORD attributes;
    DWORD tag;
    DWORD links;
    const wchar_t* final_path;
    NameKind kind;
  } cases[] = {
      {FILE_ATTRIBUTE_DIRECTORY, 0, 1, where.c_str(), NameKind::kOwnFolder},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_MOUNT_POINT, 1,
       where.c_str(), NameKind::kLink},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, 1,
       where.c_str(), NameKind::kLink},
      // Cloud files and deduplication keep a reparse point on what they hold.
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0x9000001A, 1, where.c_str(),
       NameKind::kOwnFolder},
      {FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, 1, where.c_str(), NameKind::kOwnFile},
      {FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_DEDUP, 1, L"\\\\?\\D:\\x", NameKind::kLink},
      {FILE_ATTRIBUTE_ARCHIVE, 0, 2, where.c_str(), NameKind::kLink},
      {FILE_ATTRIBUTE_ARCHIVE, 0, 1, L"\\\\?\\C:\\LUMORA\\X", NameKind::kOwnFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.attributes << " tag " << c.tag);
    EXPECT_EQ(KindOfName(Facts(c.attributes, c.tag, c.links, c.final_path), where), c.kind);
  }
}
