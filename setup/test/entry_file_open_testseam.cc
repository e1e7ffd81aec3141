// The test build's entry-file open refuses a read-only, hidden or system file
// in the way with ERROR_ACCESS_DENIED before anything else, as Windows does;
// Wine run as root replaces such a file, so the unpack's own handling of it
// would go untested.
#include "entry_file_open.h"

HANDLE OpenEntryFile(const wchar_t* path) {
  const DWORD in_way = ::GetFileAttributesW(path);
  const DWORD refusing = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (in_way != INVALID_FILE_ATTRIBUTES && !(in_way & FILE_ATTRIBUTE_DIRECTORY) &&
      (in_way & refusing)) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}
