#include "capture_worker.h"

#include "capture_sources.h"

CaptureWorker::~CaptureWorker() { Stop(); }

void CaptureWorker::Start(HINSTANCE instance) {
  if (!stop_event) stop_event.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!thread) thread.reset(CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
  ScreenSource().Init(instance);
}

void CaptureWorker::Stop() {
  running = false;
  enabled = false;
  if (stop_event) SetEvent(stop_event.get());
  if (thread) WaitForSingleObject(thread.get(), INFINITE);
  thread.reset();
  stop_event.reset();
  ScreenSource().Uninit();
}

DWORD WINAPI CaptureWorker::ThreadProc(void* param) {
  CaptureWorker* worker = static_cast<CaptureWorker*>(param);
  while (worker->running) {
    WaitForSingleObject(worker->stop_event.get(), worker->wait_interval);
    worker->RunPass();
  }
  return 0;
}

void CaptureWorker::RunPass() {
  if (!enabled || paused) return;
  CAutoLock hold(&lock);
  CapShare* source = current_source;
  if (!source) return;
  source->Capture();
  const uint8_t* output = source->CurrentOutput();
  if (enabled && sink && output && source->TargetWidth() > 0 && source->TargetHeight() > 0) {
    sink->OnFrame(output, source->TargetWidth(), source->TargetHeight());
  }
}
