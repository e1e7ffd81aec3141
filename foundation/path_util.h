// Checked path building in MAX_PATH buffers.
#pragma once

#include <windows.h>

#include <string>

// Appends `component` to the absolute or relative path in `path` (a buffer of
// MAX_PATH characters), with one backslash between them. Leading backslashes
// of `component` are skipped. Fails, leaving `path` empty, when `path` or
// `component` is empty or null, when `component` is a drive or UNC path, or
// when the result would not fit: a failed append never leaves a shorter path
// behind.
bool AppendPathComponent(wchar_t* path, const wchar_t* component);

// `base` + "\" + `component` by the same rules; empty when it cannot be built.
std::wstring JoinPath(const std::wstring& base, const wchar_t* component);

// Ends `path` with a backslash unless it is empty or ends in one already;
// returns the result.
std::wstring AppendBackslash(std::wstring& path);

// `path` in its full, long form: absolute, without "." or ".." steps, and
// with the short (8.3) names of the folders that exist expanded; the part
// that does not exist yet stays as given, and so does a trailing backslash.
// Empty when it cannot be built within MAX_PATH characters.
std::wstring FullLongPath(const std::wstring& path);
