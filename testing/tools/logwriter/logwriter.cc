// logwriter: writes log lines through the real logger, for tests that decode
// the resulting file.
//
//   logwriter --path FILE [--threads N] [--lines N] [--level L] [--long N]
//             [--limit MB]
//
// Opens the log with InitLog (size limit --limit, default 10), then N threads each write --lines lines at level --level,
// alternating LogA ("t<thread> a <index>") and LogW ("t<thread> w <index>").
// --long N adds one LogA and one LogW line of N 'x' characters. Lines of
// level 2 ("below-default a/w") are written too, to show the level filter.
// The process then returns from wmain, leaving the logger to shut down at exit.
#include <windows.h>
#include <process.h>

#include <cwchar>
#include <string>
#include <vector>

#include "log.h"

namespace {

struct Options {
  std::wstring path;
  int threads = 1;
  int lines = 10;
  int level = 3;
  int long_length = 0;
  int limit_mb = 10;
};

struct Worker {
  int index;
  const Options* options;
};

unsigned __stdcall WriteLines(void* arg) {
  const auto* worker = static_cast<Worker*>(arg);
  for (int i = 0; i < worker->options->lines; ++i) {
    if (i % 2 == 0) {
      LogA(worker->options->level, "t%d a %d", worker->index, i);
    } else {
      LogW(worker->options->level, L"t%d w %d", worker->index, i);
    }
  }
  return 0;
}

bool ParseOptions(int argc, wchar_t** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring name = argv[i];
    if (i + 1 >= argc) return false;
    const wchar_t* value = argv[++i];
    if (name == L"--path") {
      options->path = value;
    } else if (name == L"--threads") {
      options->threads = _wtoi(value);
    } else if (name == L"--lines") {
      options->lines = _wtoi(value);
    } else if (name == L"--level") {
      options->level = _wtoi(value);
    } else if (name == L"--long") {
      options->long_length = _wtoi(value);
    } else if (name == L"--limit") {
      options->limit_mb = _wtoi(value);
    } else {
      return false;
    }
  }
  return !options->path.empty() && options->threads > 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 1;

  InitLog(false, options.path.c_str(), options.limit_mb);
  LogA(2, "below-default a");
  LogW(2, L"below-default w");
  if (options.long_length > 0) {
    const std::string narrow(options.long_length, 'x');
    const std::wstring wide(options.long_length, L'x');
    LogA(options.level, "%s", narrow.c_str());
    LogW(options.level, L"%s", wide.c_str());
  }

  std::vector<Worker> workers(options.threads);
  std::vector<HANDLE> threads;
  for (int i = 0; i < options.threads; ++i) {
    workers[i] = Worker{i, &options};
    uintptr_t thread = _beginthreadex(nullptr, 0, &WriteLines, &workers[i], 0, nullptr);
    if (thread) threads.push_back(reinterpret_cast<HANDLE>(thread));
  }
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  return threads.size() == workers.size() ? 0 : 2;
}
