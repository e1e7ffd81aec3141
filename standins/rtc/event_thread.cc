#include "event_thread.h"

#include <chrono>

namespace rtc_standin {
namespace {

constexpr ULONGLONG kPollMs = 50;

}  // namespace

EventThread::EventThread(std::function<void()> poll)
    : poll_(std::move(poll)), thread_(&EventThread::Run, this) {}

EventThread::~EventThread() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (OnThisThread()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void EventThread::Post(std::function<void()> task, DWORD delay_ms) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    tasks_.emplace(GetTickCount64() + delay_ms, std::move(task));
  }
  wake_.notify_all();
}

void EventThread::Run() {
  ULONGLONG next_poll = GetTickCount64();
  std::unique_lock<std::mutex> hold(lock_);
  while (!stopping_) {
    const ULONGLONG now = GetTickCount64();
    if (now >= next_poll) {
      next_poll = now + kPollMs;
      hold.unlock();
      poll_();
      hold.lock();
      continue;
    }
    if (!tasks_.empty() && tasks_.begin()->first <= now) {
      std::function<void()> task = std::move(tasks_.begin()->second);
      tasks_.erase(tasks_.begin());
      hold.unlock();
      task();
      hold.lock();
      continue;
    }
    ULONGLONG until = next_poll;
    if (!tasks_.empty() && tasks_.begin()->first < until) until = tasks_.begin()->first;
    wake_.wait_for(hold, std::chrono::milliseconds(until - now));
  }
}

}  // namespace rtc_standin
