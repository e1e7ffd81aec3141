// The IPC stand-in as the desktop client and the helper use it: this test is
// the master, fake_share_helper.exe (started by it) the slave.
#include "lumora_ipc.h"

#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "child_process.h"
#include "program_dir.h"
#include "wait_for.h"

using lumora_test::ProgramDir;

namespace {

class MasterLog final : public QenIPC::IIPCNotify {
 public:
  int OnReceive(uint32_t from, const char* data, uint32_t length) override {
    std::lock_guard<std::mutex> hold(lock_);
    packets_.emplace_back(data, length);
    senders_.push_back(from);
    changed_.notify_all();
    return 1;
  }
  int OnConnectToMaster(uint32_t, uint32_t, uint32_t) override { return 1; }
  void OnDisconnectFromMaster(uint32_t, uint32_t) override {}
  int OnNodeConnected(uint32_t node, uint32_t) override {
    std::lock_guard<std::mutex> hold(lock_);
    connected_.push_back(node);
    changed_.notify_all();
    return 1;
  }
  int OnNodeDisconnected(uint32_t node, uint32_t) override {
    std::lock_guard<std::mutex> hold(lock_);
    disconnected_.push_back(node);
    changed_.notify_all();
    return 0;
  }

  // Waits until `done` holds, for as long as a started helper may take.
  bool WaitUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::milliseconds(lumora_test::kProgramUpMs), done);
  }
  bool WaitForPackets(size_t count) {
    return WaitUntil([&] { return packets_.size() >= count; });
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> packets_;
  std::vector<uint32_t> senders_;
  std::vector<uint32_t> connected_;
  std::vector<uint32_t> disconnected_;
};

std::wstring DefaultPipeName() {
  return L"\\\\.\\pipe\\LumoraIPC_" + std::to_wstring(GetCurrentProcessId());
}

class IpcLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = GetIPCManager();
    ASSERT_TRUE(manager_);
    ASSERT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCOk);
    EXPECT_EQ(manager_->GetNode()->Register(&log_, L"", 0), 0u);
  }
  void TearDown() override {
    manager_->Stop();
    for (lumora_test::ChildProcess& child : children_) child.WaitForExit(5000);
    children_.clear();  // ends those still running
    SetEnvironmentVariableW(L"LUMORA_FAKE_HELPER_PIPE", nullptr);
  }

  // Starts the fake helper (through `launcher`, when given); its process id.
  DWORD StartHelper(const std::wstring& launcher = L"") {
    children_.emplace_back(launcher + lumora_test::QuotedCommand(ProgramDir() + L"fake_share_helper.exe",
                                                                 L"/InitCmd:e30="));
    if (!children_.back().started()) {
      ADD_FAILURE() << "cannot start the fake helper: " << GetLastError();
      return 0;
    }
    return children_.back().pid();
  }

  // The last started process's exit code, or STILL_ACTIVE when it runs on.
  DWORD ExitCode() {
    children_.back().WaitForExit(lumora_test::kProgramUpMs);
    return children_.back().ExitCode();
  }

  int Send(const std::string& packet) {
    return manager_->Send(0, packet.data(), static_cast<uint32_t>(packet.size()));
  }

  IPCManager* manager_ = nullptr;
  MasterLog log_;
  std::vector<lumora_test::ChildProcess> children_;
};

TEST_F(IpcLinkTest, EachPacketArrivesWholeAndInOrder) {
  const DWORD helper = StartHelper();
  ASSERT_TRUE(log_.WaitForPackets(1));
  EXPECT_EQ(log_.packets_[0], "/InitCmd:e30=");
  EXPECT_EQ(log_.senders_[0], helper);
  ASSERT_EQ(log_.connected_, std::vector<uint32_t>{helper});

  std::string binary;
  for (int i = 0; i < 768; ++i) binary += static_cast<char>(i);
  std::string large(300000, '\0');  // several pipe buffers
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 251);
  const std::vector<std::string> packets = {
      "{\"CMD\":1006}\n", "", binary, large, "\n\n", "{\"CMD\":1005,\"PAUSE\":true}"};
  for (const std::string& packet : packets) ASSERT_EQ(Send(packet), kIPCOk);
  ASSERT_TRUE(log_.WaitForPackets(1 + packets.size()));
  for (size_t i = 0; i < packets.size(); ++i) {
    EXPECT_TRUE(log_.packets_[1 + i] == packets[i]) << "packet " << i;
  }

  ASSERT_EQ(Send("exit 0x12345678"), kIPCOk);
  EXPECT_EQ(ExitCode(), 0x12345678u);
  EXPECT_TRUE(log_.WaitUntil([&] { return log_.disconnected_.size() == 1; }));
  EXPECT_EQ(Send("late"), kIPCNotLinked);
}

