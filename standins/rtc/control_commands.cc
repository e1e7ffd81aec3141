#include "control_commands.h"

#include <sstream>

#include "engine.h"
#include "file_output.h"

namespace rtc_standin {
namespace {

using Handler = agora::rtc::IRtcEngineEventHandler;

// The rest of the line after the words read so far, without leading blanks.
std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words >> std::ws, rest);
  return rest;
}

bool RunMessageEvent(Engine& engine, bool error, std::istringstream& words) {
  int code = 0;
  if (!(words >> code)) return false;
  const std::string message = Rest(words);
  const char* text = message.empty() ? nullptr : message.c_str();
  RecordLine line(error ? "event.error" : "event.warning");
  line.Int("code", code).Text("message", text);
  engine.Emit(line, [&](Handler& handler) {
    if (error) {
      handler.onError(code, text);
    } else {
      handler.onWarning(code, text);
    }
  });
  return true;
}

bool RunUserEvent(Engine& engine, bool joined, std::istringstream& words) {
  unsigned long long uid = 0;
  if (!(words >> uid)) return false;
  const agora::rtc::UserId id = static_cast<agora::rtc::UserId>(uid);
  RecordLine line(joined ? "event.userJoined" : "event.userOffline");
  engine.Emit(line.Int("uid", id), [&](Handler& handler) {
    if (joined) {
      handler.onUserJoined(id, 0);
    } else {
      handler.onUserOffline(id, 0);
    }
  });
  return true;
}

bool RunFrame(Engine& engine, bool capture, std::istringstream& words) {
  unsigned long long uid = 0;
  int width = 0, height = 0;
  if ((!capture && !(words >> uid)) || !(words >> width >> height)) return false;
  engine.media().DeliverObserverFrame(capture, static_cast<agora::rtc::UserId>(uid), width,
                                      height, Widen(Rest(words)));
  return true;
}

}  // namespace

void RunControlCommand(Engine& engine, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  bool known = true;
  if (command.empty()) {
    return;
  } else if (command == "error" || command == "warning") {
    known = RunMessageEvent(engine, command == "error", words);
  } else if (command == "user_joined" || command == "user_offline") {
    known = RunUserEvent(engine, command == "user_joined", words);
  } else if (command == "leave") {
    engine.Emit(RecordLine("event.leaveChannel"),
                [](Handler& handler) { handler.onLeaveChannel(agora::rtc::LeaveStats()); });
  } else if (command == "crash") {
    RecordLine("control.crash").Write();
    volatile int* volatile target = nullptr;
    *target = 1;
  } else if (command == "capture_frame" || command == "render_frame") {
    known = RunFrame(engine, command == "capture_frame", words);
  } else {
    known = false;
  }
  if (!known) RecordLine("control.unknown").Text("line", line.c_str()).Write();
}

}  // namespace rtc_standin
