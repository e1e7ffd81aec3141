#include "ui_attributes.h"

#include <cwchar>
#include <cwctype>
#include <vector>

namespace DuiLib {
namespace {

std::vector<long> ParseNumbers(const std::wstring& text, size_t count) {
  std::vector<long> out(count, 0);
  const wchar_t* p = text.c_str();
  for (size_t i = 0; i < count && *p; ++i) {
    wchar_t* end = nullptr;
    out[i] = std::wcstol(p, &end, 10);
    if (end == p) break;
    p = end;
    while (*p == L' ') ++p;
    if (*p != L',') break;
    ++p;
  }
  return out;
}

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

}  // namespace

RECT ParseRect(const std::wstring& text) {
  auto n = ParseNumbers(text, 4);
  return RECT{n[0], n[1], n[2], n[3]};
}

SIZE ParseSize(const std::wstring& text) {
  auto n = ParseNumbers(text, 2);
  return SIZE{n[0], n[1]};
}

bool ParseBool(const std::wstring& text) {
  std::wstring t = Lower(text);
  return t == L"true" || t == L"1";
}

DWORD ParseColor(const std::wstring& text) {
  std::wstring t = text;
  if (!t.empty() && t[0] == L'#') {
    t.erase(0, 1);
  } else if (t.size() > 2 && t[0] == L'0' && (t[1] == L'x' || t[1] == L'X')) {
    t.erase(0, 2);
  } else {
    return 0;
  }
  if (t.size() != 6 && t.size() != 8) return 0;
  wchar_t* end = nullptr;
  unsigned long v = std::wcstoul(t.c_str(), &end, 16);
  if (*end) return 0;
  if (t.size() == 6) v |= 0xFF000000UL;
  return static_cast<DWORD>(v);
}

int ParseInt(const std::wstring& text) {
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

ImageSpec ParseImageSpec(const std::wstring& text) {
  ImageSpec ref;
  if (text.find(L'=') == std::wstring::npos) {
    ref.file = text;
    return ref;
  }
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(text[i])) ++i;
    size_t eq = text.find(L'=', i);
    if (eq == std::wstring::npos || eq + 1 >= text.size()) break;
    std::wstring key = Lower(text.substr(i, eq - i));
    while (!key.empty() && std::iswspace(key.back())) key.pop_back();
    wchar_t quote = text[eq + 1];
    if (quote != L'\'' && quote != L'"') break;
    size_t close = text.find(quote, eq + 2);
    if (close == std::wstring::npos) break;
    std::wstring value = text.substr(eq + 2, close - eq - 2);
    if (key == L"file") {
      ref.file = value;
    } else if (key == L"source") {
      ref.source = ParseRect(value);
      ref.has_source = true;
    } else if (key == L"dest") {
      ref.dest = ParseRect(value);
      ref.has_dest = true;
    }
    i = close + 1;
  }
  return ref;
}

UINT ParseAlign(const std::wstring& text, UINT base) {
  UINT flags = base;
  std::wstring t = Lower(text);
  auto has = [&t](const wchar_t* word) { return t.find(word) != std::wstring::npos; };
  // "vcenter" contains "center": look for the horizontal words without it.
  std::wstring h = t;
  for (size_t at; (at = h.find(L"vcenter")) != std::wstring::npos;) h.erase(at, 7);
  auto has_h = [&h](const wchar_t* word) { return h.find(word) != std::wstring::npos; };
  if (has_h(L"left") || has_h(L"center") || has_h(L"right")) {
    flags &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (has_h(L"center")) flags |= DT_CENTER;
    else if (has_h(L"right")) flags |= DT_RIGHT;
  }
  if (has(L"top") || has(L"vcenter") || has(L"bottom")) {
    flags &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (has(L"vcenter")) flags |= DT_VCENTER;
    else if (has(L"bottom")) flags |= DT_BOTTOM;
  }
  return flags;
}

std::wstring Utf8ToWide(const char* text) {
  if (!text || !*text) return {};
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 1) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string WideToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n,
                        nullptr, nullptr);
  return out;
}

}  // namespace DuiLib
