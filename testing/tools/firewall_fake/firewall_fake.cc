// firewall_fake.dll: an in-process COM server standing in for the Windows
// Firewall manager (CLSID_NetFwMgr) and its authorised-application object
// (CLSID_NetFwAuthorizedApplication) in a test prefix. Wine's own firewall
// answers S_OK to everything and stores nothing; this one keeps every Add in
// the record file (firewall_fake_record.h) and answers Item from it.
// Registered by RegisterFirewallFake (firewall_fake_registration.h).
#include <windows.h>
#include <initguid.h>
#include <netfw.h>

#include "com_object.h"
#include "fake_firewall_objects.h"
#include "firewall_fake_module.h"

namespace {

HMODULE g_module = nullptr;

class ClassFactory : public ComObject<IClassFactory> {
 public:
  explicit ClassFactory(bool manager) : ComObject(IID_IClassFactory, false), manager_(manager) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown* object = manager_ ? static_cast<IUnknown*>(NewFakeFirewallManager())
                                : static_cast<IUnknown*>(NewFakeAuthorizedApplication());
    const HRESULT hr = object->QueryInterface(riid, out);
    object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  const bool manager_;
};

}  // namespace

HMODULE FirewallFakeModule() { return g_module; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    ::DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_NetFwMgr && clsid != CLSID_NetFwAuthorizedApplication)
    return CLASS_E_CLASSNOTAVAILABLE;
  ClassFactory* factory = new ClassFactory(clsid == CLSID_NetFwMgr);
  const HRESULT hr = factory->QueryInterface(riid, out);
  factory->Release();
  return hr;
}

// Stays loaded for the life of the process.
extern "C" HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }
