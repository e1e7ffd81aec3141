#include "updater_fake_client.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "updater_fake_names.h"

TEST(UpdaterFake, RecordsEachResultPostedToTheUpdaterWindow) {
  UpdaterFake updater;
  ASSERT_TRUE(updater.Start());

  // As the installer reports: find the window by its title, post the result.
  const UINT message = RegisterWindowMessageW(kUpdaterResultMessage);
  HWND window = FindWindowW(nullptr, kUpdaterWindowTitle);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(window, updater.window());
  PostMessageW(window, WM_USER + 1, 1, 0);  // not the result message: ignored
  PostMessageW(window, message, 1, 0);
  PostMessageW(window, message, 0, 0);

  ASSERT_TRUE(updater.WaitForResults(2, 10000));
  EXPECT_EQ(updater.Results(), (std::vector<int>{1, 0}));

  updater.Stop();
  EXPECT_EQ(FindWindowW(nullptr, kUpdaterWindowTitle), nullptr);
}
