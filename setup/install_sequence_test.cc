// The interactive installation run on a worker thread, as the setup window
// runs it, against a machine that holds a previous installation and a running
// client. Run by install_sequence_test.py, which captures the reports:
//   LUMORA_REPORT_PORT   the capture server's port on 127.0.0.1
//   LUMORA_REPORTS_DONE  a file that appears once the reports have arrived
// wine-prefix: own
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "file_text.h"
#include "firewall_fake_record.h"
#include "install_mgr.h"
#include "install_progress.h"
#include "installed_state.h"
#include "payload_test_support.h"
#include "product_names.h"
#include "qen_log_handle.h"
#include "registry_values.h"
#include "scoped_handle.h"
#include "setup_test_support.h"
#include "stub_process.h"
#include "sys_util.h"
#include "text_convert.h"
#include "ui_language.h"

using lumora_test::Utf8;
using lumora_test::Wide;
using lumora_test::WriteWholeFile;

namespace {

constexpr UINT kWorkerDone = WM_APP + 1;

std::string EnvText(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  return ::GetEnvironmentVariableW(name, value, MAX_PATH) ? Utf8(value) : std::string();
}

// Before the first test: reports go to the capture server. After the last:
// wait until the server has them all, so the uploader is not cut short.
class ReportServer : public testing::Environment {
 public:
  void SetUp() override {
    IQenLog* report = CQenLogHandle::GetInstance(true);
    report->SetField(100, "127.0.0.1");
    report->SetField(101, EnvText(L"LUMORA_REPORT_PORT"));
  }
  void TearDown() override {
    const std::string done = EnvText(L"LUMORA_REPORTS_DONE");
    if (done.empty()) return;
    const std::wstring path = Wide(done);
    for (int i = 0; i < 1200 && !::PathFileExistsW(path.c_str()); ++i) ::Sleep(100);
  }
};
testing::Environment* const g_report_server =
    testing::AddGlobalTestEnvironment(new ReportServer);

class RecordingNotify : public IInstallNotify {
 public:
  void OnInstallStart() override { Record("start"); }
  void OnInstallFinished(bool success) override { Record(success ? "finished 1" : "finished 0"); }

  std::vector<std::string> calls;
  std::vector<DWORD> threads;

 private:
  void Record(const char* call) {
    calls.push_back(call);
    threads.push_back(::GetCurrentThreadId());
  }
};

LRESULT CALLBACK CollectProgress(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INSTALL_PROGRESS) {
    auto* progress = reinterpret_cast<std::vector<int>*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    progress->push_back(static_cast<int>(wparam));
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

class InstallSequence : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = CollectProgress;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"InstallSequenceTestWindow";
    ::RegisterClassW(&window_class);
    window_ = ::CreateWindowW(window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr, window_class.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&progress_));
    firewall_record_ = UseFirewallFake(L"install_sequence_firewall.txt");
    ASSERT_FALSE(firewall_record_.empty());
  }
  void TearDown() override {
    SetInstallProgressWindow(nullptr);
    ::DestroyWindow(window_);
  }

  // Install() on a worker thread while this thread receives the progress.
  void RunInstall(const std::wstring& folder) {
    manager_.SetNotify(&notify_);
    manager_.SetInstallPath(folder);
    SetInstallProgressWindow(window_);
    std::thread worker([this] {
      worker_id_ = ::GetCurrentThreadId();
      manager_.Install();
      ::PostMessageW(window_, kWorkerDone, 0, 0);
    });
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == kWorkerDone) break;
      ::DispatchMessageW(&msg);
    }
    worker.join();
    // Progress posted last is in the queue already.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }

  std::wstring Install() { return manager_.GetInstallPath(); }

  void ExpectNotifiedOnWorker(const std::vector<std::string>& calls) {
    EXPECT_EQ(notify_.calls, calls);
    for (DWORD thread : notify_.threads) EXPECT_EQ(thread, worker_id_);
  }

  HWND window_ = nullptr;
  std::vector<int> progress_;
  RecordingNotify notify_;
  CKVInstallMgr manager_;
  DWORD worker_id_ = 0;
  std::wstring firewall_record_;
  lumora::ScopedComInit com_{COINIT_APARTMENTTHREADED};
};

