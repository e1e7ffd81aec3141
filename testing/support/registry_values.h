// The registry as tests read and prepare it, in the 32-bit view (the one our
// programs work in), the 64-bit one or that of this build's bitness.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace lumora_test {

enum class RegView { k32, k64, kNative };

bool RegKeyExists(HKEY root, const std::wstring& subkey, RegView view = RegView::k32);
// A REG_SZ or REG_EXPAND_SZ value (`value` null or empty: the default one);
// false when the key or the value is missing or of another type.
bool RegGetString(HKEY root, const std::wstring& subkey, const wchar_t* value, std::wstring* text,
                  RegView view = RegView::k32);
// The text of RegGetString, or empty.
std::wstring RegString(HKEY root, const std::wstring& subkey, const wchar_t* value,
                       RegView view = RegView::k32);
// Writes a REG_SZ value, making the key.
bool RegSetString(HKEY root, const std::wstring& subkey, const wchar_t* value,
                  const std::wstring& text, RegView view = RegView::k32);
// Every value of the key, in its order: name and text (REG_SZ) or
// "<type N>"; empty for a missing key.
std::vector<std::pair<std::wstring, std::wstring>> RegValues(HKEY root, const std::wstring& subkey,
                                                             RegView view = RegView::k32);

}  // namespace lumora_test
