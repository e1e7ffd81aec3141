#include "firewall_fake_record.h"

#include "file_text.h"
#include "program_dir.h"
#include "scoped_handle.h"
#include "text_convert.h"

using lumora_test::Utf8;
using lumora_test::Wide;

std::wstring FirewallFakeRecordPath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(kFirewallFakeRecordVariable, path, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return path;
  return lumora_test::ModuleDir(module) + L"firewall_fake_record.txt";
}

std::vector<FirewallFakeEntry> ReadFirewallFakeRecord(const std::wstring& path) {
  std::vector<FirewallFakeEntry> entries;
  const std::string text = lumora_test::ReadWholeFile(path);

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    FirewallFakeEntry entry;
    entry.enabled = line.compare(0, tab1, "0") != 0;
    entry.name = Wide(line.substr(tab1 + 1, tab2 - tab1 - 1));
    entry.image_path = Wide(line.substr(tab2 + 1));
    entries.push_back(entry);
  }
  return entries;
}

bool AppendFirewallFakeEntry(const std::wstring& path, const FirewallFakeEntry& entry) {
  lumora::ScopedHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const std::string line = std::string(entry.enabled ? "1" : "0") + "\t" + Utf8(entry.name) +
                           "\t" + Utf8(entry.image_path) + "\r\n";
  DWORD written = 0;
  return ::WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}
