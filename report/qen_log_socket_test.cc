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

// A server that takes the connection and never answers.
class SilentServer {
 public:
  SilentServer() {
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
  ~SilentServer() {
    if (client_ != INVALID_SOCKET) ::closesocket(client_);
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
    if (started_) ::WSACleanup();
  }

  int port() const { return port_; }

  // Accepts one connection and reads what comes within `seconds`.
  bool AcceptRequest(int seconds) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listener_, &ready);
    timeval wait = {seconds, 0};
    if (::select(0, &ready, nullptr, nullptr, &wait) != 1) return false;
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ == INVALID_SOCKET) return false;
    FD_ZERO(&ready);
    FD_SET(client_, &ready);
    if (::select(0, &ready, nullptr, nullptr, &wait) != 1) return false;
    char buffer[4096];
    return ::recv(client_, buffer, sizeof(buffer), 0) > 0;
  }

 private:
  bool started_ = false;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  int port_ = 0;
};

TEST(QenLogSocketTest, TeardownEndsATransferInProgress) {
  SilentServer server;
  ASSERT_NE(server.port(), 0);
  auto socket = std::make_unique<CQenLogSocket>();
  socket->SetHost("127.0.0.1");
  socket->SetPort(std::to_string(server.port()));
  ASSERT_TRUE(socket->Enqueue(1, "body", 2));
  ASSERT_TRUE(server.AcceptRequest(20));

  // The server never answers; the one-hour transfer limit must not hold us.
  const ULONGLONG start = ::GetTickCount64();
  socket.reset();
  EXPECT_LT(::GetTickCount64() - start, 5000u);
}

TEST(QenLogSocketTest, TeardownOfAnIdleWorker) {
  SilentServer server;
  auto socket = std::make_unique<CQenLogSocket>();
  socket->SetHost("127.0.0.1");
  socket->SetPort(std::to_string(server.port()));
  ASSERT_TRUE(socket->Enqueue(1, "body", 2));
  const ULONGLONG start = ::GetTickCount64();
  socket.reset();
  EXPECT_LT(::GetTickCount64() - start, 5000u);
}

}  // namespace
