// The test build's link removal: as the shipped one, except that
// - LUMORA_LINK_REMOVE_REFUSE=1 in the environment refuses every link, so
//   that a test sees a link that cannot be removed;
// - under Wine, which opens every link as what it points to and so cannot
//   remove one itself, a Unix symbolic link is removed from the Unix side, as
//   Windows removes a link.
#include <windows.h>

#include "link_delete.h"
#include "link_remove.h"
#include "links.h"

bool RemoveLink(const std::wstring& path, const std::wstring& where) {
  wchar_t refuse[4] = {};
  if (::GetEnvironmentVariableW(L"LUMORA_LINK_REMOVE_REFUSE", refuse, 4) == 1 &&
      refuse[0] == L'1') {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return DeleteLinkItself(path, where) || lumora_test::RemoveUnixLink(path);
}
