#include "mag_controls.h"

#include <windows.h>

#include <stdlib.h>

#include <mutex>

#include "scoped_handle.h"

namespace mag_standin {
namespace {

std::wstring Env(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD n = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
  if (n == 0 || n >= ARRAYSIZE(value)) return std::wstring();
  return std::wstring(value, n);
}

std::mutex& RecordLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void Record(const std::string& line) {
  // The caller's answer keeps its error code.
  struct KeepLastError {
    DWORD code = GetLastError();
    ~KeepLastError() { SetLastError(code); }
  } keep;
  const std::wstring path = Env(L"LUMORA_MAG_RECORD");
  if (path.empty()) return;
  std::lock_guard<std::mutex> hold(RecordLock());
  lumora::ScopedHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

ImageChoice ChosenImage() {
  ImageChoice choice;
  const std::wstring value = Env(L"LUMORA_MAG_IMAGE");
  if (value.compare(0, 6, L"solid:") == 0 && value.size() == 12) {
    wchar_t* end = nullptr;
    const unsigned long rgb = wcstoul(value.c_str() + 6, &end, 16);
    if (*end == L'\0') {
      choice.solid = true;
      choice.colour = 0xFF000000u | static_cast<uint32_t>(rgb);
    }
  }
  return choice;
}

ImageLayout ChosenLayout() {
  ImageLayout layout;
  const std::wstring value = Env(L"LUMORA_MAG_LAYOUT");
  wchar_t* end = nullptr;
  const unsigned long offset = wcstoul(value.c_str(), &end, 10);
  if (value.empty() || *end != L',') return layout;
  const unsigned long padding = wcstoul(end + 1, &end, 10);
  if (*end != L'\0' || offset > 4096 || padding > 4096) return layout;
  layout.offset = offset;
  layout.row_padding = padding;
  return layout;
}

bool ShouldFailFilterCall() {
  static std::mutex lock;
  static std::wstring seen;
  static long failed = 0;
  const std::wstring value = Env(L"LUMORA_MAG_FAIL_FILTER");
  std::lock_guard<std::mutex> hold(lock);
  if (value != seen) {
    seen = value;
    failed = 0;
  }
  if (value.empty()) return false;
  if (value == L"all") return true;
  if (failed >= wcstol(value.c_str(), nullptr, 10)) return false;
  ++failed;
  return true;
}

}  // namespace mag_standin
