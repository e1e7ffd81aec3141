#include "ui_test_seam.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scoped_handle.h"
#include "ui_attributes.h"
#include "ui_manager.h"

namespace DuiLib {
namespace testseam {
namespace {

std::wstring TakeAtom(LPARAM atom) {
  wchar_t text[256] = {};
  UINT n = ::GlobalGetAtomNameW(static_cast<ATOM>(atom), text, 256);
  ::GlobalDeleteAtom(static_cast<ATOM>(atom));
  return std::wstring(text, n);
}

std::wstring Escape(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      case L'\n': out += L"\\n"; break;
      default: out += c;
    }
  }
  return out;
}

void DumpTree(CControlUI* node, std::wstring* out) {
  if (!node) return;
  if (!node->GetName().IsEmpty()) {
    int selected = node->GetSelectedState();
    int value = 0;
    bool has_value = node->GetValueState(&value);
    *out += node->GetName().str() + L"\t" + node->GetClass();
    *out += std::wstring(L"\tvisible=") + (node->IsVisible() ? L"1" : L"0");
    *out += std::wstring(L"\tshown=") + (node->IsShown() ? L"1" : L"0");
    *out += std::wstring(L"\tenabled=") + (node->IsEnabled() ? L"1" : L"0");
    *out += L"\tselected=" + (selected < 0 ? std::wstring(L"-") : std::to_wstring(selected));
    *out += L"\tvalue=" + (has_value ? std::to_wstring(value) : std::wstring(L"-"));
    *out += L"\ttext=" + Escape(node->GetText().str()) + L"\n";
  }
  for (int i = 0; i < node->ChildCount(); ++i) DumpTree(node->ChildAt(i), out);
}

bool WriteUtf8(const std::wstring& path, const std::wstring& text) {
  lumora::ScopedHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::string bytes = WideToUtf8(text);
  DWORD written = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
         written == bytes.size();
}

std::wstring Unescape(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const wchar_t next = text[++i];
    out += next == L't' ? L'\t' : next == L'r' ? L'\r' : next == L'n' ? L'\n' : next;
  }
  return out;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::wstring::npos) return parts;
    start = at + 1;
  }
}

// The value of "name=value" when the field starts with `name=`; else empty.
std::wstring ValueOf(const std::wstring& field, const wchar_t* name) {
  const std::wstring prefix = std::wstring(name) + L"=";
  return field.compare(0, prefix.size(), prefix) == 0 ? field.substr(prefix.size()) : std::wstring();
}

int NumberOrNone(const std::wstring& text) {
  return text.empty() || text == L"-" ? -1 : static_cast<int>(wcstol(text.c_str(), nullptr, 10));
}

std::string ReadBytes(const std::wstring& path) {
  lumora::ScopedHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (file && ::ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr) && got)
    bytes.append(chunk, got);
  return bytes;
}

ATOM MakeAtom(const std::wstring& text) {
  return text.empty() || text.size() > 255 ? 0 : ::GlobalAddAtomW(text.c_str());
}

bool Send(HWND window, Command command, const std::wstring& arg) {
  ATOM atom = MakeAtom(arg);
  if (!atom) return false;
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, Message(), command, atom, SMTO_NORMAL, 10000, &result) &&
         result == 1;
}

}  // namespace

UINT Message() {
  static const UINT message = ::RegisterWindowMessageW(kMessageName);
  return message;
}

LRESULT Handle(CPaintManagerUI& manager, WPARAM command, LPARAM atom) {
  std::wstring arg = TakeAtom(atom);
  manager.UpdateLayout();
  if (command == kDump) {
    std::wstring text;
    DumpTree(manager.GetRoot(), &text);
    return !arg.empty() && WriteUtf8(arg, text) ? 1 : 0;
  }
  if (command == kClick) {
    CControlUI* control = manager.FindControl(arg.c_str());
    return control && control->Activate() ? 1 : 0;
  }
  return 0;
}

bool Dump(HWND window, const std::wstring& path) { return Send(window, kDump, path); }

bool Click(HWND window, const std::wstring& control_name) {
  return Send(window, kClick, control_name);
}

bool PostClick(HWND window, const std::wstring& control_name) {
  ATOM atom = MakeAtom(control_name);
  if (!atom) return false;
  if (::PostMessageW(window, Message(), kClick, atom)) return true;
  ::GlobalDeleteAtom(atom);
  return false;
}

Controls ParseDump(const std::string& utf8) {
  Controls controls;
  for (std::wstring line : Split(Utf8ToWide(utf8.c_str()), L'\n')) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    // The text is last: its tabs are escaped.
    const std::vector<std::wstring> fields = Split(line, L'\t');
    if (fields.size() != 8) continue;
    ControlState state;
    state.kind = fields[1];
    state.visible = ValueOf(fields[2], L"visible") == L"1";
    state.shown = ValueOf(fields[3], L"shown") == L"1";
    state.enabled = ValueOf(fields[4], L"enabled") == L"1";
    state.selected = NumberOrNone(ValueOf(fields[5], L"selected"));
    state.value = NumberOrNone(ValueOf(fields[6], L"value"));
    state.text = Unescape(ValueOf(fields[7], L"text"));
    controls[fields[0]] = state;
  }
  return controls;
}

Controls ReadControls(HWND window, const std::wstring& scratch_file) {
  Controls controls;
  if (window && Dump(window, scratch_file)) controls = ParseDump(ReadBytes(scratch_file));
  ::DeleteFileW(scratch_file.c_str());
  return controls;
}

}  // namespace testseam
}  // namespace DuiLib
