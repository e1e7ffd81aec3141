#include "share_commands.h"

#include "json_members.h"

namespace QenShare {

namespace {

// A destination side within the accepted range, rounded down to even; 0 when
// it is out of range.
LONG EvenSide(LONG side) {
  if (side < Cmd_SetParam::kMinDestSide || side > Cmd_SetParam::kMaxDestSide) return 0;
  return side & ~1L;
}

}  // namespace

void Cmd_Init::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  value["APPID"] = app_id;
}

bool Cmd_Init::FromJson(const Json::Value& value) { return ReadString(value, "APPID", &app_id); }

void Cmd_SetParam::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  value["OWNER"] = static_cast<Json::Int>(owner);
  value["PAUSE"] = pause;
  value["SHARESCR"] = share_screen;
  value["FILL_COLOR"] = static_cast<Json::UInt>(fill_color);
  WriteRect(value, "RECT", rect);
  WriteRect(value, "RECT_CLIP", rect_clip);
  WriteRect(value, "RECT_SCR", rect_scr);
  WriteSize(value, "SIZE_DEST", size_dest);
  value["CHANNELID"] = channel_id;
  value["UID"] = static_cast<Json::Int64>(uid);
  value["time"] = static_cast<Json::Int64>(time);
  WriteWndList(value, "WNDLIST", wnd_list);
}

bool Cmd_SetParam::FromJson(const Json::Value& value) {
  Cmd_SetParam read;
  read.owner = value["OWNER"].asInt();
  read.pause = value["PAUSE"].asBool();
  read.share_screen = value["SHARESCR"].asBool();
  read.fill_color = ReadUInt32(value, "FILL_COLOR");
  SIZE size = {};
  if (!ReadRect(value, "RECT", &read.rect) || !ReadRect(value, "RECT_CLIP", &read.rect_clip) ||
      !ReadRect(value, "RECT_SCR", &read.rect_scr) || !ReadSize(value, "SIZE_DEST", &size) ||
      !ReadWndList(value, "WNDLIST", &read.wnd_list)) {
    return false;
  }
  read.channel_id = value["CHANNELID"].asString();
  read.uid = value["UID"].asInt64();
  read.time = value["time"].asInt64();

  read.size_dest.cx = EvenSide(size.cx);
  read.size_dest.cy = EvenSide(size.cy);
  if (read.size_dest.cx == 0 || read.size_dest.cy == 0) {
    // Every frame is dropped until a usable size arrives.
    read.size_dest = SIZE{};
    read.has_refused_size = !value["SIZE_DEST"].isNull();
    if (read.has_refused_size) read.size_dest_refused = size;
  }
  *this = read;
  return true;
}

void Cmd_UpdateParam::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  WriteRect(value, "RECT", rect);
  WriteRect(value, "RECT_CLIP", rect_clip);
  WriteRect(value, "RECT_SCR", rect_scr);
  WriteWndList(value, "WNDLIST", wnd_list);
}

bool Cmd_UpdateParam::FromJson(const Json::Value& value) {
  Cmd_UpdateParam read;
  if (!ReadRect(value, "RECT", &read.rect) || !ReadRect(value, "RECT_CLIP", &read.rect_clip) ||
      !ReadRect(value, "RECT_SCR", &read.rect_scr) || !ReadWndList(value, "WNDLIST", &read.wnd_list)) {
    return false;
  }
  *this = read;
  return true;
}

void Cmd_Pause::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  value["PAUSE"] = pause;
}

bool Cmd_Pause::FromJson(const Json::Value& value) {
  pause = value["PAUSE"].asBool();
  return true;
}

void ShareReply::Write(Json::Value& value) const {
  value["type"] = static_cast<Json::Int>(type);
  value["errID"] = static_cast<Json::Int>(err_id);
  value["context"] = context;
}

bool ShareReply::Read(const Json::Value& value) {
  ShareReply read;
  if (!ReadString(value, "context", &read.context)) return false;
  read.type = value["type"].asInt();
  read.err_id = value["errID"].asInt();
  *this = read;
  return true;
}

void Cmd_OnShareResult::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  reply.Write(value);
}

void Cmd_OnShareError::ToJson(Json::Value& value) const {
  CmdBase::ToJson(value);
  reply.Write(value);
}

}  // namespace QenShare
