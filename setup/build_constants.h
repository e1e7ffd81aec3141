// The installer's build constants, initialised before the entry point runs.
#pragma once

#include <string>

// Product version an installation puts in place ("1.15.1.44").
extern const std::wstring g_strVersion;
// The client's main host, written as the uninstall entry's "URLInfoAbout".
extern const std::wstring g_strMainHost;
