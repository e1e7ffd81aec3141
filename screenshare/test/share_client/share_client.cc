// share_client: plays the desktop client for the screen-share helper.
//
// usage: share_client --helper PATH --out FILE [--script FILE]
//                     [--appid TEXT | --init-json TEXT | --arg TEXT | --no-arg]
//                     [--exit-wait MS]
// It serves the IPC pipe (LumoraIPCMgr as master), starts the helper with
// "/InitCmd:" and the Base64 of the start command (by default
// {"APPID":"<appid>","CMD":1002}; --arg passes an argument as it stands,
// --no-arg none), plays the script (see client_script.h), then waits up to
// --exit-wait ms (default 10000) for the helper to end and ends it otherwise.
// Everything the helper sends goes to the transcript FILE byte for byte (see
// client_link.h), closed by the helper's full exit code, which is also
// printed. share_client's own exit code: 0 when it ran, 2 for bad usage or
// script, 3 when the pipe or the helper could not be started.
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "client_link.h"
#include "client_script.h"
#include "file_text.h"
#include "lumora_ipc.h"
#include "screenshare/test/share_client/base64.h"
#include "text_convert.h"

using lumora_test::AppendLine;
using lumora_test::ReadWholeFile;
using lumora_test::Utf8;
using lumora_test::Wide;

namespace {

constexpr int kUsage = 2;
constexpr int kCannotStart = 3;

struct Options {
  std::wstring helper, out, script;
  std::string appid = "standin-app";
  std::string init_json;
  std::wstring arg;
  bool has_arg = true;
  bool raw_arg = false;
  long exit_wait_ms = 10000;
};

bool ParseOptions(int argc, wchar_t** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring name = argv[i];
    if (name == L"--no-arg") {
      options->has_arg = false;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::wstring value = argv[++i];
    if (name == L"--helper") {
      options->helper = value;
    } else if (name == L"--out") {
      options->out = value;
    } else if (name == L"--script") {
      options->script = value;
    } else if (name == L"--appid") {
      options->appid = Utf8(value);
    } else if (name == L"--init-json") {
      options->init_json = Utf8(value);
    } else if (name == L"--arg") {
      options->arg = value;
      options->raw_arg = true;
    } else if (name == L"--exit-wait") {
      options->exit_wait_ms = wcstol(value.c_str(), nullptr, 10);
    } else {
      return false;
    }
  }
  return !options->helper.empty() && !options->out.empty();
}

std::wstring HelperCommandLine(const Options& options) {
  std::wstring command = L"\"" + options.helper + L"\"";
  if (!options.has_arg) return command;
  if (options.raw_arg) return command + L" " + options.arg;
  const std::string json = options.init_json.empty()
                               ? "{\"APPID\":\"" + options.appid + "\",\"CMD\":1002}"
                               : options.init_json;
  return command + L" /InitCmd:" + Wide(Base64Encode(json));
}

// Waits until a line of `path` starts with `start`; false after `wait_ms`, or
// as soon as `helper` has ended without such a line.
bool WaitForLine(const std::wstring& path, const std::string& start, HANDLE helper,
                 long wait_ms) {
  const ULONGLONG deadline = GetTickCount64() + wait_ms;
  for (;;) {
    const bool ended = WaitForSingleObject(helper, 0) == WAIT_OBJECT_0;
    const std::string text = "\n" + ReadWholeFile(path);
    if (text.find("\n" + start) != std::string::npos) return true;
    if (ended || GetTickCount64() >= deadline) return false;
    Sleep(50);
  }
}

// Plays one step; false when a wait ran out.
bool PlayStep(const ScriptStep& step, IPCManager* manager, ClientLink* link, HANDLE helper) {
  const std::string& c = step.command;
  if (c == "send" || c == "sendraw") {
    const std::string packet = c == "send" ? step.text + "\n" : step.text;
    manager->Send(0, packet.data(), static_cast<uint32_t>(packet.size()));
  } else if (c == "wait") {
    Sleep(step.number);
  } else if (c == "connected") {
    return link->WaitConnected(helper, step.wait_ms);
  } else if (c == "expect") {
    return link->WaitReplies(helper, step.number, step.wait_ms);
  } else if (c == "append") {
    return AppendLine(Wide(step.file), step.text);
  } else if (c == "until") {
    return WaitForLine(Wide(step.file), step.text, helper, step.wait_ms);
  } else if (c == "stop") {
    manager->GetNode()->RequestStop(0);
  } else if (c == "disconnect") {
    manager->Stop();
  } else if (c == "exit") {
    return WaitForSingleObject(helper, step.wait_ms) == WAIT_OBJECT_0;
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    fprintf(stderr, "usage: share_client --helper PATH --out FILE [--script FILE] "
                    "[--appid TEXT | --init-json TEXT | --arg TEXT | --no-arg] "
                    "[--exit-wait MS]\n");
    return kUsage;
  }
  std::vector<ScriptStep> steps;
  if (!options.script.empty()) {
    const bool readable = GetFileAttributesW(options.script.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::string error = "cannot read the script";
    if (!readable || !ParseScript(ReadWholeFile(options.script), &steps, &error)) {
      fprintf(stderr, "share_client: %s\n", error.c_str());
      return kUsage;
    }
  }
  FILE* transcript = _wfopen(options.out.c_str(), L"wb");
  if (!transcript) {
    fprintf(stderr, "share_client: cannot write the transcript\n");
    return kUsage;
  }
  ClientLink link(transcript);
  IPCManager* manager = GetIPCManager();
  if (manager->Start(kIPCRoleMaster, nullptr, 0) != kIPCOk) {
    fprintf(stderr, "share_client: cannot serve the pipe\n");
    return kCannotStart;
  }
  manager->GetNode()->Register(&link, L"", 0);

  lumora_test::ChildProcess helper(HelperCommandLine(options));
  if (!helper.started()) {
    fprintf(stderr, "share_client: cannot start the helper (%lu)\n", GetLastError());
    manager->Stop();
    return kCannotStart;
  }

  for (const ScriptStep& step : steps) {
    if (!PlayStep(step, manager, &link, helper.handle())) link.Line("timeout " + step.source);
  }
  if (!helper.WaitForExit(options.exit_wait_ms)) {
    helper.Terminate();
    manager->Stop();
    link.Line("exit still-running");
    printf("helper still running: ended\n");
    return 0;
  }
  manager->Stop();
  const DWORD code = helper.ExitCode();
  char line[64];
  _snprintf(line, sizeof(line) - 1, "exit %ld 0x%08lX", static_cast<long>(code),
            static_cast<unsigned long>(code));
  line[sizeof(line) - 1] = '\0';
  link.Line(line);
  printf("helper %s\n", line);
  fclose(transcript);
  return 0;
}
