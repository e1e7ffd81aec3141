// The "Users" entries of a file's or folder's DACL, for the tests of what the
// foundation's creators grant.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_paths.h"

namespace lumora_test {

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

}  // namespace lumora_test
