#include "entry_file_open.h"

HANDLE OpenEntryFile(const wchar_t* path) {
  return ::CreateFileW(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}
