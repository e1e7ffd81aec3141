#include "updater_fake_client.h"

#include "file_text.h"
#include "process_window.h"
#include "program_dir.h"
#include "temp_paths.h"
#include "updater_fake_names.h"
#include "wait_for.h"

namespace {

constexpr DWORD kWaitStepMs = 50;

}  // namespace

UpdaterFake::UpdaterFake() : record_(lumora_test::UniqueTempPath(L"updater_fake") + L".txt") {
  ::DeleteFileW(record_.c_str());
}

UpdaterFake::~UpdaterFake() {
  Stop();
  ::DeleteFileW(record_.c_str());
}

bool UpdaterFake::Start() {
  process_ = lumora_test::ChildProcess(lumora_test::QuotedCommand(
      lumora_test::BesideProgram(L"updater_fake.exe"), L"\"" + record_ + L"\""));
  if (!process_.started()) return false;
  lumora_test::WaitFor(
      [this] {
        window_ = lumora_test::FindProcessWindow(process_.pid(), nullptr, kUpdaterWindowTitle);
        return window_ || !process_.Running();
      },
      lumora_test::kProgramUpMs, kWaitStepMs);
  return window_ != nullptr;
}

void UpdaterFake::Stop() {
  if (!process_.started()) return;
  if (window_) ::PostMessageW(window_, WM_CLOSE, 0, 0);
  if (!process_.WaitForExit(5000)) process_.Terminate();
  process_ = lumora_test::ChildProcess();
  window_ = nullptr;
}

std::vector<int> UpdaterFake::Results() const {
  std::vector<int> results;
  const std::string text = lumora_test::ReadWholeFile(record_);
  size_t start = 0;
  size_t end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    results.push_back(std::atoi(text.substr(start, end - start).c_str()));
    start = end + 2;
  }
  return results;
}

bool UpdaterFake::WaitForResults(size_t count, DWORD timeout_ms) const {
  return lumora_test::WaitFor([&] { return Results().size() >= count; }, timeout_ms, kWaitStepMs);
}
