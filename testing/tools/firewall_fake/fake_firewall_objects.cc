#include "fake_firewall_objects.h"

#include <string>

#include "com_object.h"
#include "firewall_fake_record.h"
#include "firewall_fake_module.h"

namespace {

// An IDispatch without type information.
template <typename Interface>
class FakeDispatch : public ComObject<Interface> {
 public:
  explicit FakeDispatch(const IID& iid) : ComObject<Interface>(iid, true) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
};

template <typename T>
HRESULT CopyOut(T value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT CopyText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

std::wstring TextOf(BSTR text) { return text ? std::wstring(text, ::SysStringLen(text)) : L""; }

class FakeApplication : public FakeDispatch<INetFwAuthorizedApplication> {
 public:
  FakeApplication() : FakeDispatch(IID_INetFwAuthorizedApplication) {}
  explicit FakeApplication(const FirewallFakeEntry& entry) : FakeApplication() { entry_ = entry; }

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return CopyText(entry_.name, name); }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    entry_.name = TextOf(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ProcessImageFileName(BSTR* path) override {
    return CopyText(entry_.image_path, path);
  }
  HRESULT STDMETHODCALLTYPE put_ProcessImageFileName(BSTR path) override {
    entry_.image_path = TextOf(path);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IpVersion(NET_FW_IP_VERSION* version) override {
    return CopyOut(ip_version_, version);
  }
  HRESULT STDMETHODCALLTYPE put_IpVersion(NET_FW_IP_VERSION version) override {
    ip_version_ = version;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Scope(NET_FW_SCOPE* scope) override {
    return CopyOut(scope_, scope);
  }
  HRESULT STDMETHODCALLTYPE put_Scope(NET_FW_SCOPE scope) override {
    scope_ = scope;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RemoteAddresses(BSTR* addresses) override {
    return CopyText(remote_addresses_, addresses);
  }
  HRESULT STDMETHODCALLTYPE put_RemoteAddresses(BSTR addresses) override {
    remote_addresses_ = TextOf(addresses);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override {
    return CopyOut<VARIANT_BOOL>(entry_.enabled ? VARIANT_TRUE : VARIANT_FALSE, enabled);
  }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override {
    entry_.enabled = enabled != VARIANT_FALSE;
    return S_OK;
  }

 private:
  FirewallFakeEntry entry_;
  NET_FW_IP_VERSION ip_version_ = NET_FW_IP_VERSION_ANY;
  NET_FW_SCOPE scope_ = NET_FW_SCOPE_ALL;
  std::wstring remote_addresses_ = L"*";
};

// The list lives in the record file, so every process sees what any added.
class FakeApplications : public FakeDispatch<INetFwAuthorizedApplications> {
 public:
  FakeApplications() : FakeDispatch(IID_INetFwAuthorizedApplications) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(ReadFirewallFakeRecord(RecordPath()).size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(INetFwAuthorizedApplication* app) override {
    if (!app) return E_POINTER;
    BSTR name = nullptr;
    BSTR path = nullptr;
    VARIANT_BOOL enabled = VARIANT_TRUE;
    app->get_Name(&name);
    app->get_ProcessImageFileName(&path);
    app->get_Enabled(&enabled);
    FirewallFakeEntry entry;
    entry.enabled = enabled != VARIANT_FALSE;
    entry.name = TextOf(name);
    entry.image_path = TextOf(path);
    ::SysFreeString(name);
    ::SysFreeString(path);
    if (entry.image_path.empty()) return E_INVALIDARG;
    return AppendFirewallFakeEntry(RecordPath(), entry) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Remove(BSTR) override { return E_NOTIMPL; }
  // The last entry recorded for the path decides.
  HRESULT STDMETHODCALLTYPE Item(BSTR path, INetFwAuthorizedApplication** app) override {
    if (!app) return E_POINTER;
    *app = nullptr;
    const std::wstring wanted = TextOf(path);
    const FirewallFakeEntry* found = nullptr;
    const std::vector<FirewallFakeEntry> entries = ReadFirewallFakeRecord(RecordPath());
    for (const FirewallFakeEntry& entry : entries) {
      if (::lstrcmpiW(entry.image_path.c_str(), wanted.c_str()) == 0) found = &entry;
    }
    if (!found) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    *app = new FakeApplication(*found);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }

 private:
  static std::wstring RecordPath() { return FirewallFakeRecordPath(FirewallFakeModule()); }
};

class FakeProfile : public FakeDispatch<INetFwProfile> {
 public:
  FakeProfile() : FakeDispatch(IID_INetFwProfile) {}

  HRESULT STDMETHODCALLTYPE get_Type(NET_FW_PROFILE_TYPE* type) override {
    return CopyOut(NET_FW_PROFILE_STANDARD, type);
  }
  HRESULT STDMETHODCALLTYPE get_FirewallEnabled(VARIANT_BOOL* enabled) override {
    return CopyOut<VARIANT_BOOL>(VARIANT_TRUE, enabled);
  }
  HRESULT STDMETHODCALLTYPE put_FirewallEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ExceptionsNotAllowed(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ExceptionsNotAllowed(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NotificationsDisabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_NotificationsDisabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UnicastResponsesToMulticastBroadcastDisabled(VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_UnicastResponsesToMulticastBroadcastDisabled(VARIANT_BOOL) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_RemoteAdminSettings(INetFwRemoteAdminSettings**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_IcmpSettings(INetFwIcmpSettings**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GloballyOpenPorts(INetFwOpenPorts**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Services(INetFwServices**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AuthorizedApplications(INetFwAuthorizedApplications** apps) override {
    if (!apps) return E_POINTER;
    *apps = new FakeApplications();
    return S_OK;
  }
};

class FakePolicy : public FakeDispatch<INetFwPolicy> {
 public:
  FakePolicy() : FakeDispatch(IID_INetFwPolicy) {}

  HRESULT STDMETHODCALLTYPE get_CurrentProfile(INetFwProfile** profile) override {
    if (!profile) return E_POINTER;
    *profile = new FakeProfile();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetProfileByType(NET_FW_PROFILE_TYPE, INetFwProfile** profile) override {
    return get_CurrentProfile(profile);
  }
};

class FakeManager : public FakeDispatch<INetFwMgr> {
 public:
  FakeManager() : FakeDispatch(IID_INetFwMgr) {}

  HRESULT STDMETHODCALLTYPE get_LocalPolicy(INetFwPolicy** policy) override {
    if (!policy) return E_POINTER;
    *policy = new FakePolicy();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CurrentProfileType(NET_FW_PROFILE_TYPE* type) override {
    return CopyOut(NET_FW_PROFILE_STANDARD, type);
  }
  HRESULT STDMETHODCALLTYPE RestoreDefaults() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsPortAllowed(BSTR, NET_FW_IP_VERSION, LONG, BSTR, NET_FW_IP_PROTOCOL,
                                          VARIANT*, VARIANT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE IsIcmpTypeAllowed(NET_FW_IP_VERSION, BSTR, BYTE, VARIANT*,
                                              VARIANT*) override {
    return E_NOTIMPL;
  }
};

}  // namespace

INetFwMgr* NewFakeFirewallManager() { return new FakeManager(); }
INetFwAuthorizedApplication* NewFakeAuthorizedApplication() { return new FakeApplication(); }
