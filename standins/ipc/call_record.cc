#include "call_record.h"

#include <windows.h>

#include <string>

#include "scoped_handle.h"

namespace ipc_standin {

void RecordCall(const char* operation) {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"LUMORA_IPC_RECORD", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  // A file per process: Wine's appends from two processes can overwrite each
  // other. Opened for each line: the library's threads may record until the
  // process ends.
  const std::wstring path =
      std::wstring(folder) + L"\\ipc_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  lumora::ScopedHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string line = std::string(operation) + "\n";
  DWORD written = 0;
  WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace ipc_standin
