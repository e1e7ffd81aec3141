// The setup window's checks: version comparison, the operating-system test,
// install folder rules, and the licence text files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// "a.b.c.d": each part's leading decimal digits as an unsigned 32-bit number
// (no digits or a missing part give 0; larger values stop at 4294967295).
void ParseVersion(const wchar_t* text, uint32_t parts[4]);
// True when `installed` is greater than `own` at the first part that differs.
bool IsVersionNewer(const wchar_t* installed, const wchar_t* own);

// True before Windows 7 (6.1); false when the version cannot be read.
bool IsOsTooOld();

// True when `pattern` (a folder followed by "\*.*") finds nothing but "."
// and "..", or nothing at all.
bool IsFolderEmpty(const wchar_t* pattern);

// Whole files of at most 16 MB; false, leaving `out` unchanged, when the file
// cannot be opened or read or is bigger. UTF-16 files: an odd last byte is
// ignored.
bool ReadUtf8TextFile(const wchar_t* path, std::string* out);
bool ReadUtf16TextFile(const wchar_t* path, std::wstring* out);
std::wstring Utf8ToString(const char* utf8);

// Text without white space at either end.
std::wstring TrimText(const std::wstring& text);

// The install folder rules, in the order they are tried.
enum class PathProblem { kNone, kTooLong, kIncorrect, kNoDrive, kNoSpace, kNoAccess };
// Checks `folder`; the last rule creates the folder with its missing parents
// when it does not exist.
PathProblem CheckInstallPath(const std::wstring& folder);

// A message box's text and caption.
struct BoxText {
  const wchar_t* text;
  const wchar_t* caption;
};
BoxText PathProblemText(PathProblem problem, bool english);
