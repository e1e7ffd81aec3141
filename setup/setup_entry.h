// The installer's run, from its entry point to the end of its road.
#pragma once

#include <windows.h>

#include "setup_startup.h"

// Reads the silent switch from `arguments`, guards the single instance, opens
// the log and chooses the road. False: end at once (another copy runs). The
// entry point restricts the DLL search (RestrictDllSearch) before it.
bool StartSetup(HINSTANCE instance, const wchar_t* arguments, SetupRoad* road);

// Takes the road on this (the UI) thread; every road ends with ShutdownApp.
void RunSetupRoad(SetupRoad road, HINSTANCE instance);
