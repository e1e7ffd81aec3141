// The report uploader: a bounded queue of report bodies posted one at a time,
// on a worker thread of its own, to the report server over plain HTTP.
// Each request carries the report timestamp ("xts") and its signature
// ("xsign": SHA-1 of the signing key followed by the timestamp, in hex).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "lock.h"
#include "scoped_handle.h"

typedef void CURL;

class CQenLogSocket {
 public:
  static constexpr size_t kMaxQueued = 100;
  static constexpr size_t kMaxResponseKept = 64 * 1024;

  CQenLogSocket();
  virtual ~CQenLogSocket();
  CQenLogSocket(const CQenLogSocket&) = delete;
  CQenLogSocket& operator=(const CQenLogSocket&) = delete;

  // An empty text leaves the host or the port as it is.
  void SetHost(const std::string& host);
  void SetPort(const std::string& port);
  // The query of action-data reports: "?uid=%s&category=%s&codec=raw", both
  // values percent-encoded.
  void SetQuery(const std::string& uid, const std::string& category);

  // Queues a body, dropping the oldest entry when the queue is full, and
  // starts the worker on first use. False for an empty body.
  bool Enqueue(int64_t ts, const std::string& body, int type);

  std::string GetCmdName(int type) const;

 private:
  struct Entry {
    std::string body;
    int64_t ts = 0;
    int type = 0;
  };
  class Worker;
  struct CurlCleanup {
    void operator()(CURL* curl) const;
  };

  void InitCmdNames();
  void WorkerProc();
  bool Dequeue(Entry* entry);
  int SendOne(const Entry& entry);
  std::string BuildUrl(int type);
  static std::string TimestampText(int64_t ts);
  static std::string SignTimestamp(int64_t ts);
  static std::string ToHex(const uint8_t* bytes, size_t count);
  int Post(const std::string& url, const std::string& ts_header,
           const std::string& sign_header, const std::string& body, std::string* response);
  // Waits on the stop event; true when stopping.
  bool WaitForStop(unsigned milliseconds);

  bool worker_started_ = false;
  std::deque<Entry> queue_;
  std::atomic<bool> stop_{false};
  std::unique_ptr<Worker> worker_;
  CLockCS lock_;
  std::string host_;
  std::string port_;
  std::unique_ptr<CURL, CurlCleanup> curl_;
  std::string query_;
  std::map<int, std::string> cmd_names_;
  lumora::ScopedHandle stop_event_;

  friend class Worker;
};