TEST_F(IpcLinkTest, SendIsSafeFromSeveralThreads) {
  StartHelper();
  ASSERT_TRUE(log_.WaitForPackets(1));
  constexpr int kEach = 300;
  ASSERT_EQ(Send("burst " + std::to_string(kEach)), kIPCOk);
  ASSERT_TRUE(log_.WaitForPackets(1 + 2 * kEach));
  int next[3] = {0, 0, 0};
  for (size_t i = 1; i < log_.packets_.size(); ++i) {
    int thread = 0, index = -1;
    ASSERT_EQ(sscanf(log_.packets_[i].c_str(), "t%d %d", &thread, &index), 2)
        << log_.packets_[i];
    ASSERT_TRUE(thread == 1 || thread == 2);
    EXPECT_EQ(index, next[thread]++);
    EXPECT_EQ(log_.packets_[i], "t" + std::to_string(thread) + " " + std::to_string(index));
  }
  EXPECT_EQ(next[1], kEach);
  EXPECT_EQ(next[2], kEach);
}

TEST_F(IpcLinkTest, StopRequestCallsTheStopCallbackAndBrokenPipeDisconnects) {
  struct Case {
    const char* name;
    std::function<void(IPCManager*)> act;
    DWORD exit_code;
  } cases[] = {
      {"stop request", [](IPCManager* m) { EXPECT_EQ(m->GetNode()->RequestStop(0), kIPCOk); }, 7},
      {"master gone", [](IPCManager* m) { m->Stop(); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.packets_.clear();
    manager_->Stop();
    ASSERT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCOk);
    manager_->GetNode()->Register(&log_, L"", 0);
    StartHelper();
    ASSERT_TRUE(log_.WaitForPackets(1));
    c.act(manager_);
    EXPECT_EQ(ExitCode(), c.exit_code);
  }
}

TEST_F(IpcLinkTest, SlaveRefusesAServerThatIsNotItsParent) {
  // Started through cmd, the helper's parent is cmd, not this test's pipe.
  SetEnvironmentVariableW(L"LUMORA_FAKE_HELPER_PIPE", DefaultPipeName().c_str());
  StartHelper(L"cmd.exe /c ");
  EXPECT_EQ(ExitCode(), 101u);  // cmd passes the helper's exit code on
  SetEnvironmentVariableW(L"LUMORA_FAKE_HELPER_PIPE", nullptr);
  EXPECT_TRUE(log_.packets_.empty());

  manager_->Stop();  // no master at all
  StartHelper();
  EXPECT_EQ(ExitCode(), 101u);
}

TEST_F(IpcLinkTest, MasterPipeIsFirstInstanceOnlyAndForTheCurrentUserOnly) {
  // Only the current user may open the pipe.
  HANDLE client = CreateFileW(DefaultPipeName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(client, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_TRUE(dacl);
  ASSERT_EQ(dacl->AceCount, 1);
  ACCESS_ALLOWED_ACE* ace = nullptr;
  ASSERT_TRUE(GetAce(dacl, 0, reinterpret_cast<void**>(&ace)));
  EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  BYTE user[256];
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user, sizeof(user), &size));
  CloseHandle(token);
  EXPECT_TRUE(EqualSid(&ace->SidStart, reinterpret_cast<TOKEN_USER*>(user)->User.Sid));
  LocalFree(descriptor);
  CloseHandle(client);

  // A pipe of that name made by someone else first: the master refuses it.
  manager_->Stop();
  HANDLE squatter = CreateNamedPipeW(DefaultPipeName().c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_MESSAGE, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                                     nullptr);
  ASSERT_NE(squatter, INVALID_HANDLE_VALUE);
  EXPECT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCPipeError);
  CloseHandle(squatter);
  EXPECT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCOk);
}

TEST_F(IpcLinkTest, ResultsWithoutALinkAndForBadArguments) {
  EXPECT_EQ(Send("nobody there"), kIPCNotLinked);
  EXPECT_EQ(manager_->GetNode()->RequestStop(0), kIPCNotLinked);
  EXPECT_EQ(manager_->Send(0, nullptr, 4), kIPCBadArgument);
  EXPECT_EQ(manager_->Send(0, "x", kIPCMaxPacket + 1), kIPCBadArgument);
  EXPECT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCAlreadyStarted);
  manager_->Stop();
  EXPECT_EQ(manager_->Start(7, nullptr, 0), kIPCBadArgument);
  EXPECT_EQ(Send("stopped"), kIPCNotLinked);

  ASSERT_EQ(manager_->Start(kIPCRoleMaster, nullptr, 0), kIPCOk);
  manager_->GetNode()->Register(&log_, L"", 0);
  const DWORD helper = StartHelper();
  ASSERT_TRUE(log_.WaitForPackets(1));
  EXPECT_EQ(manager_->Send(helper + 1, "x", 1), kIPCBadArgument);
  EXPECT_EQ(manager_->Send(helper, "x", 1), kIPCOk);
}

}  // namespace
