#include "shortcut.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <stdio.h>

#include "scoped_handle.h"

bool CreateShortcut(const wchar_t* target, const wchar_t* folder, const wchar_t* name,
                    const wchar_t* working_dir, DWORD hotkey, const wchar_t* description,
                    const wchar_t* arguments, int show_command) {
  if (!target || !folder || !name) return false;
  // The whole path must fit: a cut path would save the link under another name.
  wchar_t link_path[MAX_PATH] = {};
  int length = _snwprintf(link_path, MAX_PATH, L"%s\\%s", folder, name);
  if (length < 0 || length >= MAX_PATH) return false;

  lumora::ScopedComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.receive_void()))) {
    return false;
  }
  lumora::ScopedComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.receive_void()))) return false;

  link->SetPath(target);
  if (working_dir) link->SetWorkingDirectory(working_dir);
  if (description) link->SetDescription(description);
  if (arguments) link->SetArguments(arguments);
  if (LOWORD(hotkey) != 0) link->SetHotkey(LOWORD(hotkey));
  link->SetShowCmd(show_command);
  return SUCCEEDED(file->Save(link_path, TRUE));
}
