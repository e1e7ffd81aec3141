#include "json_members.h"

namespace QenShare {

namespace {

// An object member, or null for an absent one; false for any other shape.
bool MemberObject(const Json::Value& parent, const char* name, const Json::Value** member) {
  *member = &parent[name];
  return (*member)->isNull() || (*member)->isObject();
}

}  // namespace

void WriteRect(Json::Value& parent, const char* name, const RECT& rect) {
  Json::Value& value = parent[name];
  value["left"] = static_cast<Json::Int>(rect.left);
  value["top"] = static_cast<Json::Int>(rect.top);
  value["right"] = static_cast<Json::Int>(rect.right);
  value["bottom"] = static_cast<Json::Int>(rect.bottom);
}

bool ReadRect(const Json::Value& parent, const char* name, RECT* rect) {
  const Json::Value* value = nullptr;
  if (!MemberObject(parent, name, &value)) return false;
  rect->left = (*value)["left"].asInt();
  rect->top = (*value)["top"].asInt();
  rect->right = (*value)["right"].asInt();
  rect->bottom = (*value)["bottom"].asInt();
  return true;
}

void WriteSize(Json::Value& parent, const char* name, const SIZE& size) {
  Json::Value& value = parent[name];
  value["width"] = static_cast<Json::Int>(size.cx);
  value["height"] = static_cast<Json::Int>(size.cy);
}

bool ReadSize(const Json::Value& parent, const char* name, SIZE* size) {
  const Json::Value* value = nullptr;
  if (!MemberObject(parent, name, &value)) return false;
  size->cx = (*value)["width"].asInt();
  size->cy = (*value)["height"].asInt();
  return true;
}

void WriteWndList(Json::Value& parent, const char* name, const std::vector<int32_t>& list) {
  Json::Value& value = parent[name];
  for (int32_t hwnd : list) {
    Json::Value entry(Json::objectValue);
    entry["HWND"] = static_cast<Json::Int>(hwnd);
    value.append(entry);
  }
}

bool ReadWndList(const Json::Value& parent, const char* name, std::vector<int32_t>* list) {
  list->clear();
  const Json::Value& value = parent[name];
  if (!value.isArray()) return true;
  for (const Json::Value& entry : value) {
    if (!entry.isNull() && !entry.isObject()) return false;
    list->push_back(entry["HWND"].asInt());
  }
  return true;
}

bool ReadString(const Json::Value& parent, const char* name, std::string* text) {
  const Json::Value& value = parent[name];
  if (!value.isString()) return false;
  *text = value.asString();
  return true;
}

uint32_t ReadUInt32(const Json::Value& parent, const char* name) {
  const Json::Value& value = parent[name];
  if (value.isUInt()) return value.asUInt();
  return static_cast<uint32_t>(value.asInt());
}

}  // namespace QenShare
