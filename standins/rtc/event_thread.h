// The SDK's event thread: runs posted tasks at their time, and a poll every
// 50 ms.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace rtc_standin {

class EventThread {
 public:
  explicit EventThread(std::function<void()> poll);
  // Ends the thread after the task that runs, if any.
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  void Post(std::function<void()> task, DWORD delay_ms = 0);
  bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::function<void()> poll_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::multimap<ULONGLONG, std::function<void()>> tasks_;  // by due tick
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rtc_standin
