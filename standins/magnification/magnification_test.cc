// The Magnification stand-in driven as the screen-share helper drives it: a
// transparent host window under Xvfb with a magnifier child.
#include "file_text.h"
#include "magnification_api.h"
#include "temp_paths.h"

#include <windows.h>

#include <gtest/gtest.h>


#include <string.h>

#include <string>
#include <vector>

using lumora_test::ReadWholeFile;
using lumora_test::TempPath;

namespace {

struct Delivery {
  int calls = 0;
  DWORD thread = 0;
  MAGIMAGEHEADER header = {};
  std::vector<uint32_t> pixels;
};
Delivery g_delivery;

BOOL CALLBACK OnImage(HWND, void* data, MAGIMAGEHEADER header, void*, MAGIMAGEHEADER, RECT, RECT,
                      HRGN) {
  ++g_delivery.calls;
  g_delivery.thread = GetCurrentThreadId();
  g_delivery.header = header;
  g_delivery.pixels.resize(static_cast<size_t>(header.width) * header.height);
  const uint8_t* first = static_cast<const uint8_t*>(data) + header.offset;
  for (UINT y = 0; y < header.height; ++y) {
    memcpy(&g_delivery.pixels[static_cast<size_t>(y) * header.width],
           first + static_cast<size_t>(y) * header.stride, header.width * 4);
  }
  return TRUE;
}

std::string Handle(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

class MagnifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = TempPath(L"mag_standin_record.txt");
    DeleteFileW(record_.c_str());
    SetEnvironmentVariableW(L"LUMORA_MAG_RECORD", record_.c_str());
    g_delivery = Delivery();
    ASSERT_TRUE(MagInitialize());

    WNDCLASSEXW host_class = {sizeof(host_class)};
    host_class.lpfnWndProc = DefWindowProcW;
    host_class.hInstance = GetModuleHandleW(nullptr);
    host_class.lpszClassName = L"mag_test_host";
    RegisterClassExW(&host_class);
    host_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                            L"mag_test_host", L"host", WS_POPUP, 0, 0, 320, 200, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host_);
    SetLayeredWindowAttributes(host_, 0, 0, LWA_ALPHA);
    // The class is global: the program's own instance creates it.
    magnifier_ = CreateWindowExW(0, WC_MAGNIFIERW, L"MagnifierWindow", WS_CHILD | WS_VISIBLE, 0,
                                 0, 320, 200, host_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(magnifier_);
    ShowWindow(host_, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(MagSetImageScalingCallback(magnifier_, OnImage));
  }

  void TearDown() override {
    DestroyWindow(host_);
    MagUninitialize();
    SetEnvironmentVariableW(L"LUMORA_MAG_RECORD", nullptr);
    SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", nullptr);
    SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", nullptr);
    SetEnvironmentVariableW(L"LUMORA_MAG_LAYOUT", nullptr);
    DeleteFileW(record_.c_str());
  }

  // Repaints the magnifier as the helper's capture pass makes it do.
  void Repaint() {
    InvalidateRect(magnifier_, nullptr, TRUE);
    UpdateWindow(magnifier_);
  }

  std::wstring record_;
  HWND host_ = nullptr;
  HWND magnifier_ = nullptr;
};

TEST_F(MagnifierTest, PaintHandsTheSourceRectangleAsTestPatternOnTheWindowThread) {
  const RECT sources[] = {{10, 20, 110, 70}, {300, 260, 305, 263}, {0, 0, 1280, 720}};
  for (const RECT& source : sources) {
    ASSERT_TRUE(MagSetWindowSource(magnifier_, source));
    const int calls = g_delivery.calls;
    Repaint();
    ASSERT_EQ(g_delivery.calls, calls + 1);
    const int width = source.right - source.left, height = source.bottom - source.top;
    EXPECT_EQ(g_delivery.thread, GetCurrentThreadId());
    EXPECT_EQ(g_delivery.header.width, static_cast<UINT>(width));
    EXPECT_EQ(g_delivery.header.height, static_cast<UINT>(height));
    EXPECT_EQ(g_delivery.header.stride, static_cast<UINT>(width * 4));
    EXPECT_EQ(g_delivery.header.cbSize, static_cast<SIZE_T>(width * height * 4));
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        wrong += g_delivery.pixels[y * width + x] !=
                 MagStandInPatternPixel(source.left + x, source.top + y);
      }
    }
    EXPECT_EQ(wrong, 0) << "source " << source.left << "," << source.top;
  }
  // Blue and green carry the low bytes of x and y, red their next four bits.
  EXPECT_EQ(MagStandInPatternPixel(0x312, 0x2A7), 0xFF23A712u);
}

