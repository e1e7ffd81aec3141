#include "control_file.h"

#include <windows.h>

#include "scoped_handle.h"

namespace rtc_standin {

std::vector<std::string> ControlFile::NewLines() {
  std::vector<std::string> lines;
  if (path_.empty()) return lines;
  lumora::ScopedHandle file(CreateFileW(path_.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) <= consumed_) {
    return lines;
  }
  LARGE_INTEGER start;
  start.QuadPart = consumed_;
  std::string text(static_cast<size_t>(size.QuadPart - consumed_), '\0');
  DWORD got = 0;
  if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) ||
      !ReadFile(file.get(), &text[0], static_cast<DWORD>(text.size()), &got, nullptr)) {
    return lines;
  }
  text.resize(got);
  size_t begin = 0;
  for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  consumed_ += begin;  // a partial last line waits for its line end
  return lines;
}

}  // namespace rtc_standin
