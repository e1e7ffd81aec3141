// Test helpers for the installer's tests: running the built installers and
// reading what they logged.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Runs the installer `program` (beside the test program) with /Silentinstall,
// waiting up to `timeout_ms`; false when it could not start or did not end in
// time (it is then stopped).
bool RunSilentSetup(const wchar_t* program, DWORD timeout_ms, DWORD* exit_code);

// "Lumora\" in the user's application-data folder: the silent default.
std::wstring DefaultInstallFolder();

// The text lines of every installer log in the logs folder.
std::vector<std::string> SetupLogLines();
bool LogHas(const std::vector<std::string>& lines, const std::string& part);
// Deletes the installer logs, so that the next run's lines stand alone.
void DeleteSetupLogs();

// A REG_SZ value under HKEY_LOCAL_MACHINE in the 32-bit view (empty name: the
// default value), or "<missing>".
std::wstring HklmText(const wchar_t* key, const wchar_t* value);

// Registers the firewall fake in this prefix and points its record, for this
// program and those it starts, at a new temporary file; its path, or empty
// when the fake could not be registered.
std::wstring UseFirewallFake(const wchar_t* record_name);
