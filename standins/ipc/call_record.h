// The record of the operations a process calls, for tests: with
// LUMORA_IPC_RECORD naming a folder, each manager and node operation adds the
// line "<object>.<operation>" to the file "ipc_<process id>.txt" in it.
#pragma once

namespace ipc_standin {

void RecordCall(const char* operation);

}  // namespace ipc_standin
