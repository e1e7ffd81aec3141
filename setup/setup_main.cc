// LumoraSetup: installs the Lumora client, with the setup window or, for the
// client's updater, silently ("/Silentinstall").
#include <windows.h>

#include "dll_search.h"
#include "setup_entry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  RestrictDllSearch();
  SetupRoad road;
  if (StartSetup(instance, arguments, &road)) RunSetupRoad(road, instance);
  return 0;
}
