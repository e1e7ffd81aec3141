// Opening files and folders to a local account.
#pragma once

#include <windows.h>

#include <vector>

// The account the creators open what they make to, and the rights it gets.
constexpr wchar_t kUsersAccount[] = L"Users";
constexpr DWORD kUsersAccessMask = GENERIC_ALL;

// Puts an access-allowed entry for `account` with `mask`, inherited by child
// folders and files, into the DACL of `path`, in place of the account's own
// explicit entries and ahead of the inherited ones. True when the new DACL was
// written.
bool GrantAccountAccess(const wchar_t* path, const wchar_t* account, DWORD mask);

// The same through an open handle of the file or folder (READ_CONTROL and
// WRITE_DAC access): the grant lands on what the handle is open on, whatever
// its path names by then.
bool GrantAccountAccessThrough(HANDLE object, const wchar_t* account, DWORD mask);

// The self-relative descriptor holding the DACL GrantAccountAccess writes:
// `old_descriptor`'s DACL (none counts as empty) with `sid`'s explicit entries
// replaced by one allow entry for `mask`, inherited by child folders and files,
// placed after the other explicit entries and before the inherited ones. The
// DACL's auto-inherit or protected state is kept. Empty on failure.
std::vector<BYTE> DescriptorWithGrant(PSECURITY_DESCRIPTOR old_descriptor, PSID sid, DWORD mask);

// Grants "Users" full control on what `object` is open on when running on
// Vista or later.
void GrantUsersAccessOnVistaThrough(HANDLE object);

// Logs that what was made at `path` stays without the "Users" grant: the
// right to change its access list is refused (a volume or share that does not
// give it).
void LogGrantRefused(const wchar_t* path);
