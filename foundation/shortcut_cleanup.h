// Removing the client's shortcuts: what the installer clears before it writes
// new ones and what the uninstaller removes.
#pragma once

// Deletes the file `name` (e.g. "Lumora.lnk") from the common desktop and
// from the current user's desktop, where it exists.
void DeleteDesktopShortcut(const wchar_t* name);

// The Start-menu folder "Lumora" under the common programs folder, deleted
// with its tree through the guarded delete.
void DeleteStartMenuFolder();

// Both desktop shortcut names ("Lumora.lnk", "LumoraClass.lnk") and the
// Start-menu folder.
void DeleteShortcuts();
