// The test build's open of a file in the way refuses a read-only file with
// ERROR_ACCESS_DENIED before anything else, as Windows does; Wine run as root
// opens it, so the unpack's own handling of it would go untested.
#include "entry_file_open.h"

HANDLE OpenEntryFile(const wchar_t* path) {
  const DWORD in_way = ::GetFileAttributesW(path);
  if (in_way != INVALID_FILE_ATTRIBUTES && !(in_way & FILE_ATTRIBUTE_DIRECTORY) &&
      (in_way & FILE_ATTRIBUTE_READONLY)) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileW(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}
