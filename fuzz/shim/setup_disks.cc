// The installer's disk calls: drives C: and D: exist with room, E: is full,
// no other drive exists, and no folder can be created.
#include <cwctype>
#include <string>

#include "file_util.h"
#include "install_mgr.h"

bool GetFreeDiskMB(const std::wstring& path, uint64_t* megabytes) {
  if (path.size() < 2 || path[1] != L':') return false;
  switch (std::towupper(path[0])) {
    case L'C':
    case L'D': *megabytes = 100000; return true;
    case L'E': *megabytes = 10; return true;
    default: return false;
  }
}

BOOL CreateDirWithAccess(const wchar_t*, bool) { return FALSE; }
