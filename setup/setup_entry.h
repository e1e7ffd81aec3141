// The installer's run, from its entry point to the end of its road.
#pragma once

#include <windows.h>

// Reads the silent switch from `arguments`, guards the single instance, opens
// the log and takes the road. `before_road`, when given, runs on this (the UI)
// thread just before the road.
int RunSetup(HINSTANCE instance, const wchar_t* arguments, void (*before_road)());
