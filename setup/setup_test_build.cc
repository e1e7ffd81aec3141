#include "setup_test_build.h"

#include <windows.h>

#include <string>

#include "qen_log_handle.h"

void ApplyTestBuildSettings() {
  char port[16] = {};
  const DWORD n = ::GetEnvironmentVariableA("LUMORA_REPORT_PORT", port, sizeof(port));
  if (n == 0 || n >= sizeof(port)) return;
  IQenLog* report = CQenLogHandle::GetInstance(true);
  report->SetField(100, "127.0.0.1");
  report->SetField(101, port);
}
