#include "qen_log_socket.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(QenLogSocketTest, RefusesEmptyBodiesAndNamesCommands) {
  CQenLogSocket socket;
  EXPECT_FALSE(socket.Enqueue(1, "", 2));
  EXPECT_EQ(socket.GetCmdName(2), "emStartInstall");
  EXPECT_EQ(socket.GetCmdName(23), "emDeviceMalfunction");
  EXPECT_EQ(socket.GetCmdName(1001), "emSendActionData");
  for (int type : {0, 1, 34, 99, 999, 1002}) EXPECT_EQ(socket.GetCmdName(type), "unknow cmd");
}

// A loopback server that takes one connection, reads the request and either
// answers it or stays silent.
class LoopbackServer {
 public:
  LoopbackServer() {
    WSADATA data;
    started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        ::listen(listener_, 4) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~LoopbackServer() {
    if (client_ != INVALID_SOCKET) ::closesocket(client_);
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
    if (started_) ::WSACleanup();
  }

  int port() const { return port_; }

  // Accepts one connection and reads until the request ends with `body`,
  // within `seconds`.
  bool AcceptRequest(const std::string& body, int seconds) {
    if (!WaitReadable(listener_, seconds)) return false;
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ == INVALID_SOCKET) return false;
    std::string request;
    while (request.size() < body.size() ||
           request.compare(request.size() - body.size(), body.size(), body) != 0) {
      char buffer[4096];
      if (!WaitReadable(client_, seconds)) return false;
      const int got = ::recv(client_, buffer, sizeof(buffer), 0);
      if (got <= 0) return false;
      request.append(buffer, got);
    }
    return true;
  }

  // Answers the request taken and closes the connection.
  bool Answer() {
    static const char kResponse[] =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    const int size = static_cast<int>(sizeof(kResponse) - 1);
    if (::send(client_, kResponse, size, 0) != size) return false;
    ::shutdown(client_, SD_SEND);
    return true;
  }

 private:
  static bool WaitReadable(SOCKET s, int seconds) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(s, &ready);
    timeval wait = {seconds, 0};
    return ::select(0, &ready, nullptr, nullptr, &wait) == 1;
  }

  bool started_ = false;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  int port_ = 0;
};

// Teardown must not wait for the worker's pauses or for the transfer limit,
// whatever the worker is doing.
TEST(QenLogSocketTest, TeardownIsPromptWhateverTheWorkerDoes) {
  const struct {
    const char* state;
    bool answer;  // false: the server never answers, the transfer stays open
  } kCases[] = {
      {"transfer in progress", false},
      {"waiting on an empty queue", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.state);
    LoopbackServer server;
    ASSERT_NE(server.port(), 0);
    auto socket = std::make_unique<CQenLogSocket>();
    socket->SetHost("127.0.0.1");
    socket->SetPort(std::to_string(server.port()));
    ASSERT_TRUE(socket->Enqueue(1, "body", 2));
    ASSERT_TRUE(server.AcceptRequest("body", 20));
    if (c.answer) {
      ASSERT_TRUE(server.Answer());
      // The only entry is sent: the worker goes back to waiting for more.
      ::Sleep(1500);
    }
    const ULONGLONG start = ::GetTickCount64();
    socket.reset();
    EXPECT_LT(::GetTickCount64() - start, 5000u);
  }
}

}  // namespace
