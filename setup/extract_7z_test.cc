#include "extract_7z.h"

#include <windows.h>
#include <shlwapi.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "folder_list.h"
#include "links.h"
#include "log.h"
#include "log_base.h"
#include "logreader.h"
#include "name_facts.h"
#include "payload_entry.h"
#include "payload_test_support.h"
#include "scoped_handle.h"
#include "seven_zip_archive.h"
#include "temp_paths.h"
#include "text_convert.h"

using lumora_test::ListTree;
using lumora_test::ReadWholeFile;
using lumora_test::Utf8;
using lumora_test::WriteWholeFile;

namespace {

void RecordIndex(void* user, const uint32_t* index) {
  static_cast<std::vector<uint32_t>*>(user)->push_back(*index);
}

// What the test build refuses while it lives: LUMORA_DECODE_AHEAD_REFUSE
// names the decode-ahead's "block", "dictionary" or "thread";
// LUMORA_LINK_REMOVE_REFUSE=1 every link removal. A null value sets nothing.
class ScopedRefusal {
 public:
  ScopedRefusal(const wchar_t* variable, const wchar_t* what) : variable_(variable) {
    SetEnvironmentVariableW(variable_, what);
  }
  ~ScopedRefusal() { SetEnvironmentVariableW(variable_, nullptr); }
  ScopedRefusal(const ScopedRefusal&) = delete;
  ScopedRefusal& operator=(const ScopedRefusal&) = delete;

