// QenScreenShare: the desktop client's hidden screen-share helper.
#include <windows.h>

#include "helper_entry.h"
#include "src_share_process.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return RunHelper<CSrcShareProcess>(instance);
}
