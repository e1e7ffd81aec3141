// The commands the helper and the desktop client exchange. Each is a plain
// record; a default one holds 0, false, empty text and an empty list.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmd_base.h"

namespace QenShare {

// Start command, only inside the start argument.
class Cmd_Init : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1002;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_Init"; }
  const char* GetClassNameA() const override { return "Cmd_Init"; }
  void ToJson(Json::Value& value) const override;
  // "APPID" must be a string.
  bool FromJson(const Json::Value& value) override;

  std::string app_id;  // UTF-8
};

class Cmd_SetParam : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1003;
  // Sides SIZE_DEST accepts; odd sides are rounded down to even.
  static constexpr LONG kMinDestSide = 2;
  static constexpr LONG kMaxDestSide = 4096;

  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_SetParam"; }
  const char* GetClassNameA() const override { return "Cmd_SetParam"; }
  void ToJson(Json::Value& value) const override;
  // A "SIZE_DEST" outside kMinDestSide..kMaxDestSide reads as 0 x 0, and the
  // size as sent is kept in size_dest_refused.
  bool FromJson(const Json::Value& value) override;

  int32_t owner = 0;  // window handle value
  bool pause = false;
  bool share_screen = false;
  uint32_t fill_color = 0;
  RECT rect = {};
  RECT rect_clip = {};
  RECT rect_scr = {};
  SIZE size_dest = {};
  // The packet carried a "SIZE_DEST" that was refused: the size as sent.
  bool has_refused_size = false;
  SIZE size_dest_refused = {};
  std::string channel_id;
  int64_t uid = 0;
  int64_t time = 0;  // Unix seconds
  std::vector<int32_t> wnd_list;  // window handle values
};

class Cmd_UpdateParam : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1004;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_UpdateParam"; }
  const char* GetClassNameA() const override { return "Cmd_UpdateParam"; }
  void ToJson(Json::Value& value) const override;
  bool FromJson(const Json::Value& value) override;

  RECT rect = {};
  RECT rect_clip = {};
  RECT rect_scr = {};
  std::vector<int32_t> wnd_list;
};

class Cmd_Pause : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1005;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_Pause"; }
  const char* GetClassNameA() const override { return "Cmd_Pause"; }
  void ToJson(Json::Value& value) const override;
  bool FromJson(const Json::Value& value) override;

  bool pause = false;
};

class Cmd_Stop : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1006;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_Stop"; }
  const char* GetClassNameA() const override { return "Cmd_Stop"; }
};

// The members both replies carry.
struct ShareReply {
  int32_t type = 0;
  int32_t err_id = 0;
  std::string context;

  void Write(Json::Value& value) const;
  // "context" must be a string.
  bool Read(const Json::Value& value);
};

// Joined (type 0) or left (type 1) the channel.
class Cmd_OnShareResult : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1007;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_OnShareResult"; }
  const char* GetClassNameA() const override { return "Cmd_OnShareResult"; }
  void ToJson(Json::Value& value) const override;
  bool FromJson(const Json::Value& value) override { return reply.Read(value); }

  ShareReply reply;
};

// A fatal engine error; the helper ends after sending it.
class Cmd_OnShareError : public NS_OBJ::CmdBase {
 public:
  static constexpr int kId = 1008;
  int GetID() const override { return kId; }
  const wchar_t* GetClassNameW() const override { return L"Cmd_OnShareError"; }
  const char* GetClassNameA() const override { return "Cmd_OnShareError"; }
  void ToJson(Json::Value& value) const override;
  bool FromJson(const Json::Value& value) override { return reply.Read(value); }

  ShareReply reply;
};

}  // namespace QenShare
