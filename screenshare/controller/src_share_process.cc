// Start-up, teardown, the IPC link and the end of the process.
#include "src_share_process.h"

#include <shellapi.h>
#include <stdio.h>

#include <memory>

#include "aligned_buffer.h"
#include "convert.h"
#include "data_paths.h"
#include "ipc_link.h"
#include "log.h"
#include "log_base.h"
#include "obj_factory.h"
#include "scoped_handle.h"
#include "screenshare/commands/base64.h"
#include "share_commands.h"
#include "share_factories.h"
#include "wide_to_utf8.h"

namespace {
constexpr size_t kInitCmdSkip = 9;  // "/InitCmd:"
// How long the teardown leaves a Stop under way to end the process itself.
constexpr DWORD kStopUnderWayMs = 15000;
}  // namespace

CSrcShareProcess::CSrcShareProcess() {
  QenShare::RegisterShareFactories(NS_OBJ::CObjMgr::GetInstance());
}

CSrcShareProcess::~CSrcShareProcess() { Uninit(); }

std::wstring CSrcShareProcess::MakeLogFilePath(const wchar_t* pattern) {
  wchar_t name[MAX_PATH];
  _snwprintf(name, MAX_PATH - 1, pattern, static_cast<int>(GetTickCount()));
  name[MAX_PATH - 1] = L'\0';
  return GetLogsDir(true) + name;
}

bool CSrcShareProcess::ReadInitCmd(std::wstring& text) {
  int count = 0;
  lumora::ScopedLocalMem memory(CommandLineToArgvW(GetCommandLineW(), &count));
  wchar_t** args = static_cast<wchar_t**>(memory.get());
  if (!args) return false;
  for (int i = 1; i < count; ++i) {
    const std::wstring arg = args[i];
    if (arg.find(L"InitCmd") == std::wstring::npos) continue;
    text = arg.size() > kInitCmdSkip ? arg.substr(kInitCmdSkip) : std::wstring();
    return true;
  }
  return false;
}

bool CSrcShareProcess::Init(HINSTANCE instance) {
  InitLog(MakeLogFilePath(L"ShareScreen_%d.log").c_str());
  LogA(3, "ShareScr Starting...");

  std::wstring argument;
  if (!ReadInitCmd(argument)) return false;
  LogA(3, "Parse Param From Cmdline...");
  CWideToUtf8 utf8(argument.c_str());
  const char* base64 = utf8.GetUtf8();
  int decoded = 0;
  const std::string json = Base64Decode(base64, strlen(base64), decoded);
  if (decoded == 0) return false;
  std::unique_ptr<NS_OBJ::CmdBase> command = NS_OBJ::CObjMgr::GetInstance().CreateFromString(json);
  const auto* init = dynamic_cast<const QenShare::Cmd_Init*>(command.get());
  if (!init || init->GetID() != QenShare::Cmd_Init::kId) return false;

  LogA(3, "Init GRA_Init...");
  GRA_Init();
  AllocFrameBuffer();

  LogA(3, "Init Agora...");
  adapter_.Init(init->app_id.c_str(), false);
  adapter_.SetEventCallback(this, true);
  CWideToUtf8 sdk_log(MakeLogFilePath(L"AgoraSDK_ShareScr_%d.log").c_str());
  adapter_.SetLogFile(sdk_log.GetUtf8());

  LogA(3, "Init Wnd Cap...");
  worker_.Start(instance);
  worker_.sink = this;
  initialized_ = true;

  LogA(3, "Init IPC...");
  IPCManager* manager = GetIPCManagerInstance();
  if (manager) manager->Start(0, L"", 0);
  RegisterStopCallback([this] {
    if (!tearing_down_) Stop();
  });
  if (IPCNode* node = manager ? manager->GetNode() : nullptr) {
    node_id_ = node->Register(this, L"", 0);
  }
  LogA(3, "IPC NodeID = %d", static_cast<int>(node_id_));
  return true;
}

// The SDK and the IPC library keep this object and may call it until the
// process ends: from here on their calls do nothing, and nothing they reach
// is freed but the frame buffer, which only the capture thread uses.
void CSrcShareProcess::Uninit() {
  tearing_down_ = true;
  // A Stop under way ends the process itself and writes its log; going on
  // would free the logger on the way out. Each side sets its flag before it
  // reads the other's, so at least one of them sees the other.
  if (stopping_) {
    Sleep(kStopUnderWayMs);
    // Stuck (a channel leave that never returns): ended here, still without
    // the exit's destructors.
    TerminateProcess(GetCurrentProcess(), 0);
  }
  // A pass, command or frame copy that began before holds the lock; later
  // ones see the flag under it. So no frame is pushed from here on, however
  // long the SDK takes to let go.
  {
    CAutoLock hold(&worker_.lock);
    worker_.enabled = false;
  }
  if (initialized_) adapter_.SetEventCallback(nullptr, false);
  initialized_ = false;
  worker_.Stop();
  FreeFrameBuffer();
  RemoveFromLiveObjects();
}

void CSrcShareProcess::Stop() {
  stopping_ = true;
  // From a call that came in just before the teardown began: the main thread
  // may be ending the process already, so nothing is touched.
  if (tearing_down_) TerminateProcess(GetCurrentProcess(), 0);
  if (channel_state_ != kIdle) {
    adapter_.LeaveChannel(0, 0);
    Sleep(1000);
  }
  LogA(3, "ShareScr stoped");
  GetLogger().Shutdown();
  TerminateProcess(GetCurrentProcess(), 0);
  ExitProcess(0);  // not reached
}

int CSrcShareProcess::OnReceive(uint32_t, const char* data, uint32_t length) {
  if (tearing_down_) return 1;
  _ParseCommand(std::string(data ? data : "", data ? length : 0));
  return 1;
}

int CSrcShareProcess::OnConnectToMaster(uint32_t, uint32_t node_id, uint32_t) {
  if (tearing_down_) return 1;
  LogA(3, "Slaver_OnConnectToMaster NodeID = %d", static_cast<int>(node_id));
  return 1;
}

void CSrcShareProcess::OnDisconnectFromMaster(uint32_t node_id, uint32_t) {
  if (tearing_down_) return;
  LogA(3, "Slaver_DisconnectFromMaster NodeID = %d", static_cast<int>(node_id));
  Stop();
}
