#pragma once

#include <windows.h>

// firewall_fake.dll's own module handle.
HMODULE FirewallFakeModule();
