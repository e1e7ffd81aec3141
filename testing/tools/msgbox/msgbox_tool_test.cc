// Runs msgbox_tool (beside this program) against real message boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "box_answer.h"

namespace {

// A message box on its own thread; its answer is kept.
class Box {
 public:
  Box(const wchar_t* text, const wchar_t* caption, UINT type)
      : thread_([=] { answer_ = ::MessageBoxW(nullptr, text, caption, type); }) {}
  int Answer() {
    thread_.join();
    return answer_;
  }

 private:
  int answer_ = 0;
  std::thread thread_;
};

TEST(MsgboxTool, PrintsTheTextAndPressesAButtonByText) {
  Box box(L"安装程序已经在运行!", L"提示", MB_YESNO);
  // A box on a loaded machine may take seconds to show.
  lumora_test::BoxAnswer run =
      lumora_test::RunMsgboxTool(L"--caption 提示 --wait 60000 --press No", 90000);
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(run.text, "\xE5\xAE\x89\xE8\xA3\x85\xE7\xA8\x8B\xE5\xBA\x8F\xE5\xB7\xB2\xE7\xBB\x8F"
                     "\xE5\x9C\xA8\xE8\xBF\x90\xE8\xA1\x8C!\n");
  EXPECT_EQ(box.Answer(), IDNO);
}

TEST(MsgboxTool, PressesByIdAndLeavesTheBoxWhenTheButtonIsMissing) {
  Box box(L"A Lumora folder already exists.", L"Notice", MB_YESNO);
  lumora_test::BoxAnswer missing =
      lumora_test::RunMsgboxTool(L"--caption Notice --wait 60000 --press Cancel", 90000);
  EXPECT_EQ(missing.exit_code, 2u);
  EXPECT_EQ(missing.text, "A Lumora folder already exists.\n");
  lumora_test::BoxAnswer by_id =
      lumora_test::RunMsgboxTool(L"--caption Notice --wait 60000 --press-id 6", 90000);
  EXPECT_EQ(by_id.exit_code, 0u);
  EXPECT_EQ(box.Answer(), IDYES);
}

TEST(MsgboxTool, NoBoxAndBadArguments) {
  EXPECT_EQ(lumora_test::RunMsgboxTool(L"--caption \"no such caption\" --wait 300").exit_code, 1u);
  EXPECT_EQ(lumora_test::RunMsgboxTool(L"--press OK").exit_code, 3u);
  EXPECT_EQ(lumora_test::RunMsgboxTool(L"--caption").exit_code, 3u);
}

}  // namespace