 private:
  const wchar_t* variable_;
};

// Every file and folder under `root`: its attributes, and a file's size and
// content hash.
std::map<std::wstring, std::string> Snapshot(const std::wstring& root) {
  std::map<std::wstring, std::string> state;
  for (const std::wstring& entry : ListTree(root)) {
    const std::wstring path = root + L"\\" + entry;
    std::string facts = "attributes " + std::to_string(GetFileAttributesW(path.c_str()));
    if (entry.back() != L'\\') {
      const std::string content = ReadWholeFile(path);
      facts += ", " + std::to_string(content.size()) + " bytes, hash " +
               std::to_string(std::hash<std::string>()(content));
    }
    state[entry] = facts;
  }
  return state;
}

// Every entry under `root` is a real folder, or a file with one name, where
// its path says: no link is left.
void ExpectRealTree(const std::wstring& root) {
  lumora::ScopedHandle folder(CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  const std::wstring root_final = FinalPathOf(folder.get());
  ASSERT_FALSE(root_final.empty());
  for (std::wstring entry : ListTree(root)) {
    const bool is_folder = entry.back() == L'\\';
    if (is_folder) entry.pop_back();
    lumora::ScopedHandle name(OpenNameItself((root + L"\\" + entry).c_str(), FILE_READ_ATTRIBUTES));
    NameFacts facts;
    ASSERT_TRUE(name && ReadNameFacts(name.get(), &facts)) << Utf8(entry);
    EXPECT_EQ(KindOfName(facts, FinalPathBelow(root_final, entry)),
              is_folder ? NameKind::kOwnFolder : NameKind::kOwnFile)
        << Utf8(entry) << " lies at " << Utf8(facts.final_path);
  }
}

class Extract7z : public testing::Test {
 protected:
  bool Unpack(const std::wstring& archive, const std::wstring& destination) {
    return Extract7zArchive(archive.c_str(), destination.c_str(), nullptr);
  }

  // The lines the process log gets while `run` runs.
  template <typename Run>
  std::string Logged(Run run) {
    const std::wstring log = temp_.path() + L"\\extract.log";
    InitLog(false, log.c_str(), 10);
    run();
    GetLogger().Shutdown();
    logreader::LogFile file;
    EXPECT_TRUE(logreader::ReadLogFile(log, &file));
    DeleteFileW(log.c_str());
    std::string text;
    for (const logreader::Record& record : file.records) text += record.Text();
    return text;
  }

  const std::wstring payload_ = PayloadArchivePath();
  const std::wstring client_ = PayloadClientDir();
  lumora_test::ScopedTempDir temp_;
};

TEST_F(Extract7z, BuiltPayloadUnpacksByteForByte) {
  std::vector<uint32_t> indices;
  ExtractProgress progress;
  progress.func = RecordIndex;
  progress.user = &indices;
  ASSERT_TRUE(Extract7zArchive(payload_.c_str(), temp_.path().c_str(), &progress));

  // Sub-folders, the empty file and the non-ASCII names are all in the client.
  const std::vector<std::wstring> tree = ListTree(client_);
  ExpectSameTree(client_, temp_.path());
  EXPECT_EQ(g_nTotalFiles, tree.size());
  ASSERT_EQ(indices.size(), tree.size());
  for (uint32_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], i);
}

// Blocks decoded ahead of the writes (LZMA2, with or without the x86 filter,
// one block or several, mixed with others) and blocks the SDK decodes whole.
TEST_F(Extract7z, EveryCoderAndBlockLayoutUnpacksByteForByte) {
  const size_t entries = ListTree(client_).size();
  for (const wchar_t* name : {L"blocks", L"mixed", L"lzma2", L"lzma", L"bcj2", L"copy"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    lumora_test::ScopedTempDir destination;
    std::vector<uint32_t> indices;
    ExtractProgress progress;
    progress.func = RecordIndex;
    progress.user = &indices;
    ASSERT_TRUE(Extract7zArchive(PayloadCoderArchive(name).c_str(), destination.path().c_str(),
                                 &progress));
    ExpectSameTree(client_, destination.path());
    EXPECT_EQ(g_nTotalFiles, entries);
    EXPECT_EQ(indices.size(), entries);
  }
}

TEST_F(Extract7z, UnpackingAgainReplacesFilesInTheWay) {
  ASSERT_TRUE(Unpack(payload_, temp_.path()));
  const std::wstring launcher = temp_.path() + L"\\Launch.exe";
  ASSERT_TRUE(WriteWholeFile(launcher, "stale"));
  SetFileAttributesW(launcher.c_str(),
                     FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

  // The packed read-only file is read-only on disk now, and is replaced too.
  ASSERT_TRUE(Unpack(payload_, temp_.path()));
  ExpectSameTree(client_, temp_.path());
  for (const std::wstring& file : {launcher, temp_.path() + L"\\1.15.1.44\\Lumora.exe"}) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
  }
  const std::wstring readme = temp_.path() + L"\\1.15.1.44\\resources\\skin\\readme.txt";
  EXPECT_NE(GetFileAttributesW(readme.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// Without memory for the block or the decoder's dictionary, or without a
// thread, a block is decoded whole, as the SDK does, and unpacks the same. The
// payload is one block larger than the dictionary; "blocks" has small blocks
// behind the x86 filter.
TEST_F(Extract7z, RefusedDecodeAheadUnpacksTheWholeBlock) {
  const size_t entries = ListTree(client_).size();
  struct Case {
    const wchar_t* refused;
    const char* logged;
  } cases[] = {{L"block", "(memory)"}, {L"dictionary", "(memory)"}, {L"thread", "(thread)"}};
  for (const Case& c : cases) {
    for (const std::wstring& archive : {payload_, PayloadCoderArchive(L"blocks")}) {
      SCOPED_TRACE(testing::PrintToString(std::wstring(c.refused) + L" " + archive));
      ScopedRefusal refusal(L"LUMORA_DECODE_AHEAD_REFUSE", c.refused);
      lumora_test::ScopedTempDir destination;
      std::vector<uint32_t> indices;
      ExtractProgress progress;
      progress.func = RecordIndex;
      progress.user = &indices;
      bool unpacked = false;
      const std::string log = Logged([&] {
        unpacked = Extract7zArchive(archive.c_str(), destination.path().c_str(), &progress);
      });
      ASSERT_TRUE(unpacked) << log;
      ExpectSameTree(client_, destination.path());
      ASSERT_EQ(indices.size(), entries);
      for (uint32_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], i);
      EXPECT_NE(log.find(std::string("decode ahead of block 0 refused ") + c.logged),
                std::string::npos)
          << log;
    }
  }
}

// A file held open without sharing stops the unpack, and keeps its content
// and its attributes, also those that had to be cleared to replace it.
TEST_F(Extract7z, FileHeldOpenStopsTheUnpack) {
  ASSERT_TRUE(Unpack(payload_, temp_.path()));
  const std::wstring client = temp_.path() + L"\\1.15.1.44\\Lumora.exe";
  const DWORD refusing = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD held_attributes[] = {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY, refusing};
  for (DWORD attributes : held_attributes) {
    SCOPED_TRACE(attributes);
    SetFileAttributesW(client.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(WriteWholeFile(client, "in use"));
    ASSERT_TRUE(SetFileAttributesW(client.c_str(), attributes));
    const DWORD before = GetFileAttributesW(client.c_str());
    std::string log;
    {
      lumora::ScopedHandle held(
          CreateFileW(client.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(held);
      log = Logged([&] { EXPECT_FALSE(Unpack(payload_, temp_.path())); });
    }
    EXPECT_NE(log.find("fssNewFile.good() Error, szFileAbsFullName = " + Utf8(client)),
              std::string::npos)
        << log;
    EXPECT_EQ(GetFileAttributesW(client.c_str()), before);
    EXPECT_EQ(ReadWholeFile(client), "in use");
  }
}

// Links planted in an installation are never written through: each is
// removed (the link only) and a real folder or file made in its place, or,
// when it cannot be removed, the unpack fails. Nothing outside changes.
TEST_F(Extract7z, LinksInTheDestinationAreNeverWrittenThrough) {
  enum class Plant { kFolderLink, kFileLink, kHardLink };
  struct Case {
    const char* what;
    const wchar_t* at;
    Plant plant;
    DWORD target_attributes;
  } cases[] = {
      {"version folder link", L"1.15.1.44", Plant::kFolderLink, 0},
      {"subfolder link deeper down", L"1.15.1.44\\resources\\skin", Plant::kFolderLink, 0},
      {"file symbolic link", L"Launch.exe", Plant::kFileLink, 0},
      {"file hard link", L"1.15.1.44\\Lumora.exe", Plant::kHardLink, 0},
      {"read-only file hard link", L"uninst.exe", Plant::kHardLink, FILE_ATTRIBUTE_READONLY},
  };
  std::string not_planted;
  for (const Case& c : cases) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (refused ? ", cannot be removed" : ""));
      lumora_test::ScopedTempDir destination;
      lumora_test::ScopedTempDir outside;
      ASSERT_TRUE(Unpack(payload_, destination.path()));
      const std::wstring link = destination.path() + L"\\" + c.at;
      lumora_test::DeleteTree(link);
      bool planted = false;
      if (c.plant == Plant::kFolderLink) {
        // What the unpack writes there, with other content.
        for (const std::wstring& entry : ListTree(client_ + L"\\" + c.at)) {
          const std::wstring path = outside.Path(entry);
          if (entry.back() == L'\\') {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
          } else {
            ASSERT_TRUE(WriteWholeFile(path, "outside " + Utf8(entry)));
            SetFileAttributesW(path.c_str(), GetFileAttributesW((client_ + L"\\" + c.at + L"\\" + entry).c_str()));
          }
        }
        planted = lumora_test::PlantFolderLink(link, outside.path());
      } else {
        const std::wstring target = outside.Path(L"target.bin");
        ASSERT_TRUE(WriteWholeFile(target, "outside target"));
        if (c.target_attributes) SetFileAttributesW(target.c_str(), c.target_attributes);
        planted = c.plant == Plant::kFileLink ? lumora_test::PlantFileLink(link, target)
                                              : CreateHardLinkW(link.c_str(), target.c_str(), nullptr) != FALSE;
      }
      if (!planted) {
        not_planted += std::string(" ") + c.what;
        break;
      }
      const std::map<std::wstring, std::string> before = Snapshot(outside.path());

      bool unpacked = false;
      const std::string log = Logged([&] {
        ScopedRefusal refusal(L"LUMORA_LINK_REMOVE_REFUSE", refused ? L"1" : nullptr);
        unpacked = Unpack(payload_, destination.path());
      });
      EXPECT_EQ(Snapshot(outside.path()), before);
      if (refused) {
        EXPECT_FALSE(unpacked);
        EXPECT_NE(log.find("fssNewFile.good() Error, szFileAbsFullName = " + Utf8(link)), std::string::npos)
            << log;
        if (c.plant != Plant::kHardLink) {
          EXPECT_TRUE(lumora_test::RemovePlantedLink(link));
        }
      } else {
        EXPECT_TRUE(unpacked) << log;
        const char* removed = c.plant == Plant::kFolderLink ? "link in place of a folder removed: "
                                                            : "link in place of a file removed: ";
        EXPECT_NE(log.find(removed + Utf8(link)), std::string::npos) << log;
        ExpectSameTree(client_, destination.path());
        ExpectRealTree(destination.path());
      }
    }
  }
  if (!not_planted.empty()) GTEST_SKIP() << "no links here:" << not_planted;
}

// A folder of the installation swapped for a link while the unpack runs,
// after its tree was made: the next file of that folder lands nowhere, and
// nothing outside changes, also when a file of its name is there.
TEST_F(Extract7z, FolderSwappedForALinkDuringTheUnpackIsNotWrittenThrough) {
  // Two file entries of one folder, one after the other.
  SevenZipArchive archive;
  ASSERT_EQ(archive.Open(payload_.c_str()), SevenZipArchive::OpenResult::kOk);
  struct Swap {
    uint32_t index = 0;
    std::wstring folder, moved_to, outside;
    bool reached = false;
    DWORD move_error = 0;
    bool planted = false;
  } swap;
  std::wstring file;
  for (uint32_t i = 1; i < archive.entry_count() && swap.index == 0; ++i) {
    const std::wstring previous = NormalizeEntryName(archive.EntryName(i - 1));
    const std::wstring name = NormalizeEntryName(archive.EntryName(i));
    const size_t separator = name.rfind(L'\\');
    if (archive.IsFolder(i - 1) || archive.IsFolder(i) || separator == std::wstring::npos ||
        previous.rfind(L'\\') != separator || previous.compare(0, separator, name, 0, separator) != 0) {
      continue;
    }
    swap.index = i;
    swap.folder = name.substr(0, separator);
    file = name.substr(separator + 1);
  }
  ASSERT_NE(swap.index, 0u);

  for (const bool file_outside : {false, true}) {
    SCOPED_TRACE(file_outside ? "a file of its name outside" : "nothing outside");
    lumora_test::ScopedTempDir destination;
    lumora_test::ScopedTempDir outside;
    lumora_test::ScopedTempDir moved;
    if (file_outside) {
      ASSERT_TRUE(WriteWholeFile(outside.Path(file), "outside"));
    }
    const std::map<std::wstring, std::string> before = Snapshot(outside.path());
    const std::wstring folder = destination.path() + L"\\" + swap.folder;
    Swap run = swap;
    run.folder = folder;
    run.moved_to = moved.Path(L"folder");
    run.outside = outside.path();
    ExtractProgress progress;
    progress.func = [](void* user, const uint32_t* index) {
      Swap* s = static_cast<Swap*>(user);
      if (*index != s->index) return;
      s->reached = true;
      if (!MoveFileW(s->folder.c_str(), s->moved_to.c_str())) {
        s->move_error = GetLastError();
        return;
      }
      s->planted = lumora_test::PlantFolderLink(s->folder, s->outside);
    };
    progress.user = &run;

    bool unpacked = true;
    const std::string log = Logged(
        [&] { unpacked = Extract7zArchive(payload_.c_str(), destination.path().c_str(), &progress); });
    // An entry that is no longer reached, or a folder that cannot be moved
    // aside, is a fault; only a link that cannot be made is a reason to skip.
    ASSERT_TRUE(run.reached) << "entry " << swap.index << " never reached";
    ASSERT_EQ(run.move_error, 0u) << Utf8(folder) << " could not be moved aside";
    if (!run.planted) GTEST_SKIP() << "no links here";
    EXPECT_FALSE(unpacked);
    EXPECT_EQ(Snapshot(outside.path()), before);
    const std::string path = Utf8(folder + L"\\" + file);
    EXPECT_NE(log.find("fssNewFile.good() Error, szFileAbsFullName = " + path), std::string::npos) << log;
    if (!file_outside) {
      EXPECT_NE(log.find("file made elsewhere deleted again: " + path), std::string::npos) << log;
    }
    EXPECT_TRUE(lumora_test::RemovePlantedLink(folder));
  }
}

TEST_F(Extract7z, DamagedOrMissingArchivesFail) {
  const std::string bytes = ReadWholeFile(payload_);
  ASSERT_GT(bytes.size(), 4096u);
  std::string corrupted = bytes;
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) corrupted[i] ^= 0x5A;
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"first half", bytes.substr(0, bytes.size() / 2)},
      {"end cut", bytes.substr(0, bytes.size() - 10)},
      {"bytes changed in the packed data", corrupted},
      {"empty", ""},
      {"not an archive", "just some text, no signature"},
  };
  for (const Case& c : cases) {
    lumora_test::ScopedTempDir destination;
    const std::wstring archive = temp_.path() + L"\\damaged.7z";
    ASSERT_TRUE(WriteWholeFile(archive, c.content));
    EXPECT_FALSE(Unpack(archive, destination.path())) << c.what;
  }

  EXPECT_FALSE(Unpack(temp_.path() + L"\\missing.7z", temp_.path()));
  EXPECT_FALSE(Unpack(payload_, temp_.path() + L"\\missing"));
  EXPECT_FALSE(Extract7zArchive(nullptr, temp_.path().c_str(), nullptr));
  EXPECT_FALSE(Extract7zArchive(payload_.c_str(), nullptr, nullptr));
}

TEST_F(Extract7z, NamesLeavingTheFolderEndTheUnpack) {
  const wchar_t* archives[] = {
      L"escape_parent.7z",         L"escape_nested_parent.7z", L"escape_dot.7z",
      L"escape_dots_blank.7z",     L"escape_drive_absolute.7z", L"escape_drive_relative.7z",
      L"escape_rooted.7z",         L"escape_rooted_backslash.7z", L"escape_unc.7z",
  };
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::wstring outside[] = {L"C:\\lumora_escape.txt",
                                  std::wstring(current) + L"\\lumora_escape.txt"};
  for (const wchar_t* name : archives) {
    const std::wstring archive = PayloadTestArchive(name);
    ASSERT_TRUE(PathFileExistsW(archive.c_str())) << testing::PrintToString(archive);
    const std::wstring destination = temp_.path() + L"\\" + name + L".d\\inside";
    CreateDirectoryW((temp_.path() + L"\\" + name + L".d").c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);

    EXPECT_FALSE(Unpack(archive, destination)) << testing::PrintToString(std::wstring(name));
    for (const std::wstring& entry : ListTree(temp_.path()))
      EXPECT_EQ(entry.find(L"lumora_escape.txt"), std::wstring::npos) << testing::PrintToString(entry);
    for (const std::wstring& path : outside) EXPECT_FALSE(PathFileExistsW(path.c_str()));
  }
}

TEST_F(Extract7z, PathOf260CharactersIsRefusedNotCut) {
  // long.7z holds one file whose name has 159 characters: with the separator,
  // a destination of 99 characters gives a full path of 259, one of 100 gives 260.
  const std::wstring archive = PayloadTestArchive(L"long.7z");
  const std::wstring base = temp_.path() + L"\\";
  ASSERT_LT(base.size(), 90u);
  const std::wstring fits = base + std::wstring(99 - base.size(), L'a');
  const std::wstring too_long = base + std::wstring(100 - base.size(), L'b');
  CreateDirectoryW(fits.c_str(), nullptr);
  CreateDirectoryW(too_long.c_str(), nullptr);

  EXPECT_TRUE(Unpack(archive, fits));
  ASSERT_EQ(ListTree(fits).size(), 2u);
  EXPECT_EQ(fits.size() + 1 + ListTree(fits)[1].size(), 259u);
  EXPECT_EQ(g_nTotalFiles, 1u);

  EXPECT_FALSE(Unpack(archive, too_long));
  EXPECT_TRUE(ListTree(too_long).empty());
}

TEST_F(Extract7z, FailuresAreLogged) {
  const std::string text = Logged([&] {
    EXPECT_FALSE(Unpack(PayloadTestArchive(L"escape_parent.7z"), temp_.path()));
    ASSERT_TRUE(Unpack(payload_, temp_.path()));
    const std::wstring client = temp_.path() + L"\\1.15.1.44\\Lumora.exe";
    lumora::ScopedHandle held(
        CreateFileW(client.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(Unpack(payload_, temp_.path()));
  });
  EXPECT_NE(text.find("..\\lumora_escape.txt"), std::string::npos) << text;
  EXPECT_NE(text.find("fssNewFile.good() Error, szFileAbsFullName = "), std::string::npos);
}

}  // namespace
