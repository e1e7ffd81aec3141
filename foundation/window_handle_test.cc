#include "window_handle.h"

#include <gtest/gtest.h>

TEST(WindowHandle, NumbersRoundTrip) {
  const int32_t numbers[] = {0, 1, 131850, 0x7FFFFFFF, -2, INT32_MIN};
  for (int32_t number : numbers) {
    SCOPED_TRACE(number);
    const HWND window = WindowFromWire(number);
    EXPECT_EQ(reinterpret_cast<intptr_t>(window), static_cast<intptr_t>(number));  // sign-extended
    EXPECT_EQ(WindowToWire(window), number);
  }
}

TEST(WindowHandle, RealWindowRoundTrips) {
  HWND window = CreateWindowExW(0, L"STATIC", L"wire", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  const HWND back = WindowFromWire(WindowToWire(window));
  EXPECT_EQ(back, window);
  EXPECT_TRUE(IsWindow(back));
  DestroyWindow(window);
  EXPECT_EQ(WindowFromWire(WindowToWire(GetDesktopWindow())), GetDesktopWindow());
}
