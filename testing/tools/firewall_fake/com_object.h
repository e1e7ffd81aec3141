// Reference counting and QueryInterface for the fake's COM objects.
#pragma once

#include <windows.h>
#include <oaidl.h>

// Answers IUnknown, `iid` and, when `dispatch` is set, IDispatch.
template <typename Interface>
class ComObject : public Interface {
 public:
  ComObject(const IID& iid, bool dispatch) : iid_(iid), dispatch_(dispatch) {}
  virtual ~ComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == iid_ || (dispatch_ && riid == IID_IDispatch)) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG refs = ::InterlockedDecrement(&refs_);
    if (refs == 0) delete this;
    return refs;
  }

 private:
  LONG refs_ = 1;
  const IID& iid_;
  const bool dispatch_;
};
