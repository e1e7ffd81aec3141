// The installer's test build (LumoraSetup_testseam.exe) only.
#pragma once

// Sends the reports to the port named by the environment variable
// LUMORA_REPORT_PORT on 127.0.0.1, when it is set.
void ApplyTestBuildSettings();
