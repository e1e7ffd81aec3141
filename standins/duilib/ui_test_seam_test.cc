// The test seam, driven from another thread as a test tool would.
#include "ui_test_seam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <thread>

#include "file_text.h"
#include "temp_paths.h"
#include "test_frame.h"

namespace {

using duilib_test::Pump;
using duilib_test::TestFrame;
namespace seam = DuiLib::testseam;

class SeamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame.Open()); }
  void TearDown() override { frame.Destroy(); }

  // Runs a call on another thread while this one serves the window.
  template <typename F>
  bool OffThread(F call) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
      result = call();
      done = true;
    });
    while (!done) Pump(10);
    worker.join();
    return result;
  }

  // name -> the rest of its dump line
  std::map<std::string, std::string> DumpLines() {
    std::wstring path = lumora_test::UniqueTempPath(L"duilib_seam") + L".txt";
    HWND w = frame.GetHWND();
    EXPECT_TRUE(OffThread([&] { return seam::Dump(w, path); }));
    const std::string text = lumora_test::ReadWholeFile(path);
    ::DeleteFileW(path.c_str());
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      size_t tab = line.find('\t');
      lines[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return lines;
  }

  TestFrame frame;
};

TEST_F(SeamTest, DumpsEveryNamedControlsState) {
  auto* progress = static_cast<DuiLib::CProgressUI*>(frame.Find(L"Progress"));
  progress->SetValue(42);
  frame.Find(L"Btn")->SetEnabled(false);
  frame.Find(L"Fixed")->SetText(L"两行\ttab\nline\\");
  frame.Find(L"Row")->SetVisible(false);

  auto lines = DumpLines();
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines["Progress"],
            "ProgressUI\tvisible=1\tshown=1\tenabled=1\tselected=-\tvalue=42\ttext=");
  EXPECT_EQ(lines["Opt"],
            "OptionUI\tvisible=1\tshown=0\tenabled=1\tselected=0\tvalue=-\ttext=I have");
  EXPECT_EQ(lines["Btn"], "ButtonUI\tvisible=1\tshown=0\tenabled=0\tselected=-\tvalue=-\ttext=Go");
  EXPECT_EQ(lines["Edit"],
            "EditUI\tvisible=1\tshown=0\tenabled=1\tselected=-\tvalue=-\t"
            "text=C:\\\\Program Files\\\\Lumora\\\\");
  EXPECT_EQ(lines["Fixed"],
            "LabelUI\tvisible=1\tshown=1\tenabled=1\tselected=-\tvalue=-\t"
            "text=\xE4\xB8\xA4\xE8\xA1\x8C\\ttab\\nline\\\\");
  EXPECT_EQ(lines["HiddenBtn"].substr(0, 28), "ButtonUI\tvisible=0\tshown=0\te");
}

TEST_F(SeamTest, ClicksShownEnabledButtonsAndOptionsByName) {
  HWND w = frame.GetHWND();
  EXPECT_TRUE(OffThread([&] { return seam::Click(w, L"Opt"); }));
  EXPECT_EQ(frame.events, (std::vector<std::wstring>{L"click:Opt", L"selectchanged:Opt"}));
  EXPECT_TRUE(static_cast<DuiLib::COptionUI*>(frame.Find(L"Opt"))->IsSelected());

  frame.events.clear();
  frame.Find(L"Btn")->SetEnabled(false);
  struct {
    const wchar_t* name;
    const char* why;
  } refused[] = {
      {L"Btn", "disabled"},     {L"HiddenBtn", "hidden"}, {L"Title", "a label"},
      {L"NoSuchControl", "unknown"}, {L"", "no name"},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(OffThread([&] { return seam::Click(w, r.name); })) << r.why;
  }
  EXPECT_TRUE(frame.events.empty());

  // A posted click runs later, from the window's own loop.
  EXPECT_TRUE(seam::PostClick(w, L"BtnClose"));
  EXPECT_TRUE(frame.events.empty());
  Pump(20);
  EXPECT_EQ(frame.events, (std::vector<std::wstring>{L"click:BtnClose"}));
}

}  // namespace
