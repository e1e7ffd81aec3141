// Helpers for the system-utility tests: scratch folders, the "Users" entries
// of a DACL, symbolic links.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "temp_paths.h"

namespace lumora_test {

// A fresh folder under %TEMP%, deleted with its tree at the end; `dir / name`
// names an entry.
class ScratchDir : public ScopedTempDir {
 public:
  explicit ScratchDir(const wchar_t* tag) : ScopedTempDir(std::wstring(L"lumora_") + tag) {}
  std::wstring operator/(const std::wstring& name) const { return Path(name); }
};

// The whole file, or "<missing>".
inline std::string ReadTextFile(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "<missing>" : ReadWholeFile(path);
}

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline std::vector<BYTE> UsersSid() {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  CreateWellKnownSid(WinBuiltinUsersSid, nullptr, sid.data(), &size);
  return sid;
}

// One access-control entry as read back from a file or folder.
struct AceInfo {
  BYTE type;
  BYTE flags;
  DWORD mask;
  bool users;  // the entry names the local "Users" group
};

inline std::vector<AceInfo> DaclEntries(PSECURITY_DESCRIPTOR descriptor) {
  std::vector<AceInfo> entries;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) return entries;
  const std::vector<BYTE> users = UsersSid();
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace))) continue;
    const bool simple = ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE || ace->Header.AceType == ACCESS_DENIED_ACE_TYPE;
    entries.push_back({ace->Header.AceType, ace->Header.AceFlags, ace->Mask,
                       simple && EqualSid(&ace->SidStart, const_cast<BYTE*>(users.data()))});
  }
  return entries;
}

inline std::vector<AceInfo> ReadDacl(const std::wstring& path) {
  DWORD needed = 0;
  GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> descriptor(needed);
  if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed)) return {};
  return DaclEntries(descriptor.data());
}

// The grant the creators make: an explicit allow entry for "Users" with full
// control (stored as GENERIC_ALL or mapped to FILE_ALL_ACCESS), inherited by
// child folders and files.
inline bool IsUsersFullControl(const AceInfo& ace) {
  return ace.users && ace.type == ACCESS_ALLOWED_ACE_TYPE &&
         ace.flags == (CONTAINER_INHERIT_ACE | OBJECT_INHERIT_ACE) &&
         (ace.mask == GENERIC_ALL || (ace.mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS);
}

inline bool HasUsersFullControl(const std::wstring& path) {
  for (const AceInfo& ace : ReadDacl(path)) {
    if (IsUsersFullControl(ace)) return true;
  }
  return false;
}

// Whether the file system keeps the DACL a program writes. Wine (without the
// staging patches) derives every DACL from the Unix mode bits instead.
inline bool FileSystemKeepsDacls() {
  static const bool keeps = [] {
    const std::wstring probe = UniqueTempPath(L"lumora_dacl_probe");
    CreateDirectoryW(probe.c_str(), nullptr);
    std::vector<BYTE> users = UsersSid();
    BYTE buffer[256];
    ACL* acl = reinterpret_cast<ACL*>(buffer);
    SECURITY_DESCRIPTOR descriptor;
    bool kept = InitializeAcl(acl, sizeof(buffer), ACL_REVISION) &&
                AddAccessAllowedAceEx(acl, ACL_REVISION, 0, FILE_ALL_ACCESS, users.data()) &&
                InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
                SetFileSecurityW(probe.c_str(), DACL_SECURITY_INFORMATION, &descriptor);
    if (kept) {
      kept = false;
      for (const AceInfo& ace : ReadDacl(probe)) kept = kept || ace.users;
    }
    RemoveDirectoryW(probe.c_str());
    if (!kept) printf("note: this file system keeps no DACLs; grants are not read back\n");
    return kept;
  }();
  return keeps;
}

// Checks the "Users" grant on `path` where the file system can show it.
inline void ExpectUsersGrant(const std::wstring& path, bool granted) {
  if (!FileSystemKeepsDacls()) return;
  EXPECT_EQ(HasUsersFullControl(path), granted) << "inheritable full control for Users on " << path;
}

// Makes `link` a symbolic link to the folder `target`: CreateSymbolicLinkW, or
// under Wine a Unix symbolic link made with /bin/ln. False when neither works.
inline bool PlantFolderLink(const std::wstring& link, const std::wstring& target) {
  auto is_link = [&link] {
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) && is_link()) return true;

  using ToUnixFn = char*(CDECL*)(const wchar_t*);
  auto to_unix = reinterpret_cast<ToUnixFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return false;
  char* unix_target = to_unix(target.c_str());
  char* unix_link = to_unix(link.c_str());
  std::wstring command;
  if (unix_target && unix_link) {
    command = L"/bin/ln -s \"" + std::wstring(unix_target, unix_target + strlen(unix_target)) + L"\" \"" +
              std::wstring(unix_link, unix_link + strlen(unix_link)) + L"\"";
  }
  HeapFree(GetProcessHeap(), 0, unix_target);
  HeapFree(GetProcessHeap(), 0, unix_link);
  if (command.empty()) return false;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\ln", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Wine does not wait on a Unix child reliably: poll for the link.
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 100 && !is_link(); ++i) Sleep(50);
  return is_link();
}

}  // namespace lumora_test
