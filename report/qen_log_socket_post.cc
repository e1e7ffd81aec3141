// One HTTP POST on the uploader's reused libcurl handle.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "log.h"
#include "qen_log_socket.h"

namespace {

struct ResponseSink {
  std::string* text;
  size_t limit;
};

struct BodySource {
  const char* data;
  size_t size;
  size_t position;
};

struct ProgressGate {
  const std::atomic<bool>* stop;
};

// Keeps at most `limit` bytes but accepts everything, so the transfer completes.
size_t OnResponse(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<ResponseSink*>(user);
  const size_t bytes = size * count;
  try {
    const size_t room = sink->limit - std::min(sink->limit, sink->text->size());
    sink->text->append(data, std::min(room, bytes));
  } catch (const std::exception&) {
    return 0;  // aborts the transfer; exceptions must not cross libcurl
  }
  return bytes;
}

size_t OnReadBody(char* buffer, size_t size, size_t count, void* user) {
  auto* source = static_cast<BodySource*>(user);
  const size_t take = std::min(size * count, source->size - source->position);
  std::memcpy(buffer, source->data + source->position, take);
  source->position += take;
  return take;
}

// Ends a transfer in progress once the uploader is being torn down.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<ProgressGate*>(user)->stop->load() ? 1 : 0;
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  // False when the list could not grow.
  bool Append(const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) return false;
    list = grown;
    return true;
  }
};

}  // namespace

int CQenLogSocket::Post(const std::string& url, const std::string& ts_header,
                        const std::string& sign_header, const std::string& body,
                        std::string* response) {
  CURL* curl = curl_.get();
  if (!curl) return CURLE_FAILED_INIT;

  CURLcode rc = CURLE_OK;
  try {
    ResponseSink sink{response, kMaxResponseKept};
    BodySource source{body.data(), body.size(), 0};
    ProgressGate gate{&stop_};
    HeaderList headers;
    const bool listed = headers.Append("Content-Type: text/plain") && headers.Append(ts_header) &&
                        headers.Append(sign_header) &&
                        headers.Append("Content-Length:" + std::to_string(body.size())) &&
                        // No "Expect: 100-continue" for large bodies: it never reaches the wire.
                        headers.Append("Expect:");
    if (!listed) return CURLE_OUT_OF_MEMORY;

    auto set = [&](CURLoption option, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(curl, option, value);
    };
    set(CURLOPT_CONNECTTIMEOUT, 20L);
    set(CURLOPT_TIMEOUT, 3600L);
    set(CURLOPT_POST, 1L);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_WRITEFUNCTION, &OnResponse);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    set(CURLOPT_HTTPHEADER, headers.list);
    set(CURLOPT_READFUNCTION, &OnReadBody);
    set(CURLOPT_READDATA, static_cast<void*>(&source));
    // With the size known libcurl neither chunks the body nor adds a second
    // Content-Length next to ours.
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&gate));
    set(CURLOPT_NOPROGRESS, 0L);
    if (rc == CURLE_OK) {
      rc = curl_easy_perform(curl);
      if (rc != CURLE_OK) LogA(3, "curl_easy_perform() failed:%s", curl_easy_strerror(rc));
    }
    // The handle outlives this call's list, sink and source.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_READDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
  } catch (const std::exception& e) {
    LogA(3, "curl exception %s.\n", e.what());
    return CURLE_OUT_OF_MEMORY;
  }
  if (rc != CURLE_OK) response->clear();
  return rc;
}
