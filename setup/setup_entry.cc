#include "setup_entry.h"

#include <shlobj.h>

#include "log.h"
#include "setup_startup.h"
#include "setup_window_road.h"
#include "sys_util.h"

int RunSetup(HINSTANCE instance, const wchar_t* arguments, void (*before_road)()) {
  g_bSilent = HasSilentSwitch(arguments);
  if (!EnsureSingleInstance(instance)) return 0;

  OpenSetupLog();
  LogW(3, L"*************************Begin Setup**************");
  const bool is_admin = ::IsUserAnAdmin() != FALSE;
  const bool uac_enabled = IsSystemUACEnable();
  LogW(3, L"IsUserAnAdmin =%d， IsSystemUACEnable=%d", is_admin ? 1 : 0, uac_enabled ? 1 : 0);

  if (before_road) before_road();
  RunSetupRoad(ChooseSetupRoad(is_admin, uac_enabled, g_bSilent), instance, RunSetupWindow);
  return 0;
}