// The payload file in use: nothing is registered, the sink hears of the
// failure and the progress stops inside the extraction.
TEST_F(InstallSequence, ExtractionFailureEndsTheSequence) {
  const std::wstring held_path = L"C:\\Held\\Lumora\\1.15.1.44\\Lumora.exe";
  CreateDirTree(L"C:\\Held\\Lumora\\1.15.1.44");
  ASSERT_TRUE(WriteWholeFile(held_path, "in use"));
  lumora::ScopedHandle held(
      ::CreateFileW(held_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);

  RunInstall(L"C:\\Held");

  ExpectNotifiedOnWorker({"start", "finished 0"});
  ASSERT_GE(progress_.size(), 4u);
  EXPECT_EQ(std::vector<int>(progress_.begin(), progress_.begin() + 4),
            (std::vector<int>{2, 5, 8, 10}));
  for (size_t i = 4; i < progress_.size(); ++i) {
    EXPECT_GE(progress_[i], 11);
    EXPECT_LE(progress_[i], 89);
  }
  EXPECT_FALSE(::PathFileExistsW(L"C:\\Held\\Lumora\\Active.7z"));
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Lumora"));
  EXPECT_FALSE(::PathFileExistsW((SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora").c_str()));
  EXPECT_TRUE(ReadFirewallFakeRecord(firewall_record_).empty());
}

TEST_F(InstallSequence, ReplacesAPreviousInstallationAndRegisters) {
  // A previous installation in the product's own folder...
  CreateDirTree(L"C:\\Lumora\\1.15.1.30");
  ASSERT_TRUE(WriteWholeFile(L"C:\\Lumora\\1.15.1.30\\stale.dll", "old"));
  // ...its registry keys, shortcuts in both UI languages and data folders.
  const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumora";
  RegWriteString(HKEY_LOCAL_MACHINE, run_key, L"x", L"y");
  RegWriteString(HKEY_CURRENT_USER, L"Software\\Lumora", L"x", L"y");
  const std::wstring user_desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY);
  const std::wstring common_desktop = SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  for (const std::wstring& lnk : {user_desktop + L"\\Lumora.lnk", user_desktop + L"\\LumoraClass.lnk",
                                  common_desktop + L"\\LumoraClass.lnk"})
    ASSERT_TRUE(WriteWholeFile(lnk, "old"));
  const std::wstring start_menu = SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora";
  CreateDirTree(start_menu.c_str());
  ASSERT_TRUE(WriteWholeFile(start_menu + L"\\Old.lnk", "old"));
  const std::wstring data = SpecialFolder(CSIDL_APPDATA) + L"\\LumoraData\\";
  for (const wchar_t* folder : {L"Cache", L"upload", L"update"}) {
    CreateDirTree((data + folder).c_str());
    ASSERT_TRUE(WriteWholeFile(data + folder + L"\\f.txt", "x"));
  }
  ASSERT_TRUE(WriteWholeFile(data + L"config.ini", "[UPDATE]\r\nLumoraOld=1.15.1.20\r\n"));
  const std::wstring html = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\LumoraData\\html";
  CreateDirTree(html.c_str());
  ASSERT_TRUE(WriteWholeFile(html + L"\\index.html", "x"));

  // The running client, and a program that is not the client's.
  lumora_test::ScopedTempDir dir(L"sequence_client");
  lumora_test::StubProcess launcher(dir, L"Launch.exe");
  lumora_test::StubProcess client(dir, L"Lumora.exe", L"Lumora_UIMainFrame");
  lumora_test::StubProcess updater(dir, L"Update.exe");
  lumora_test::StubProcess media(dir, L"Dastrel.exe");
  lumora_test::StubProcess other(dir, L"Other.exe");
  for (const lumora_test::StubProcess* stub : {&launcher, &client, &updater, &media, &other})
    ASSERT_TRUE(stub->Up());

  RunInstall(L"C:\\");
  const std::wstring install = Install();
  ASSERT_EQ(install, L"C:\\Lumora\\");

  ExpectNotifiedOnWorker({"start", "finished 1"});
  ASSERT_GE(progress_.size(), 10u);
  EXPECT_EQ(std::vector<int>(progress_.begin(), progress_.begin() + 4),
            (std::vector<int>{2, 5, 8, 10}));
  EXPECT_EQ(std::vector<int>(progress_.end() - 5, progress_.end()),
            (std::vector<int>{92, 95, 96, 98, 100}));
  for (size_t i = 4; i + 5 < progress_.size(); ++i) {
    EXPECT_GE(progress_[i], 11);
    EXPECT_LE(progress_[i], 89);
    if (i > 4) EXPECT_GE(progress_[i], progress_[i - 1]);
  }

  EXPECT_FALSE(launcher.Running());
  EXPECT_FALSE(client.Running());
  EXPECT_FALSE(updater.Running());
  EXPECT_FALSE(media.Running());
  EXPECT_TRUE(other.Running());

  // The folder was emptied before the payload went in.
  ExpectSameTree(PayloadClientDir(), L"C:\\Lumora");
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_LOCAL_MACHINE, run_key));
  EXPECT_FALSE(lumora_test::RegKeyExists(HKEY_CURRENT_USER, L"Software\\Lumora"));
  EXPECT_FALSE(::PathFileExistsW((user_desktop + L"\\Lumora.lnk").c_str()));
  EXPECT_FALSE(::PathFileExistsW((user_desktop + L"\\LumoraClass.lnk").c_str()));
  EXPECT_FALSE(::PathFileExistsW((start_menu + L"\\Old.lnk").c_str()));
  for (const wchar_t* folder : {L"Cache", L"upload", L"update"})
    EXPECT_FALSE(::PathFileExistsW((data + folder).c_str())) << Utf8(folder);
  EXPECT_FALSE(::PathFileExistsW(html.c_str()));

  // Registrations, the version record and the URL protocol.
  const wchar_t* uninstall = kUninstallKey;
  EXPECT_EQ(HklmText(uninstall, L"InstallPath"), install);
  EXPECT_EQ(HklmText(uninstall, L"UninstallString"), install + L"uninst.exe");
  wchar_t value[MAX_PATH] = {};
  ::GetPrivateProfileStringW(L"UPDATE", L"LumoraNew", L"", value, MAX_PATH,
                             (data + L"config.ini").c_str());
  EXPECT_EQ(std::wstring(value), L"1.15.1.44");
  ::GetPrivateProfileStringW(L"UPDATE", L"LumoraOld", L"<missing>", value, MAX_PATH,
                             (data + L"config.ini").c_str());
  EXPECT_EQ(std::wstring(value), L"");
  const wchar_t* protocol = L"SOFTWARE\\Classes\\Lumora";
  EXPECT_EQ(HklmText(protocol, L""), L"Enter Class Room Protocol");
  EXPECT_EQ(HklmText(protocol, L"FriendlyTypeName"), L"Enter Class Room Protocol");
  EXPECT_EQ(HklmText(protocol, L"URL Protocol"), L"");
  EXPECT_EQ(HklmText(L"SOFTWARE\\Classes\\Lumora\\DefaultIcon", L""), L"C:\\Lumora\\Launch.exe,1");
  EXPECT_EQ(HklmText(L"SOFTWARE\\Classes\\Lumora\\shell", L""), L"open");
  EXPECT_EQ(HklmText(L"SOFTWARE\\Classes\\Lumora\\shell\\open\\command", L""),
            L"\"C:\\Lumora\\Launch.exe\" /shellopen=\"%1\"");
  const std::wstring client_lnk = IsEnglishUi() ? L"\\Lumora.lnk" : L"\\LumoraClass.lnk";
  ShortcutInfo shortcut;
  EXPECT_TRUE(ReadShortcut(common_desktop + client_lnk, &shortcut));
  EXPECT_EQ(shortcut.target, L"C:\\Lumora\\Launch.exe");
  EXPECT_EQ(ReadFirewallFakeRecord(firewall_record_).size(), 8u);
}

}  // namespace
