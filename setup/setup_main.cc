// LumoraSetup: installs the Lumora client, with the setup window or, for the
// client's updater, silently ("/Silentinstall").
#include <windows.h>
#include <shlobj.h>

#include "log.h"
#include "setup_startup.h"
#include "sys_util.h"
#ifdef LUMORA_SETUP_TEST_BUILD
#include "setup_test_build.h"
#endif

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  g_bSilent = HasSilentSwitch(arguments);
  if (!EnsureSingleInstance(instance)) return 0;

  OpenSetupLog();
  LogW(3, L"*************************Begin Setup**************");
  const bool is_admin = ::IsUserAnAdmin() != FALSE;
  const bool uac_enabled = IsSystemUACEnable();
  LogW(3, L"IsUserAnAdmin =%d， IsSystemUACEnable=%d", is_admin ? 1 : 0, uac_enabled ? 1 : 0);

#ifdef LUMORA_SETUP_TEST_BUILD
  ApplyTestBuildSettings();
#endif
  RunSetupRoad(ChooseSetupRoad(is_admin, uac_enabled, g_bSilent), instance);
  return 0;
}
