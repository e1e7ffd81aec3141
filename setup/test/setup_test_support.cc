#include "setup_test_support.h"

#include <shlobj.h>

#include "child_process.h"
#include "data_paths.h"
#include "firewall_fake_record.h"
#include "firewall_fake_registration.h"
#include "folder_list.h"
#include "installed_state.h"
#include "logreader.h"
#include "program_dir.h"
#include "registry_values.h"
#include "temp_paths.h"

using lumora_test::TempPath;

bool RunSilentSetup(const wchar_t* program, DWORD timeout_ms, DWORD* exit_code) {
  return lumora_test::RunAndWait(
      lumora_test::QuotedCommand(lumora_test::BesideProgram(program), L"/Silentinstall"),
      timeout_ms, exit_code);
}

std::wstring DefaultInstallFolder() {
  wchar_t app_data[MAX_PATH] = {};
  ::SHGetSpecialFolderPathW(nullptr, app_data, CSIDL_APPDATA, TRUE);
  return std::wstring(app_data) + L"\\Lumora\\";
}

namespace {

// The installer logs of the logs folder, full paths.
std::vector<std::wstring> SetupLogs() {
  const std::wstring logs = GetLogsDir(true);
  std::vector<std::wstring> paths;
  for (const std::wstring& name : lumora_test::ListFolder(logs, L"LumoraSetup_*.log"))
    paths.push_back(logs + name);
  return paths;
}

}  // namespace

std::vector<std::string> SetupLogLines() {
  std::vector<std::string> lines;
  for (const std::wstring& path : SetupLogs()) {
    logreader::LogFile log;
    if (!logreader::ReadLogFile(path, &log)) continue;
    for (const logreader::Record& record : log.records)
      if (!record.is_marker()) lines.push_back(record.Text());
  }
  return lines;
}

bool LogHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

void DeleteSetupLogs() {
  for (const std::wstring& path : SetupLogs()) ::DeleteFileW(path.c_str());
}

std::wstring HklmText(const wchar_t* key, const wchar_t* value) {
  std::wstring text;
  return lumora_test::RegGetString(HKEY_LOCAL_MACHINE, key, value, &text) ? text : L"<missing>";
}

std::wstring UseFirewallFake(const wchar_t* record_name) {
  if (!RegisterFirewallFake()) return std::wstring();
  const std::wstring record = TempPath(record_name);
  ::DeleteFileW(record.c_str());
  ::SetEnvironmentVariableW(kFirewallFakeRecordVariable, record.c_str());
  return record;
}
