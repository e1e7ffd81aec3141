#include "account_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "scoped_handle.h"
#include "scratch_dir.h"
#include "users_grant.h"

using lumora_test::AceInfo;
using lumora_test::DaclEntries;
using lumora_test::IsUsersFullControl;

namespace {

std::vector<BYTE> WellKnownSid(WELL_KNOWN_SID_TYPE type) {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  CreateWellKnownSid(type, nullptr, sid.data(), &size);
  return sid;
}

// A self-relative descriptor whose DACL is: deny Everyone write, allow Users
// read, allow Users execute, and an entry inherited from above for
// Administrators; with `control` set.
std::vector<BYTE> StartingDescriptor(SECURITY_DESCRIPTOR_CONTROL control) {
  std::vector<BYTE> everyone = WellKnownSid(WinWorldSid), users = WellKnownSid(WinBuiltinUsersSid),
                    admins = WellKnownSid(WinBuiltinAdministratorsSid);
  std::vector<BYTE> buffer(1024);
  ACL* acl = reinterpret_cast<ACL*>(buffer.data());
  SECURITY_DESCRIPTOR descriptor;
  const bool built =
      InitializeAcl(acl, static_cast<DWORD>(buffer.size()), ACL_REVISION) &&
      AddAccessDeniedAceEx(acl, ACL_REVISION, 0, FILE_GENERIC_WRITE, everyone.data()) &&
      AddAccessAllowedAceEx(acl, ACL_REVISION, 0, FILE_GENERIC_READ, users.data()) &&
      AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE, FILE_GENERIC_EXECUTE, users.data()) &&
      AddAccessAllowedAceEx(acl, ACL_REVISION, INHERITED_ACE, FILE_ALL_ACCESS, admins.data()) &&
      InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
      SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
      (control == 0 || SetSecurityDescriptorControl(&descriptor, control, control));
  if (!built) return {};
  DWORD size = 0;
  MakeSelfRelativeSD(&descriptor, nullptr, &size);
  std::vector<BYTE> result(size);
  if (!MakeSelfRelativeSD(&descriptor, result.data(), &size)) return {};
  return result;
}

SECURITY_DESCRIPTOR_CONTROL Control(std::vector<BYTE>& descriptor) {
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor.data(), &control, &revision);
  return control & (SE_DACL_PROTECTED | SE_DACL_AUTO_INHERITED | SE_DACL_AUTO_INHERIT_REQ);
}

}  // namespace

TEST(GrantAccountAccess, NewDaclReplacesTheAccountsExplicitEntries) {
  std::vector<BYTE> users = WellKnownSid(WinBuiltinUsersSid);
  struct Case {
    SECURITY_DESCRIPTOR_CONTROL before, after;
  } cases[] = {
      {0, 0},
      {SE_DACL_PROTECTED, SE_DACL_PROTECTED},
      {SE_DACL_AUTO_INHERITED, SE_DACL_AUTO_INHERITED | SE_DACL_AUTO_INHERIT_REQ},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> old_descriptor = StartingDescriptor(c.before);
    ASSERT_FALSE(old_descriptor.empty());
    std::vector<BYTE> granted = DescriptorWithGrant(old_descriptor.data(), users.data(), GENERIC_ALL);
    ASSERT_FALSE(granted.empty());
    ASSERT_TRUE(IsValidSecurityDescriptor(granted.data()));

    const std::vector<AceInfo> entries = DaclEntries(granted.data());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, ACCESS_DENIED_ACE_TYPE);  // other explicit entries first
    EXPECT_FALSE(entries[0].users);
    EXPECT_TRUE(IsUsersFullControl(entries[1]));  // the grant, in place of both Users entries
    EXPECT_EQ(entries[1].mask, DWORD(GENERIC_ALL));
    EXPECT_FALSE(entries[2].users);  // the inherited entry last
    EXPECT_EQ(entries[2].flags, INHERITED_ACE);
    EXPECT_EQ(Control(granted), c.after);

    // Granting again gives the same list.
    std::vector<BYTE> again = DescriptorWithGrant(granted.data(), users.data(), GENERIC_ALL);
    EXPECT_EQ(DaclEntries(again.data()).size(), 3u);
  }
}

TEST(GrantAccountAccess, NoDaclCountsAsEmpty) {
  std::vector<BYTE> users = WellKnownSid(WinBuiltinUsersSid);
  SECURITY_DESCRIPTOR empty;
  ASSERT_TRUE(InitializeSecurityDescriptor(&empty, SECURITY_DESCRIPTOR_REVISION));
  for (BOOL present : {FALSE, TRUE}) {  // no DACL, and a null DACL
    ASSERT_TRUE(SetSecurityDescriptorDacl(&empty, present, nullptr, FALSE));
    std::vector<BYTE> granted = DescriptorWithGrant(&empty, users.data(), GENERIC_ALL);
    ASSERT_FALSE(granted.empty());
    const std::vector<AceInfo> entries = DaclEntries(granted.data());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(IsUsersFullControl(entries[0]));
  }
}

TEST(GrantAccountAccess, OnAFile) {
  lumora_test::ScratchDir scratch(L"grant");
  const std::wstring file = scratch / L"f.txt";
  ASSERT_TRUE(lumora_test::WriteWholeFile(file, "x"));
  EXPECT_TRUE(GrantAccountAccess(file.c_str(), kUsersAccount, kUsersAccessMask));
  lumora_test::ExpectUsersGrant(file, true);

  EXPECT_FALSE(GrantAccountAccess(file.c_str(), L"NoSuchAccountLumora", GENERIC_ALL));
  EXPECT_FALSE(GrantAccountAccess((scratch / L"missing").c_str(), kUsersAccount, GENERIC_ALL));
  EXPECT_FALSE(GrantAccountAccess(nullptr, kUsersAccount, GENERIC_ALL));
}

TEST(GrantAccountAccess, ThroughAFoldersHandle) {
  lumora_test::ScratchDir scratch(L"grant_handle");
  const std::wstring folder = scratch / L"made";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  auto open = [&folder](DWORD access) {
    return lumora::ScopedHandle(CreateFileW(folder.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  lumora::ScopedHandle handle = open(READ_CONTROL | WRITE_DAC);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(GrantAccountAccessThrough(handle.get(), kUsersAccount, kUsersAccessMask));
  lumora_test::ExpectUsersGrant(folder, true);

  EXPECT_FALSE(GrantAccountAccessThrough(handle.get(), L"NoSuchAccountLumora", GENERIC_ALL));
  EXPECT_FALSE(GrantAccountAccessThrough(open(FILE_READ_ATTRIBUTES).get(), kUsersAccount, GENERIC_ALL));
  EXPECT_FALSE(GrantAccountAccessThrough(INVALID_HANDLE_VALUE, kUsersAccount, GENERIC_ALL));
  EXPECT_FALSE(GrantAccountAccessThrough(nullptr, kUsersAccount, GENERIC_ALL));
}
