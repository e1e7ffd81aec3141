#include "base_thread.h"

#include <process.h>
#include <shlwapi.h>
#include <stdio.h>

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace {

// The debugger's thread-naming exception and its argument type.
const DWORD kThreadNameException = 0x406D1388;
const ULONG_PTR kThreadNameInfoType = 0x1000;
// Characters GetModuleFileNameA may give for the module part.
const DWORD kModuleNameChars = 124;

// Lets the naming exception carry on where no debugger took it; every other
// exception goes on to the next handler.
LONG CALLBACK ContinueThreadNaming(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == kThreadNameException) {
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// The dynamic type's name as written in code: demangled, and from just after
// "class " when the runtime name holds that word.
std::string ClassPart(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  if (const char* after = StrStrIA(name.c_str(), "class ")) {
    return after + 6;
  }
  return name;
}

// File name without folder and extension of the module holding this code;
// empty when it cannot be read.
std::string ModulePart() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ModulePart), &module)) {
    return std::string();
  }
  char path[kModuleNameChars + 1] = {};
  if (GetModuleFileNameA(module, path, kModuleNameChars) == 0) return std::string();
  path[kModuleNameChars] = '\0';
  char* file = PathFindFileNameA(path);
  PathRemoveExtensionA(file);
  return file;
}

// The thread state: WAIT_TIMEOUT while it runs, WAIT_OBJECT_0 once it ended,
// WAIT_FAILED when it cannot be read.
DWORD ThreadState(HANDLE thread) { return WaitForSingleObject(thread, 0); }

}  // namespace

CBaseThread::CBaseThread() = default;

CBaseThread::~CBaseThread() {
  if (!thread_) return;
  if (stop_event_) SetEvent(stop_event_.get());
  if (GetCurrentThreadId() != thread_id_) WaitForSingleObject(thread_.get(), INFINITE);
}

int CBaseThread::Start(const char* suffix, void* param) {
  if (IsRunning()) return 1;

  if (stop_event_) {
    ResetEvent(stop_event_.get());
  } else {
    stop_event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_event_) return E_FAIL;
  }
  lumora::ScopedHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!started) {
    stop_event_.reset();
    return E_FAIL;
  }

  auto* record = new StartRecord{this, param, started.get()};
  unsigned id = 0;
  uintptr_t thread = _beginthreadex(nullptr, 0, &CBaseThread::ThreadProc, record, CREATE_SUSPENDED, &id);
  if (!thread) {
    delete record;
    stop_event_.reset();
    return E_FAIL;
  }
  thread_.reset(reinterpret_cast<HANDLE>(thread));
  thread_id_ = id;

  SetThreadName(MakeThreadName(suffix), id);
  ResumeThread(thread_.get());

  if (WaitForSingleObject(started.get(), INFINITE) != WAIT_OBJECT_0) {
    ForgetThread(true);
    stop_event_.reset();
    return E_FAIL;
  }
  return 0;
}

int CBaseThread::Stop() {
  if (!thread_) return 1;
  switch (ThreadState(thread_.get())) {
    case WAIT_TIMEOUT:
      break;
    case WAIT_FAILED:
      ForgetThread(false);
      return 1;
    default:
      ForgetThread(true);
      return 1;
  }
  SignalStop();
  if (GetCurrentThreadId() == thread_id_) return E_ABORT;

  WaitForSingleObject(thread_.get(), INFINITE);
  ForgetThread(true);
  stop_event_.reset();
  return 0;
}

int CBaseThread::SignalStop() {
  if (!IsRunning()) return 1;
  SetThreadPriority(thread_.get(), THREAD_PRIORITY_TIME_CRITICAL);
  SetEvent(stop_event_.get());
  return 0;
}

const wchar_t* CBaseThread::GetName() { return L"BaseThread"; }

bool CBaseThread::IsStopSignaled() {
  return stop_event_ && WaitForSingleObject(stop_event_.get(), 0) == WAIT_OBJECT_0;
}

bool CBaseThread::IsRunning() {
  if (!thread_) return false;
  switch (ThreadState(thread_.get())) {
    case WAIT_TIMEOUT:
      return true;
    case WAIT_FAILED:
      ForgetThread(false);
      return false;
    default:
      ForgetThread(true);
      return false;
  }
}

bool CBaseThread::PostToThread(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Reads only the id: any thread may post while the owner starts or stops
  // the thread, and a thread that has ended refuses the post.
  DWORD id = thread_id_;
  return id != 0 && PostThreadMessageW(id, msg, wParam, lParam) != FALSE;
}

const char* CBaseThread::MakeThreadName(const char* suffix) {
  if (!name_) name_.reset(new char[kMaxNameLength + 1]);
  const std::string module = ModulePart();
  const std::string cls = ClassPart(typeid(*this));
  _snprintf(name_.get(), kMaxNameLength, "%s_%s_%s", module.c_str(), cls.c_str(), suffix ? suffix : "");
  name_[kMaxNameLength] = '\0';
  return name_.get();
}

void CBaseThread::SetThreadName(const char* name, DWORD thread_id) {
  ULONG_PTR info[4] = {kThreadNameInfoType, reinterpret_cast<ULONG_PTR>(name), thread_id, 0};
  // No __try here: a first vectored handler continues this one exception.
  PVOID handler = AddVectoredExceptionHandler(1, &ContinueThreadNaming);
  if (!handler) return;
  RaiseException(kThreadNameException, 0, 4, info);
  RemoveVectoredExceptionHandler(handler);
}

void CBaseThread::OnThreadStart(void* param) { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

void CBaseThread::OnThreadEnd(void* param) { CoUninitialize(); }

int CBaseThread::Run(void* param) { return 0; }

unsigned __stdcall CBaseThread::ThreadProc(void* arg) {
  auto* record = static_cast<StartRecord*>(arg);
  if (!record || !record->thread) return static_cast<unsigned>(-3);
  CBaseThread* self = record->thread;
  void* param = record->param;
  SetEvent(record->started);
  self->OnThreadStart(param);
  int result = self->Run(param);
  self->OnThreadEnd(param);
  delete record;
  _endthreadex(static_cast<unsigned>(result));
  return static_cast<unsigned>(result);
}

void CBaseThread::ForgetThread(bool close_handle) {
  if (close_handle) {
    thread_.reset();
  } else {
    thread_.release();
  }
  thread_id_ = 0;
}
