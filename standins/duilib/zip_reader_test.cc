#include "zip_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "resource_ids.h"

namespace {

std::vector<unsigned char> SkinZip() {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(IDR_SETUP_SKIN_ZIP), L"SkinZip");
  if (!found) return {};
  auto* p = static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
  return std::vector<unsigned char>(p, p + ::SizeofResource(module, found));
}

// Offset of the first occurrence of a byte pattern.
size_t FindBytes(const std::vector<unsigned char>& data, const std::string& what) {
  for (size_t i = 0; i + what.size() <= data.size(); ++i) {
    if (std::memcmp(data.data() + i, what.data(), what.size()) == 0) return i;
  }
  return std::string::npos;
}

TEST(ZipReader, ReadsStoredAndDeflatedEntries) {
  auto zip = SkinZip();
  DuiLib::ZipReader reader;
  ASSERT_TRUE(reader.Open(zip.data(), zip.size()));
  EXPECT_EQ(reader.entry_count(), 8u);

  std::vector<unsigned char> bytes;
  ASSERT_TRUE(reader.Read(L"text.txt", &bytes));  // deflated
  std::string text(bytes.begin(), bytes.end());
  std::string want;
  for (int i = 0; i < 200; ++i) want += "lumora ";
  EXPECT_EQ(text, want);

  ASSERT_TRUE(reader.Read(L"red.png", &bytes));  // stored
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);

  ASSERT_TRUE(reader.Read(L"empty.txt", &bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST(ZipReader, NamesIgnoreAsciiCaseAndTakeBackslashes) {
  auto zip = SkinZip();
  DuiLib::ZipReader reader;
  ASSERT_TRUE(reader.Open(zip.data(), zip.size()));
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(reader.Read(L"IMG\\nested.png", &bytes));
  EXPECT_TRUE(reader.Contains(L"skin.XML"));
  EXPECT_FALSE(reader.Contains(L"Nested.PNG"));  // folders count
  EXPECT_FALSE(reader.Read(L"missing.png", &bytes));
}

TEST(ZipReader, RefusesDamagedArchivesWithoutReadingOutside) {
  const auto good = SkinZip();
  ASSERT_FALSE(good.empty());
  size_t end = FindBytes(good, "PK\x05\x06");
  size_t central = FindBytes(good, "PK\x01\x02");
  ASSERT_NE(end, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The stored red.png starts right after its local header and name.
  size_t red = FindBytes(good, "red.png") + 7;

  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
    bool opens;  // the directory still reads; the entry named below does not
    const wchar_t* entry;
  };
  const Case cases[] = {
      {"empty", [](auto& d) { d.clear(); }, false, nullptr},
      {"not a zip", [](auto& d) { d.assign(100, 'x'); }, false, nullptr},
      {"cut before the end record", [end](auto& d) { d.resize(end + 10); }, false, nullptr},
      {"directory offset past the end",
       [end](auto& d) { d[end + 16] = 0xFF; d[end + 17] = 0xFF; d[end + 18] = 0xFF; }, false,
       nullptr},
      {"more entries than the directory holds",
       [end](auto& d) { d[end + 10] = 200; }, false, nullptr},
      {"local offset past the end",
       [central](auto& d) { d[central + 42 + 3] = 0x7F; }, true, L"Skin.xml"},
      {"stored bytes changed (crc)", [red](auto& d) { d[red + 20] ^= 0x55; }, true, L"red.png"},
      {"deflated size beyond the archive",
       [central](auto& d) { d[central + 20 + 3] = 0x7F; }, true, L"Skin.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = good;
    c.damage(data);
    DuiLib::ZipReader reader;
    bool opened = reader.Open(data.data(), data.size());
    EXPECT_EQ(opened, c.opens);
    if (opened && c.entry) {
      std::vector<unsigned char> bytes;
      EXPECT_FALSE(reader.Read(c.entry, &bytes));
      EXPECT_TRUE(reader.Read(L"text.txt", &bytes));  // the others still read
    }
  }
}

}  // namespace
