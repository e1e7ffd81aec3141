#include "process_end.h"

#include "log_base.h"

void EndProcessNow(UINT exit_code) {
  GetLogger().Shutdown();
  // Not ExitProcess: it would still run every DLL's detach, the C runtime's
  // among them, after stopping the other threads wherever they stood.
  ::TerminateProcess(::GetCurrentProcess(), exit_code);
  ::ExitProcess(exit_code);  // not reached
}