TEST_F(MagnifierTest, SolidColourAndEmptySource) {
  Repaint();  // no source rectangle yet: no image
  EXPECT_EQ(g_delivery.calls, 0);

  SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:336699");
  ASSERT_TRUE(MagSetWindowSource(magnifier_, RECT{5, 5, 37, 21}));
  Repaint();
  ASSERT_EQ(g_delivery.calls, 1);
  ASSERT_EQ(g_delivery.pixels.size(), 32u * 16u);
  for (uint32_t pixel : g_delivery.pixels) ASSERT_EQ(pixel, 0xFF336699u);

  ASSERT_TRUE(MagSetWindowSource(magnifier_, RECT{40, 40, 40, 60}));
  Repaint();
  EXPECT_EQ(g_delivery.calls, 1);
}

TEST_F(MagnifierTest, LayoutSwitchOffsetsAndPadsTheImage) {
  SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:336699");
  ASSERT_TRUE(MagSetWindowSource(magnifier_, RECT{0, 0, 7, 3}));
  struct Case {
    const wchar_t* layout;
    UINT offset, stride;
  } cases[] = {{L"20,12", 20, 40}, {L"0,4", 0, 32}, {L"bad", 0, 28}, {L"5", 0, 28}};
  for (const Case& c : cases) {
    SetEnvironmentVariableW(L"LUMORA_MAG_LAYOUT", c.layout);
    const int calls = g_delivery.calls;
    Repaint();
    ASSERT_EQ(g_delivery.calls, calls + 1);
    EXPECT_EQ(g_delivery.header.offset, c.offset);
    EXPECT_EQ(g_delivery.header.stride, c.stride);
    EXPECT_EQ(g_delivery.header.cbSize, static_cast<SIZE_T>(c.offset + c.stride * 3));
    for (uint32_t pixel : g_delivery.pixels) ASSERT_EQ(pixel, 0xFF336699u);
  }
}

TEST_F(MagnifierTest, FilterCallFailsAsOftenAsTheTestAsks) {
  HWND excluded[] = {host_, magnifier_};
  SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", L"2");
  EXPECT_FALSE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 2, excluded));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FUNCTION));
  EXPECT_FALSE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 0, nullptr));
  EXPECT_TRUE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 0, nullptr));

  SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", L"all");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 1, excluded));
  }
  SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", nullptr);
  EXPECT_TRUE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 1, excluded));
}

TEST_F(MagnifierTest, RecordsEveryCallWithItsArguments) {
  HWND excluded[] = {host_, reinterpret_cast<HWND>(0x1234)};
  MAGTRANSFORM half = {{{0.5f, 0, 0}, {0, 0.75f, 0}, {0, 0, 1}}};
  ASSERT_TRUE(MagSetWindowFilterList(magnifier_, MW_FILTERMODE_EXCLUDE, 2, excluded));
  ASSERT_TRUE(MagSetWindowTransform(magnifier_, &half));
  ASSERT_TRUE(MagSetWindowSource(magnifier_, RECT{-8, 4, 24, 20}));
  Repaint();
  EXPECT_FALSE(MagSetWindowSource(host_, RECT{0, 0, 1, 1}));  // not a magnifier
  EXPECT_FALSE(MagSetWindowFilterList(magnifier_, 7, 0, nullptr));

  const std::string mag = Handle(magnifier_);
  const std::string want =
      "MagInitialize -> 1\n"
      "MagSetImageScalingCallback hwnd=" + mag + " callback=set -> 1\n"
      "MagSetWindowFilterList hwnd=" + mag + " mode=0 count=2 list=" + Handle(host_) +
      ",4660 -> 1\n"
      "MagSetWindowTransform hwnd=" + mag + " matrix=0.5,0,0;0,0.75,0;0,0,1 -> 1\n"
      "MagSetWindowSource hwnd=" + mag + " rect=-8,4,24,20 -> 1\n"
      "paint hwnd=" + mag + " size=32x16 callback=1\n"
      "MagSetWindowSource hwnd=" + Handle(host_) + " rect=0,0,1,1 -> 0\n"
      "MagSetWindowFilterList hwnd=" + mag + " mode=7 count=0 list= -> 0\n";
  EXPECT_EQ(ReadWholeFile(record_), want);
}

}  // namespace
