// The kit's string type and its resource-or-name argument.
#pragma once

#include <windows.h>

#include <string>

namespace DuiLib {

// A small wide string with the accessors window code uses.
class CDuiString {
 public:
  CDuiString() = default;
  CDuiString(LPCTSTR text) : s_(text ? text : L"") {}
  CDuiString(std::wstring text) : s_(std::move(text)) {}

  LPCTSTR GetData() const { return s_.c_str(); }
  operator LPCTSTR() const { return s_.c_str(); }
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  const std::wstring& str() const { return s_; }

  bool operator==(LPCTSTR other) const { return s_ == (other ? other : L""); }
  bool operator!=(LPCTSTR other) const { return !(*this == other); }
  bool operator==(const CDuiString& other) const { return s_ == other.s_; }
  bool operator!=(const CDuiString& other) const { return s_ != other.s_; }
  CDuiString& operator+=(LPCTSTR more) {
    s_ += more ? more : L"";
    return *this;
  }

 private:
  std::wstring s_;
};

// A skin file name, or a resource id.
struct STRINGorID {
  STRINGorID(LPCTSTR name) : m_lpstr(name) {}
  STRINGorID(UINT id) : m_lpstr(MAKEINTRESOURCEW(id)) {}
  LPCTSTR m_lpstr;
};

}  // namespace DuiLib
