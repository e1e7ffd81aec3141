#include "version_info.h"

namespace lumora_test {

VersionInfo::VersionInfo(const std::wstring& path) {
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
  if (size == 0) return;
  block_.resize(size);
  if (!::GetFileVersionInfoW(path.c_str(), 0, size, block_.data())) block_.clear();
}

const VS_FIXEDFILEINFO* VersionInfo::fixed() const {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!loaded() ||
      !::VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
    return nullptr;
  return fixed;
}

std::wstring VersionInfo::String(const wchar_t* name) const {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!loaded() ||
      !::VerQueryValueW(block_.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
      !value) {
    return L"<missing>";
  }
  return value;
}

}  // namespace lumora_test
