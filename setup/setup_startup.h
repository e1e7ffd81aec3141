// The installer's start-up: the silent switch, the single-instance guard, the
// log, the road to take, and the common end of every road.
#pragma once

#include <windows.h>

// Set when the command line holds "/Silentinstall".
extern bool g_bSilent;

// True when the arguments (not the program's own path) hold "/Silentinstall",
// case-sensitive, anywhere.
bool HasSilentSwitch(const wchar_t* arguments);

// Initialises COM, takes the single-instance mutex (a second interactive copy
// shows the "running" box) and the system utilities. False: end at once.
bool EnsureSingleInstance(HINSTANCE instance);
// Closes the mutex, releases the system utilities and COM.
void ShutdownApp();

// Opens "LumoraSetup_<pid>_<tick>.log" in the logs folder.
void OpenSetupLog();

enum class SetupRoad { kRefuse, kSilent, kWindow };
// Refuse when the user is no administrator and UAC is off (no elevation can
// happen); otherwise silent or window by the switch.
SetupRoad ChooseSetupRoad(bool is_admin, bool uac_enabled, bool silent);

// The refusal road: the refusal box, or in silent mode failure to the updater.
void RefuseSetup();
// The silent road: installs for the updater and tells it the result.
void RunSilentSetup();

// The user-visible texts of the start-up boxes, in the UI language.
struct SetupBoxText {
  const wchar_t* text;
  const wchar_t* caption;
};
SetupBoxText RunningBoxText(bool english);
SetupBoxText RefusalBoxText(bool english);
