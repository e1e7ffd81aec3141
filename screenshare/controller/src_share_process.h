// The screen-share helper's controller: starts from the client's start
// command, links to the client through its IPC library, obeys the share
// commands, publishes the captured frames through the media adapter and
// answers with result and error commands.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "agora_av_adapter.h"
#include "av_event_callback.h"
#include "cap_share.h"
#include "capture_worker.h"
#include "lumora_ipc.h"
#include "obj_keeper.h"

namespace QenShare {
class Cmd_SetParam;
class Cmd_UpdateParam;
}  // namespace QenShare

class CSrcShareProcess : public QenIPC::IIPCNotify,
                         public Tools::ObjKeeper,
                         public NS_MediaAdapter::CMediaEvent,
                         public CapShare::INotify {
 public:
  static constexpr int kInitialTargetWidth = 1280;
  static constexpr int kInitialTargetHeight = 720;

  CSrcShareProcess();
  ~CSrcShareProcess() override;
  CSrcShareProcess(const CSrcShareProcess&) = delete;
  CSrcShareProcess& operator=(const CSrcShareProcess&) = delete;

  // True when the helper is ready for commands.
  bool Init(HINSTANCE instance);
  // Ends the share. The object itself must stay until the process ends: the
  // SDK and the IPC library keep it and may still call it (to no effect).
  void Uninit();
  // The text after the first argument holding "InitCmd" (its first nine
  // characters dropped); false when there is none.
  static bool ReadInitCmd(std::wstring& text);
  // The logs folder and `pattern` formatted with the tick count.
  static std::wstring MakeLogFilePath(const wchar_t* pattern);

  int _ParseCommand(const std::string& text);
  void StartAgora(const std::string& channel_id, int64_t user_id);
  void ChooseVideoProfile(const RECT& rect);
  void SetTargetSize(int width, int height);
  void AllocFrameBuffer();
  // Sends the error reply and ends the process.
  [[noreturn]] void SendShareError();
  // Leaves the channel when in one, stops the log and ends the process (0).
  [[noreturn]] void Stop();

  // CapShare::INotify, on the capture thread inside a locked pass.
  bool OnFrame(const uint8_t* image, int width, int height) override;

  // QenIPC::IIPCNotify
  int OnReceive(uint32_t from_node, const char* data, uint32_t length) override;
  int OnConnectToMaster(uint32_t master_process, uint32_t node_id, uint32_t reserved) override;
  void OnDisconnectFromMaster(uint32_t node_id, uint32_t reason) override;
  int OnNodeConnected(uint32_t, uint32_t) override { return 1; }

  // NS_MediaAdapter::IAVEventCallback
  void OnJoinChannelSuccess(const char* channel, int64_t uid) override;
  void OnRejoinChannelSuccess(const char* channel, int64_t uid) override;
  void OnLeaveChannel(int64_t uid) override;
  void OnUserJoined(int64_t uid) override;
  void OnError(uint32_t reserved, int code, const char* message) override;
  void OnWarning(uint32_t reserved, int code, const char* message) override;
  bool OnVideoFrame(int64_t uid, NS_MediaAdapter::AVVideoFrame* frame) override;

 private:
  // Where the channel stands: a join asked for, reported, or neither.
  enum ChannelState { kIdle, kJoining, kJoined };

  void OnSetParam(const QenShare::Cmd_SetParam& command);
  void OnUpdateParam(const QenShare::Cmd_UpdateParam& command);
  void OnStopCommand();
  void OnJoined();
  void SendResult(int type);
  void SendPacket(const std::string& packet);
  void FreeFrameBuffer();
  bool Attached() const;

  std::atomic<int> channel_state_{kIdle};
  std::atomic<int64_t> user_id_{0};
  uint32_t node_id_ = 0;
  uint8_t* frame_buffer_ = nullptr;
  uint8_t* planes_[3] = {};
  int strides_[3] = {};
  int target_width_ = kInitialTargetWidth;
  int target_height_ = kInitialTargetHeight;
  CAgoraAVAdapter adapter_;
  CaptureWorker worker_;
  NS_MediaAdapter::ExternalVideoFrame frame_record_;
  bool initialized_ = false;
  // Set when the teardown begins: calls from the SDK, the IPC library and the
  // stop request do nothing from then on.
  std::atomic<bool> tearing_down_{false};
  std::atomic<bool> stopping_{false};  // a Stop is ending the process
};
