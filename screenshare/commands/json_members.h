// Reading and writing the structured members of the share commands.
//
// Readers follow jsoncpp's conversions (which may throw on a refused value);
// they return false for a shape the packet does not allow.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

namespace QenShare {

// {"bottom","left","right","top"}.
void WriteRect(Json::Value& parent, const char* name, const RECT& rect);
// An absent member reads as zeros; anything but an object or null is refused.
bool ReadRect(const Json::Value& parent, const char* name, RECT* rect);

// {"height","width"}.
void WriteSize(Json::Value& parent, const char* name, const SIZE& size);
bool ReadSize(const Json::Value& parent, const char* name, SIZE* size);

// [{"HWND":h},...], or null for an empty list.
void WriteWndList(Json::Value& parent, const char* name, const std::vector<int32_t>& list);
// Only an array is read; any other value gives an empty list.
bool ReadWndList(const Json::Value& parent, const char* name, std::vector<int32_t>* list);

// The member must be a string.
bool ReadString(const Json::Value& parent, const char* name, std::string* text);

// An integer of the whole 32-bit range, signed or unsigned.
uint32_t ReadUInt32(const Json::Value& parent, const char* name);

}  // namespace QenShare
