// The client's commands: capture parameters, pause, stop, and the join.
#include <stdlib.h>

#include <memory>

#include "capture_sources.h"
#include "log.h"
#include "log_base.h"
#include "obj_factory.h"
#include "share_commands.h"
#include "src_share_process.h"
#include "video_profile_choice.h"
#include "window_handle.h"

int CSrcShareProcess::_ParseCommand(const std::string& text) {
  std::unique_ptr<NS_OBJ::CmdBase> command = NS_OBJ::CObjMgr::GetInstance().CreateFromString(text);
  if (!command) return 1;
  LogA(3, "Record _ParseCommand[%s]", text.c_str());
  switch (command->GetID()) {
    case QenShare::Cmd_SetParam::kId:
      OnSetParam(static_cast<const QenShare::Cmd_SetParam&>(*command));
      break;
    case QenShare::Cmd_UpdateParam::kId:
      OnUpdateParam(static_cast<const QenShare::Cmd_UpdateParam&>(*command));
      break;
    case QenShare::Cmd_Pause::kId:
      worker_.paused = static_cast<const QenShare::Cmd_Pause&>(*command).pause;
      break;
    case QenShare::Cmd_Stop::kId:
      OnStopCommand();
      break;
    default:
      break;
  }
  return 1;
}

void CSrcShareProcess::OnSetParam(const QenShare::Cmd_SetParam& command) {
  const int mode = command.share_screen ? CaptureWorker::kScreen : CaptureWorker::kWindow;
  // Only a window share without RECT takes SIZE_DEST; elsewhere the RECT's
  // size replaces it and frames keep coming.
  if (command.has_refused_size && ChooseVideoProfileFor(command.rect, mode).keep) {
    LogA(3, "SetParam SIZE_DEST %dx%d refused, frames dropped",
         static_cast<int>(command.size_dest_refused.cx),
         static_cast<int>(command.size_dest_refused.cy));
  }
  user_id_ = command.uid;
  GetLogger().SetClockTime(command.time);
  {
    CAutoLock hold(&worker_.lock);
    if (tearing_down_) return;
    worker_.enabled = false;
    worker_.mode = mode;
    CapShare* source = command.share_screen ? static_cast<CapShare*>(&ScreenSource())
                                            : static_cast<CapShare*>(&WindowSource());
    worker_.current_source = source;
    SetTargetSize(command.size_dest.cx, command.size_dest.cy);
    ChooseVideoProfile(command.rect);
    worker_.paused = command.pause;
    source->SetFillColor(command.fill_color);
    // Always: the scaler may hold the other source's sizes, and a 0 x 0
    // target leaves the source scaling nothing.
    source->SetTargetSize(target_width_, target_height_);
    source->SetScreenRect(command.rect_scr);
    source->SetOwner(WindowFromWire(command.owner));
    const HWND owner = WindowFromWire(command.owner);
    source->Set(&owner, &command.rect, &command.rect_clip, &command.wnd_list);
  }
  worker_.enabled = true;
  StartAgora(command.channel_id, user_id_);
}

void CSrcShareProcess::OnUpdateParam(const QenShare::Cmd_UpdateParam& command) {
  {
    CAutoLock hold(&worker_.lock);
    if (tearing_down_) return;
    worker_.enabled = false;
    ChooseVideoProfile(command.rect);
    if (CapShare* source = worker_.current_source) {
      source->SetScreenRect(command.rect_scr);
      source->Update(&command.rect, &command.rect_clip, &command.wnd_list);
    }
  }
  worker_.enabled = true;
}

void CSrcShareProcess::OnStopCommand() {
  // A join asked for but not yet reported is left as well.
  if (channel_state_.exchange(kIdle) != kIdle) {
    adapter_.LeaveChannel(0, 0);
  } else {
    OnLeaveChannel(user_id_);
  }
}

void CSrcShareProcess::StartAgora(const std::string& channel_id, int64_t user_id) {
  LogA(3, "Record StartAgora[%s,%d]", channel_id.c_str(), static_cast<int>(user_id));
  // One join at a time: a later SetParam while joining or joined only changes
  // the capture.
  int idle = kIdle;
  if (!channel_state_.compare_exchange_strong(idle, kJoining)) return;
  adapter_.SetDefaultMuteAllRemoteVideo(true);
  adapter_.SetDefaultMuteAllRemoteAudio(true);
  adapter_.MuteAllRemoteVideo(true);
  adapter_.MuteAllRemoteAudio(true);
  adapter_.EnableAudio(false);
  adapter_.SetAudioDevicesMute(true);
  adapter_.EnableExternalVideoSource(true);
  const int64_t channel = _strtoi64(channel_id.c_str(), nullptr, 10);
  if (adapter_.JoinChannel(channel, user_id, 1) != 0) {
    int joining = kJoining;
    channel_state_.compare_exchange_strong(joining, kIdle);  // no join to wait for
  }
}

void CSrcShareProcess::ChooseVideoProfile(const RECT& rect) {
  const VideoProfileChoice choice = ChooseVideoProfileFor(rect, worker_.mode);
  if (choice.keep) return;
  SetTargetSize(choice.width, choice.height);
  adapter_.SetVideoProfile(0, 0, choice.profile);
}
