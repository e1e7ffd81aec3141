// The firewall fake's record: one line per authorised application added, in
// UTF-8, "<1 enabled or 0 disabled>\t<name>\t<image path>\r\n".
//
// The record file is named by the environment variable
// LUMORA_FIREWALL_FAKE_RECORD (inherited by the programs a test starts);
// without it, "firewall_fake_record.txt" beside firewall_fake.dll.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct FirewallFakeEntry {
  bool enabled = true;
  std::wstring name;
  std::wstring image_path;
};

constexpr wchar_t kFirewallFakeRecordVariable[] = L"LUMORA_FIREWALL_FAKE_RECORD";

// `module` is firewall_fake.dll or a program in the same folder.
std::wstring FirewallFakeRecordPath(HMODULE module);

std::vector<FirewallFakeEntry> ReadFirewallFakeRecord(const std::wstring& path);
bool AppendFirewallFakeEntry(const std::wstring& path, const FirewallFakeEntry& entry);
