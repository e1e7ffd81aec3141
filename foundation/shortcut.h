// Shell shortcuts (.lnk files).
#pragma once

#include <windows.h>

// Saves a shortcut to `target` as "<folder>\<name>" (`name` includes ".lnk").
// The working folder, description and arguments are set only when given (not
// null); the hotkey only when its low 16 bits are not 0; the show command
// always. False when the link path does not fit in MAX_PATH characters, when
// the shell link object cannot be made or when saving fails. The calling
// thread must have initialised COM.
bool CreateShortcut(const wchar_t* target, const wchar_t* folder, const wchar_t* name,
                    const wchar_t* working_dir, DWORD hotkey, const wchar_t* description,
                    const wchar_t* arguments, int show_command);
