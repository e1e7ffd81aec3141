#include "ui_test_seam.h"

#include <cstdio>
#include <string>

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

}  // namespace testseam
}  // namespace DuiLib
