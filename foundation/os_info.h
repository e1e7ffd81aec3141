// Facts about the running Windows: version, bitness, UAC.
#pragma once

#include <windows.h>

// Loads the OS version record. Called once on the main thread at start,
// before any of the creators that grant access on Vista or later.
void InitSysUtil(HINSTANCE instance);
// Counterpart of InitSysUtil at program end; nothing to release.
void FreeUtilModule();

void LoadOSVersion();
// Major version above 5; false until InitSysUtil has run.
bool IsVistaOrLater();
// Windows itself is 64-bit (AMD64 or IA64), also for a 32-bit process.
bool IsWow64System();
// HKLM ...\Policies\System "EnableLUA" is 1 (the default when absent).
bool IsSystemUACEnable();
