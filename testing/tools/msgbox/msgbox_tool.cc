// usage: msgbox_tool --caption TEXT [--wait MS] [--press TEXT | --press-id N]
// Waits up to MS milliseconds (default 5000) for a message box whose caption
// is TEXT, prints its message text (UTF-8, one line feed after it) and, when
// asked, presses the button whose text (without '&' and a "(&X)" suffix) is
// TEXT or whose id is N.
// Exit codes: 0 done, 1 no such box, 2 no such button, 3 bad arguments.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

struct Found {
  std::wstring message;   // the static with the message box's text id
  std::wstring statics;   // every static's text, as a fallback
  std::wstring want;
  HWND button = nullptr;
};

std::wstring TextOf(HWND w) {
  wchar_t buf[4096] = {};
  ::GetWindowTextW(w, buf, 4096);
  return buf;
}

std::wstring ClassOf(HWND w) {
  wchar_t buf[64] = {};
  ::GetClassNameW(w, buf, 64);
  return buf;
}

// "是(&Y)" -> "是", "&Yes" -> "Yes".
std::wstring PlainLabel(std::wstring label) {
  size_t open = label.rfind(L"(&");
  if (open != std::wstring::npos && label.size() >= open + 4 && label.back() == L')')
    label.erase(open);
  std::wstring out;
  for (wchar_t c : label) {
    if (c != L'&') out += c;
  }
  return out;
}

BOOL CALLBACK VisitChild(HWND child, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  std::wstring cls = ClassOf(child);
  if (_wcsicmp(cls.c_str(), L"Static") == 0) {
    std::wstring text = TextOf(child);
    if (::GetDlgCtrlID(child) == 0xFFFF) found->message = text;
    if (!text.empty()) found->statics += (found->statics.empty() ? L"" : L"\n") + text;
  } else if (_wcsicmp(cls.c_str(), L"Button") == 0 && !found->want.empty() && !found->button) {
    std::wstring label = TextOf(child);
    if (label == found->want || PlainLabel(label) == found->want) found->button = child;
  }
  return TRUE;
}

void WriteUtf8(const std::wstring& text) {
  int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], n,
                        nullptr, nullptr);
  bytes += '\n';
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

HWND WaitForBox(const std::wstring& caption, DWORD wait_ms) {
  DWORD start = ::GetTickCount();
  for (;;) {
    HWND box = ::FindWindowW(L"#32770", caption.c_str());
    if (box && ::IsWindowVisible(box)) return box;
    if (::GetTickCount() - start >= wait_ms) return nullptr;
    ::Sleep(50);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring caption, press;
  int press_id = -1;
  DWORD wait_ms = 5000;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::wstring key = argv[i];
    if (key == L"--caption") caption = argv[i + 1];
    else if (key == L"--press") press = argv[i + 1];
    else if (key == L"--press-id") press_id = _wtoi(argv[i + 1]);
    else if (key == L"--wait") wait_ms = static_cast<DWORD>(_wtoi(argv[i + 1]));
    else return 3;
  }
  if (caption.empty() || argc % 2 == 0) return 3;

  HWND box = WaitForBox(caption, wait_ms);
  if (!box) return 1;
  Found found;
  found.want = press;
  ::EnumChildWindows(box, VisitChild, reinterpret_cast<LPARAM>(&found));
  WriteUtf8(found.message.empty() ? found.statics : found.message);

  int id = press_id;
  if (!press.empty()) {
    if (!found.button) return 2;
    id = ::GetDlgCtrlID(found.button);
  } else if (press_id >= 0 && !::GetDlgItem(box, press_id)) {
    return 2;
  }
  if (id >= 0) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
  }
  return 0;
}
