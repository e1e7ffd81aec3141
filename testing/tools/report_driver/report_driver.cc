// report_driver: sends reports through the report client as a script says,
// for the tests that capture what reaches a report server.
//
//   report_driver SCRIPT
//
// SCRIPT holds one command a line (UTF-8):
//   log PATH                  open the process log at PATH
//   field ID VALUE            SetField (VALUE is the rest of the line, maybe empty)
//   send TS TYPE JSON         Send (JSON is the rest of the line)
//   sendn COUNT TS TYPE JSON  COUNT sends with timestamps TS, TS+1, ...
//   sendfile TS TYPE PATH     Send with the JSON text read from PATH
//   mark PATH                 create the file PATH
//   await PATH SECONDS        wait until PATH exists (exit code 3 on time-out)
// Every send command prints "elapsed <milliseconds>" when it returns.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "log.h"
#include "qen_log_handle.h"

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(size, L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size);
  return out;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(Wide(path).c_str(), std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

bool Exists(const std::string& path) {
  return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Splits off the first word of `line`; `line` keeps what follows one space.
std::string Word(std::string* line) {
  size_t space = line->find(' ');
  std::string word = line->substr(0, space);
  line->erase(0, space == std::string::npos ? line->size() : space + 1);
  return word;
}

void PrintElapsed(ULONGLONG start) {
  std::printf("elapsed %lu\n", static_cast<unsigned long>(::GetTickCount64() - start));
  std::fflush(stdout);
}

int Run(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  CQenLogHandle* client = CQenLogHandle::GetInstance(true);
  if (!client) return 2;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string command = Word(&line);
    const ULONGLONG start = ::GetTickCount64();
    if (command == "log") {
      InitLog(false, Wide(line).c_str(), 10);
    } else if (command == "field") {
      const int id = std::stoi(Word(&line));
      client->SetField(id, line);
    } else if (command == "send") {
      const int64_t ts = std::stoll(Word(&line));
      const int type = std::stoi(Word(&line));
      client->Send(ts, type, line);
      PrintElapsed(start);
    } else if (command == "sendn") {
      const int count = std::stoi(Word(&line));
      const int64_t ts = std::stoll(Word(&line));
      const int type = std::stoi(Word(&line));
      for (int i = 0; i < count; ++i) client->Send(ts + i, type, line);
      PrintElapsed(start);
    } else if (command == "sendfile") {
      const int64_t ts = std::stoll(Word(&line));
      const int type = std::stoi(Word(&line));
      std::string json;
      if (!ReadFile(line, &json)) return 2;
      client->Send(ts, type, json);
      PrintElapsed(start);
    } else if (command == "mark") {
      std::ofstream(Wide(line).c_str()).put('\n');
    } else if (command == "await") {
      const std::string path = Word(&line);
      const ULONGLONG limit = std::stoull(line) * 1000;
      while (!Exists(path)) {
        if (::GetTickCount64() - start > limit) return 3;
        ::Sleep(20);
      }
    } else if (!command.empty()) {
      std::fprintf(stderr, "unknown command: %s\n", command.c_str());
      return 2;
    }
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: report_driver SCRIPT\n");
    return 2;
  }
  int size = ::WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, nullptr, 0, nullptr, nullptr);
  std::string path(size > 0 ? size - 1 : 0, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, &path[0], size, nullptr, nullptr);
  std::string script;
  if (!ReadFile(path, &script)) {
    std::fprintf(stderr, "cannot read the script\n");
    return 2;
  }
  try {
    return Run(script);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bad script line: %s\n", e.what());
    return 2;
  }
}
