#include <windows.h>
// The firewall GUIDs are defined here, once.
#include <initguid.h>
#include <netfw.h>

#include "windows_firewall.h"

#include "scoped_handle.h"

namespace {

using lumora::ScopedComPtr;

class ScopedBstr {
 public:
  explicit ScopedBstr(const std::wstring& text)
      : bstr_(text.empty() ? nullptr : ::SysAllocString(text.c_str())) {}
  ~ScopedBstr() { ::SysFreeString(bstr_); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  BSTR get() const { return bstr_; }

 private:
  BSTR bstr_;
};

}  // namespace

// The profile is released by Cleanup only.
CWindowsFirewall::~CWindowsFirewall() = default;

HRESULT CWindowsFirewall::Initialize() {
  ScopedComPtr<INetFwMgr> manager;
  ScopedComPtr<INetFwPolicy> policy;
  HRESULT hr = ::CoCreateInstance(CLSID_NetFwMgr, nullptr, CLSCTX_INPROC_SERVER, IID_INetFwMgr,
                                  manager.receive_void());
  if (SUCCEEDED(hr)) hr = manager->get_LocalPolicy(policy.receive());
  if (SUCCEEDED(hr)) {
    Cleanup();
    hr = policy->get_CurrentProfile(&profile_);
  }
  return hr;
}

HRESULT CWindowsFirewall::IsAppEnabled(const std::wstring& image_path, bool* enabled) {
  if (!profile_) return E_FAIL;
  *enabled = false;
  ScopedComPtr<INetFwAuthorizedApplications> apps;
  HRESULT hr = profile_->get_AuthorizedApplications(apps.receive());
  if (FAILED(hr)) return hr;
  ScopedBstr path(image_path);
  if (!path.get()) return E_OUTOFMEMORY;

  ScopedComPtr<INetFwAuthorizedApplication> app;
  if (FAILED(apps->Item(path.get(), app.receive())) || !app) return S_OK;  // no entry
  VARIANT_BOOL value = VARIANT_FALSE;
  hr = app->get_Enabled(&value);
  if (SUCCEEDED(hr)) *enabled = value != VARIANT_FALSE;
  return hr;
}

HRESULT CWindowsFirewall::AddApp(const std::wstring& image_path, const std::wstring& name) {
  if (!profile_) return E_FAIL;
  bool enabled = false;
  HRESULT hr = IsAppEnabled(image_path, &enabled);
  if (FAILED(hr)) return hr;
  if (enabled) return S_OK;

  ScopedComPtr<INetFwAuthorizedApplications> apps;
  ScopedComPtr<INetFwAuthorizedApplication> app;
  hr = profile_->get_AuthorizedApplications(apps.receive());
  if (SUCCEEDED(hr)) {
    hr = ::CoCreateInstance(CLSID_NetFwAuthorizedApplication, nullptr, CLSCTX_INPROC_SERVER,
                            IID_INetFwAuthorizedApplication, app.receive_void());
  }
  if (FAILED(hr)) return hr;

  ScopedBstr path(image_path);
  if (!path.get()) return E_OUTOFMEMORY;
  hr = app->put_ProcessImageFileName(path.get());
  if (FAILED(hr)) return hr;
  ScopedBstr entry_name(name);
  if (!entry_name.get()) return E_OUTOFMEMORY;
  hr = app->put_Name(entry_name.get());
  if (FAILED(hr)) return hr;
  return apps->Add(app.get());
}

void CWindowsFirewall::Cleanup() {
  if (profile_) profile_->Release();
  profile_ = nullptr;
}
