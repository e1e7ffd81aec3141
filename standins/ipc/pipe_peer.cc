#include "pipe_peer.h"

#include <tlhelp32.h>

#include "scoped_handle.h"

namespace ipc_standin {
namespace {

bool StartedBeforeMe(DWORD process) {
  lumora::ScopedHandle other(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  FILETIME other_start, mine, unused1, unused2, unused3;
  if (!other ||
      !GetProcessTimes(other.get(), &other_start, &unused1, &unused2, &unused3) ||
      !GetProcessTimes(GetCurrentProcess(), &mine, &unused1, &unused2, &unused3)) {
    return false;
  }
  return CompareFileTime(&other_start, &mine) <= 0;
}

}  // namespace

DWORD ParentProcessId() {
  lumora::ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  const DWORD me = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == me) return entry.th32ParentProcessID;
  }
  return 0;
}

std::wstring MasterPipeName(DWORD master_process) {
  return L"\\\\.\\pipe\\LumoraIPC_" + std::to_wstring(master_process);
}

bool ServerIsParent(HANDLE pipe, DWORD* server_process) {
  ULONG server = 0;
  if (!GetNamedPipeServerProcessId(pipe, &server)) return false;
  *server_process = server;
  const DWORD parent = ParentProcessId();
  return parent != 0 && server == parent && StartedBeforeMe(server);
}

}  // namespace ipc_standin
