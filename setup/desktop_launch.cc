#include "desktop_launch.h"

#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "log.h"
#include "scoped_bstr.h"
#include "scoped_handle.h"
#include "shell_windows.h"

namespace {

using lumora::ScopedComPtr;

VARIANT IntVariant(int value) {
  VARIANT variant;
  ::VariantInit(&variant);
  V_VT(&variant) = VT_I4;
  V_I4(&variant) = value;
  return variant;
}

VARIANT EmptyVariant() {
  VARIANT variant;
  ::VariantInit(&variant);
  return variant;
}

// A call that succeeded without giving its object counts as failed.
template <typename T>
HRESULT Gave(HRESULT hr, const ScopedComPtr<T>& object) {
  return SUCCEEDED(hr) && !object ? E_NOINTERFACE : hr;
}

template <typename T>
HRESULT Query(IUnknown* from, REFIID iid, ScopedComPtr<T>* to) {
  return Gave(from->QueryInterface(iid, to->receive_void()), *to);
}

// The automation object of the desktop shell, reached from the desktop's
// window among the shell windows: its browser, the active view, the view's
// background object and its application.
HRESULT FindDesktopShell(ScopedComPtr<IShellDispatch2>* shell) {
  ScopedComPtr<IShellWindows> windows;
  HRESULT hr = Gave(CreateShellWindows(windows.receive()), windows);
  if (FAILED(hr)) return hr;

  VARIANT desktop_location = IntVariant(CSIDL_DESKTOP);
  VARIANT no_root = EmptyVariant();
  LONG desktop_window = 0;
  ScopedComPtr<IDispatch> desktop;
  hr = windows->FindWindowSW(&desktop_location, &no_root, SWC_DESKTOP, &desktop_window,
                             SWFO_NEEDDISPATCH, desktop.receive());
  // S_FALSE: the shell runs no desktop window.
  if (hr == S_FALSE) return E_FAIL;
  hr = Gave(hr, desktop);

  ScopedComPtr<IServiceProvider> services;
  ScopedComPtr<IShellBrowser> browser;
  ScopedComPtr<IShellView> view;
  ScopedComPtr<IDispatch> background;
  ScopedComPtr<IShellFolderViewDual> folder_view;
  ScopedComPtr<IDispatch> application;
  if (SUCCEEDED(hr)) hr = Query(desktop.get(), IID_IServiceProvider, &services);
  if (SUCCEEDED(hr)) {
    hr = Gave(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                     browser.receive_void()),
              browser);
  }
  if (SUCCEEDED(hr)) hr = Gave(browser->QueryActiveShellView(view.receive()), view);
  if (SUCCEEDED(hr)) {
    hr = Gave(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.receive_void()),
              background);
  }
  if (SUCCEEDED(hr)) hr = Query(background.get(), IID_IShellFolderViewDual, &folder_view);
  if (SUCCEEDED(hr)) hr = Gave(folder_view->get_Application(application.receive()), application);
  if (SUCCEEDED(hr)) hr = Query(application.get(), IID_IShellDispatch2, shell);
  return hr;
}

}  // namespace

HRESULT DesktopShellExecute(const std::wstring& program, const wchar_t* verb, int show) {
  ScopedComPtr<IShellDispatch2> shell;
  HRESULT hr = FindDesktopShell(&shell);
  if (FAILED(hr)) return hr;

  lumora::ScopedBstr file(::SysAllocString(program.c_str()));
  lumora::ScopedBstr operation(::SysAllocString(verb));
  if (!file || !operation) return E_OUTOFMEMORY;
  VARIANT operation_arg = EmptyVariant();
  V_VT(&operation_arg) = VT_BSTR;
  V_BSTR(&operation_arg) = operation.get();
  return shell->ShellExecute(file.get(), EmptyVariant(), EmptyVariant(), operation_arg,
                             IntVariant(show));
}

void LaunchAsDesktopUser(const std::wstring& program) {
  const HRESULT hr = DesktopShellExecute(program, L"open", SW_SHOW);
  if (SUCCEEDED(hr)) return;
  LogW(3, L"no desktop shell answered (0x%08X): %s started by the installer",
       static_cast<unsigned>(hr), program.c_str());
  ::ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOW);
}
