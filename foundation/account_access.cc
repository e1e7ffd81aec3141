#include "account_access.h"

#include "log.h"
#include "os_info.h"

namespace {

bool LookupSid(const wchar_t* account, std::vector<BYTE>* sid) {
  DWORD sid_size = 0;
  DWORD domain_size = 0;
  SID_NAME_USE use;
  LookupAccountNameW(nullptr, account, nullptr, &sid_size, nullptr, &domain_size, &use);
  if (sid_size == 0) return false;
  sid->assign(sid_size, 0);
  std::vector<wchar_t> domain(domain_size + 1);
  return LookupAccountNameW(nullptr, account, sid->data(), &sid_size, domain.data(), &domain_size, &use) &&
         IsValidSid(sid->data());
}

// `read` (buffer, size, needed size) is GetFileSecurityW or
// GetKernelObjectSecurity asking for the DACL.
template <typename Read>
bool ReadDaclDescriptor(Read read, std::vector<BYTE>* descriptor) {
  // Most descriptors fit the first guess, which spares asking for the size.
  descriptor->assign(1024, 0);
  DWORD needed = 0;
  if (read(descriptor->data(), static_cast<DWORD>(descriptor->size()), &needed)) return true;
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= descriptor->size()) return false;
  descriptor->assign(needed, 0);
  return read(descriptor->data(), needed, &needed);
}

// The descriptor to write for the grant, read through `read`; empty on failure.
template <typename Read>
std::vector<BYTE> GrantedDescriptor(Read read, const wchar_t* account, DWORD mask) {
  std::vector<BYTE> sid;
  std::vector<BYTE> old_descriptor;
  if (!account || !LookupSid(account, &sid) || !ReadDaclDescriptor(read, &old_descriptor))
    return {};
  return DescriptorWithGrant(old_descriptor.data(), sid.data(), mask);
}

// The SID of an allowed or denied entry; null for other entry types.
PSID AceSid(ACE_HEADER* ace) {
  switch (ace->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
      return &reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
    case ACCESS_DENIED_ACE_TYPE:
      return &reinterpret_cast<ACCESS_DENIED_ACE*>(ace)->SidStart;
    default:
      return nullptr;
  }
}

// Fills `acl` (sized by the caller) from `old_dacl` (may be null) with the grant.
bool FillGrantedAcl(PACL old_dacl, DWORD old_count, PSID sid, DWORD mask, PACL acl) {
  DWORD index = 0;
  // Explicit entries come first: the account's own are dropped.
  for (; index < old_count; ++index) {
    ACE_HEADER* ace = nullptr;
    if (!GetAce(old_dacl, index, reinterpret_cast<void**>(&ace))) return false;
    if (ace->AceFlags & INHERITED_ACE) break;
    PSID ace_sid = AceSid(ace);
    if (ace_sid && EqualSid(ace_sid, sid)) continue;
    if (!AddAce(acl, ACL_REVISION, MAXDWORD, ace, ace->AceSize)) return false;
  }
  if (!AddAccessAllowedAceEx(acl, ACL_REVISION, CONTAINER_INHERIT_ACE | OBJECT_INHERIT_ACE, mask, sid)) {
    return false;
  }
  // Then the inherited ones, as they were.
  for (; index < old_count; ++index) {
    ACE_HEADER* ace = nullptr;
    if (!GetAce(old_dacl, index, reinterpret_cast<void**>(&ace))) return false;
    if (!AddAce(acl, ACL_REVISION, MAXDWORD, ace, ace->AceSize)) return false;
  }
  return true;
}

}  // namespace

std::vector<BYTE> DescriptorWithGrant(PSECURITY_DESCRIPTOR old_descriptor, PSID sid, DWORD mask) {
  if (!old_descriptor || !sid || !IsValidSid(sid)) return {};
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL old_dacl = nullptr;
  if (!GetSecurityDescriptorDacl(old_descriptor, &present, &old_dacl, &defaulted)) return {};
  if (!present) old_dacl = nullptr;
  ACL_SIZE_INFORMATION old_info = {};
  old_info.AclBytesInUse = sizeof(ACL);
  if (old_dacl && !GetAclInformation(old_dacl, &old_info, sizeof(old_info), AclSizeInformation)) return {};

  const DWORD acl_size = old_info.AclBytesInUse + GetLengthSid(sid) + 2 * sizeof(DWORD);
  std::vector<BYTE> acl_buffer(acl_size, 0);
  PACL acl = reinterpret_cast<PACL>(acl_buffer.data());
  if (!InitializeAcl(acl, acl_size, ACL_REVISION) ||
      !FillGrantedAcl(old_dacl, old_dacl ? old_info.AceCount : 0, sid, mask, acl)) {
    return {};
  }

  SECURITY_DESCRIPTOR descriptor;
  if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) {
    return {};
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (GetSecurityDescriptorControl(old_descriptor, &control, &revision)) {
    if (control & SE_DACL_AUTO_INHERITED) {
      const SECURITY_DESCRIPTOR_CONTROL bits = SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED;
      SetSecurityDescriptorControl(&descriptor, bits, bits);
    } else if (control & SE_DACL_PROTECTED) {
      SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    }
  }

  DWORD size = 0;
  MakeSelfRelativeSD(&descriptor, nullptr, &size);
  if (size == 0) return {};
  std::vector<BYTE> self_relative(size, 0);
  if (!MakeSelfRelativeSD(&descriptor, self_relative.data(), &size)) return {};
  return self_relative;
}

bool GrantAccountAccess(const wchar_t* path, const wchar_t* account, DWORD mask) {
  if (!path) return false;
  std::vector<BYTE> descriptor = GrantedDescriptor(
      [path](void* buffer, DWORD size, DWORD* needed) {
        return GetFileSecurityW(path, DACL_SECURITY_INFORMATION, buffer, size, needed);
      },
      account, mask);
  return !descriptor.empty() && SetFileSecurityW(path, DACL_SECURITY_INFORMATION, descriptor.data());
}

bool GrantAccountAccessThrough(HANDLE object, const wchar_t* account, DWORD mask) {
  if (!object || object == INVALID_HANDLE_VALUE) return false;
  std::vector<BYTE> descriptor = GrantedDescriptor(
      [object](void* buffer, DWORD size, DWORD* needed) {
        return GetKernelObjectSecurity(object, DACL_SECURITY_INFORMATION, buffer, size, needed);
      },
      account, mask);
  return !descriptor.empty() &&
         SetKernelObjectSecurity(object, DACL_SECURITY_INFORMATION, descriptor.data());
}

void GrantUsersAccessOnVistaThrough(HANDLE object) {
  if (IsVistaOrLater()) GrantAccountAccessThrough(object, kUsersAccount, kUsersAccessMask);
}

void LogGrantRefused(const wchar_t* path) {
  LogW(3, L"\"Users\" not granted on %s: the right to change its access is refused", path);
}
