// The uninstaller's texts in the user's UI language.
#pragma once

#include <string>

struct MessageBoxText {
  const wchar_t* text;
  const wchar_t* caption;
};

// The box a second uninstaller shows.
MessageBoxText AlreadyRunningText();
// The title bar label, e.g. "Lumora Uninstallation".
std::wstring ProgramNameText();
// The start page's notice when the client runs.
std::wstring ClientRunningText();
