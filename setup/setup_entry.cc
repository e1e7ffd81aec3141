#include "setup_entry.h"

#include <shlobj.h>

#include "dll_search.h"
#include "install_mgr.h"
#include "log.h"
#include "setup_window_road.h"
#include "sys_util.h"

bool StartSetup(HINSTANCE instance, const wchar_t* arguments, SetupRoad* road) {
  g_bSilent = HasSilentSwitch(arguments);
  if (!EnsureSingleInstance(instance)) return false;

  OpenSetupLog();
  LogW(3, L"*************************Begin Setup**************");
  LogDllSearch();
  const bool is_admin = ::IsUserAnAdmin() != FALSE;
  const bool uac_enabled = IsSystemUACEnable();
  LogW(3, L"IsUserAnAdmin =%d， IsSystemUACEnable=%d", is_admin ? 1 : 0, uac_enabled ? 1 : 0);
  *road = ChooseSetupRoad(is_admin, uac_enabled, g_bSilent);
  return true;
}

void RunSetupRoad(SetupRoad road, HINSTANCE instance) {
  switch (road) {
    case SetupRoad::kRefuse:
      RefuseSetup();
      break;
    case SetupRoad::kSilent:
      RunSilentSetup();
      break;
    case SetupRoad::kWindow:
      // The installer's module holds the payload and the window's resources.
      SetPayloadModule(instance);
      if (!RunSetupWindow(instance)) LogW(3, L"setup window failed");
      break;
  }
  ShutdownApp();
}
