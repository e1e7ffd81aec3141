#include "qen_log_socket.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>

#include "base_thread.h"
#include "log.h"
#include "report_defaults.h"

namespace {

constexpr unsigned kIdleWaitMs = 500;
constexpr unsigned kBackoffStepMs = 100;
constexpr unsigned kMaxFailureFactor = 128;

std::string PercentEncode(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

}  // namespace

class CQenLogSocket::Worker : public CBaseThread {
 public:
  explicit Worker(CQenLogSocket* owner) : owner_(owner) {}

 protected:
  int Run(void*) override {
    owner_->WorkerProc();
    return 0;
  }

 private:
  CQenLogSocket* const owner_;
};

void CQenLogSocket::CurlCleanup::operator()(CURL* curl) const { curl_easy_cleanup(curl); }

CQenLogSocket::CQenLogSocket()
    : worker_(new Worker(this)),
      host_(DefaultReportHost()),
      port_(DefaultReportPort()),
      stop_event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  InitCmdNames();
  curl_global_init(CURL_GLOBAL_ALL);
  curl_.reset(curl_easy_init());
  if (!curl_) LogA(3, "curl_easy_init() failed: reports are dropped unsent");
}

CQenLogSocket::~CQenLogSocket() {
  stop_ = true;
  if (stop_event_) ::SetEvent(stop_event_.get());
  // A transfer in progress notices the flag in its progress callback.
  worker_->Stop();
  worker_.reset();
  queue_.clear();
  curl_.reset();
  curl_global_cleanup();
}

void CQenLogSocket::SetHost(const std::string& host) {
  if (host.empty()) return;
  CAutoLock guard(&lock_);
  host_ = host;
}

void CQenLogSocket::SetPort(const std::string& port) {
  if (port.empty()) return;
  CAutoLock guard(&lock_);
  port_ = port;
}

void CQenLogSocket::SetQuery(const std::string& uid, const std::string& category) {
  std::string query =
      "?uid=" + PercentEncode(uid) + "&category=" + PercentEncode(category) + "&codec=raw";
  CAutoLock guard(&lock_);
  query_ = std::move(query);
}

bool CQenLogSocket::Enqueue(int64_t ts, const std::string& body, int type) {
  if (body.empty()) return false;
  Entry entry;
  entry.body = body;
  entry.ts = ts;
  entry.type = type;

  CAutoLock guard(&lock_);
  if (queue_.size() >= kMaxQueued) queue_.pop_front();
  queue_.push_back(std::move(entry));
  if (!worker_started_) {
    worker_started_ = true;
    if (worker_->Start("upload", nullptr) < 0) {
      worker_started_ = false;
      LogA(3, "report worker thread could not start");
    }
  }
  return true;
}

std::string CQenLogSocket::TimestampText(int64_t ts) {
  char text[32];
  _snprintf(text, sizeof(text), "%I64d", ts);
  text[sizeof(text) - 1] = '\0';
  return text;
}

std::string CQenLogSocket::GetCmdName(int type) const {
  auto it = cmd_names_.find(type);
  return it != cmd_names_.end() ? it->second : "unknow cmd";
}

void CQenLogSocket::InitCmdNames() {
  cmd_names_ = {
      {2, "emStartInstall"},
      {3, "emEndInstall"},
      {4, "emStartUninstall"},
      {5, "emEndUninstall"},
      {6, "emStartUpgrade"},
      {7, "emEndUpgrade"},
      {8, "emNavigationEvent"},
      {9, "emEnterClassroom"},
      {10, "emExitClassroom"},
      {11, "emDownload"},
      {12, "emCrash"},
      {13, "emDeviceOnOffOp"},
      {14, "emChatMessage"},
      {15, "emSysMessage"},
      {16, "emBanChatAuthOp"},
      {17, "emHandsUp"},
      {18, "emListenToOp"},
      {19, "emOnWallOp"},
      {20, "emWbAuthOp"},
      {21, "emSendStar"},
      {22, "emWhiteboardOp"},
      {23, "emDeviceMalfunction"},
      {24, "emReplay"},
      {25, "emDeviceCheckReport"},
      {26, "emRtcNetworkMalfunction"},
      {27, "emRtcAudioQuality"},
      {28, "emRtcStats"},
      {29, "emRtcNetworkQuality"},
      {30, "emRtcLocalVideoStats"},
      {31, "emRtcRemoteVideoStats"},
      {32, "emRtcRemoteAudioTransportStats"},
      {33, "emRtcRemoteVideoTransportStats"},
      {100, "emSendLoginEvent"},
      {101, "emCourseList"},
      {150, "emMaterialNew"},
      {1000, "emSendCommonData"},
      {1001, "emSendActionData"},
  };
}

void CQenLogSocket::WorkerProc() {
  // After failed posts the worker pauses before the next attempt, longer
  // each time, so a brief outage does not drain the whole queue at once.
  unsigned failure_factor = 1;
  while (!stop_) {
    Entry entry;
    if (!Dequeue(&entry)) {
      WaitForStop(kIdleWaitMs);
      continue;
    }
    if (SendOne(entry) == 0) {
      failure_factor = 1;
    } else {
      WaitForStop(failure_factor * kBackoffStepMs);
      failure_factor = std::min(failure_factor * 2, kMaxFailureFactor);
    }
  }
}

bool CQenLogSocket::WaitForStop(unsigned milliseconds) {
  if (stop_event_) return ::WaitForSingleObject(stop_event_.get(), milliseconds) == WAIT_OBJECT_0;
  ::Sleep(milliseconds);
  return stop_;
}

bool CQenLogSocket::Dequeue(Entry* entry) {
  CAutoLock guard(&lock_);
  if (queue_.empty()) return false;
  *entry = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

std::string CQenLogSocket::BuildUrl(int type) {
  static const char kScheme[] = "http://";
  CAutoLock guard(&lock_);
  if (host_.compare(0, sizeof(kScheme) - 1, kScheme) == 0) host_.erase(0, sizeof(kScheme) - 1);
  std::string url = kScheme + host_ + ":" + port_;
  switch (type) {
    case 1000:
      url += "/api/data-report";
      break;
    case 1001:
      url += "/api/data-action" + query_;
      break;
    default:
      url += "/api/data-collect";
      break;
  }
  return url;
}

int CQenLogSocket::SendOne(const Entry& entry) {
  const std::string url = BuildUrl(entry.type);
  const std::string ts_header = "xts:" + TimestampText(entry.ts);
  const std::string sign_header = "xsign:" + SignTimestamp(entry.ts);
  LogA(3, "send log emCmd=%-4d type:%s", entry.type, GetCmdName(entry.type).c_str());

  std::string response;
  const int result = Post(url, ts_header, sign_header, entry.body, &response);
  if (!response.empty()) LogA(3, "curl_recv:%s", response.c_str());
  return result;
}
