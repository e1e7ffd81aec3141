// The test's control file: the complete lines added since the last look.
#pragma once

#include <string>
#include <vector>

namespace rtc_standin {

class ControlFile {
 public:
  explicit ControlFile(std::wstring path) : path_(std::move(path)) {}

  // New complete lines (without line ends); none when there is no file.
  std::vector<std::string> NewLines();

 private:
  std::wstring path_;
  unsigned long long consumed_ = 0;  // bytes already handed out
};

}  // namespace rtc_standin
