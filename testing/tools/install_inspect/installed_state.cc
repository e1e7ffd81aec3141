#include "installed_state.h"

#include <shlobj.h>

#include <algorithm>
#include <functional>

#include "scoped_handle.h"

bool ReadShortcut(const std::wstring& lnk_path, ShortcutInfo* info) {
  lumora::ScopedComPtr<IShellLinkW> link;
  lumora::ScopedComPtr<IPersistFile> file;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.receive_void())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.receive_void())) ||
      FAILED(file->Load(lnk_path.c_str(), STGM_READ)))
    return false;
  wchar_t text[1024] = {};
  link->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
  info->target = text;
  text[0] = 0;
  link->GetArguments(text, 1024);
  info->arguments = text;
  text[0] = 0;
  link->GetWorkingDirectory(text, 1024);
  info->working_dir = text;
  text[0] = 0;
  link->GetDescription(text, 1024);
  info->description = text;
  return true;
}

std::vector<std::pair<std::wstring, ULONGLONG>> ListFiles(const std::wstring& root) {
  std::vector<std::pair<std::wstring, ULONGLONG>> files;
  std::function<void(const std::wstring&)> walk = [&](const std::wstring& relative) {
    WIN32_FIND_DATAW data = {};
    lumora::ScopedFindHandle find(
        ::FindFirstFileW((root + L"\\" + relative + L"*").c_str(), &data));
    if (!find) return;
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        files.emplace_back(relative + name + L"\\", 0);
        walk(relative + name + L"\\");
      } else {
        files.emplace_back(relative + name,
                           (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
      }
    } while (::FindNextFileW(find.get(), &data));
  };
  walk(L"");
  std::sort(files.begin(), files.end());
  return files;
}

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (!::SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) return std::wstring();
  return path;
}
