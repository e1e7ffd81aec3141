// The screen source over the Magnification stand-in, with real windows.
#include "screen_cap_share.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "aligned_malloc_wrap.h"
#include "capture_sources.h"
#include "record_file.h"
#include "temp_paths.h"

using lumora_test::TempPath;

namespace {
// Set to refuse every allocation of this program: the pixel library's blocks
// and operator new, as when memory runs out.
bool g_refuse_memory = false;

void* RefusingAlignedMalloc(size_t size, size_t alignment) {
  return g_refuse_memory ? nullptr : real_aligned_malloc(size, alignment);
}
}  // namespace

AlignedMallocFn wrapped_aligned_malloc = RefusingAlignedMalloc;

void* operator new(size_t size) {
  void* block = g_refuse_memory ? nullptr : std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  return block;
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

std::string Handle(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

// Runs the main thread's messages until `done` (five seconds at most).
bool PumpUntil(const std::function<bool()>& done, int wait_ms = 5000) {
  const ULONGLONG end = GetTickCount64() + wait_ms;
  while (!done() && GetTickCount64() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  return done();
}

uint32_t PixelAt(const uint8_t* image, int width, int x, int y) {
  uint32_t pixel;
  std::memcpy(&pixel, image + (static_cast<size_t>(y) * width + x) * 4, 4);
  return pixel;
}

class ScreenCapShareTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    record_ = TempPath(L"share_mag_record_" + std::to_wstring(GetCurrentProcessId()) + L".txt");
    SetEnvironmentVariableW(L"LUMORA_MAG_RECORD", record_.c_str());
    ScreenSource().Init(GetModuleHandleW(nullptr));
    // Hidden: a monitor is found for it all the same, and it covers nothing
    // that other tests look at.
    owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 100, 100, 200, 100,
                             nullptr, nullptr, nullptr, nullptr);
  }
  static void TearDownTestSuite() {
    DestroyWindow(owner_);
    ScreenSource().Uninit();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    DeleteFileW(record_.c_str());
  }
  void SetUp() override {
    SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:FF0000");
    SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", nullptr);
    SetEnvironmentVariableW(L"LUMORA_MAG_LAYOUT", nullptr);
    start_ = RecordSize(record_);
  }

  // Starts a share as the controller does and waits for the apply.
  bool Share(const RECT& rect, const RECT& screen, std::vector<int32_t> windows, HWND owner,
             int wait_ms = 5000) {
    CScreenCapShare& source = ScreenSource();
    source.SetTargetSize(640, 360);
    source.SetScreenRect(screen);
    source.SetOwner(owner);
    const RECT clip = {};
    source.Set(&owner, &rect, &clip, &windows);
    EXPECT_TRUE(source.Pending());
    return PumpUntil([&] { return !source.Pending(); }, wait_ms);
  }

  // Capture passes with the main thread painting in between, until a frame
  // and `done`.
  const uint8_t* CaptureFrame(const std::function<bool()>& done = [] { return true; }) {
    CScreenCapShare& source = ScreenSource();
    const uint8_t* frame = nullptr;
    PumpUntil([&] {
      source.Capture();
      PumpUntil([] { return true; });
      source.Capture();
      frame = source.CurrentOutput();
      return frame != nullptr && done();
    });
    return frame;
  }

  static std::wstring record_;
  static HWND owner_;
  size_t start_ = 0;
};

std::wstring ScreenCapShareTest::record_;
HWND ScreenCapShareTest::owner_;

TEST_F(ScreenCapShareTest, ApplyMapsTheRectangleAndDeliversLetterboxedFrames) {
  ASSERT_TRUE(owner_);
  ScreenSource().SetFillColor(0x0000FF00);
  // The client sees a 640-pixel-wide screen on this 1280-pixel monitor: f = 2.
  ASSERT_TRUE(Share({100, 50, 300, 150}, {0, 0, 640, 400}, {1234, 5678}, owner_));
  EXPECT_DOUBLE_EQ(ScreenSource().DpiFactor(), 2.0);

  const std::string mag = Handle(ScreenSource().MagnifierWindow());
  const std::vector<std::string> lines = RecordLines(record_, start_);
  EXPECT_EQ(LinesStartingWith(lines, "MagSet"),
            (std::vector<std::string>{
                "MagSetWindowFilterList hwnd=" + mag + " mode=0 count=2 list=1234,5678 -> 1",
                "MagSetWindowTransform hwnd=" + mag + " matrix=1,0,0;0,1,0;0,0,1 -> 1",
                "MagSetWindowSource hwnd=" + mag + " rect=200,100,600,300 -> 1"}));
  RECT host;
  GetWindowRect(ScreenSource().HostWindow(), &host);
  EXPECT_EQ(host.right - host.left, 400);
  EXPECT_EQ(host.bottom - host.top, 200);
  EXPECT_TRUE(IsWindowVisible(ScreenSource().HostWindow()));

  // A 400 x 200 red image fitted into 640 x 360: 20 rows of bar above.
  const uint8_t* frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(ScreenSource().SourceWidth(), 400);
  EXPECT_EQ(ScreenSource().SourceHeight(), 200);
  EXPECT_EQ(PixelAt(frame, 640, 0, 0), 0x0000FF00u);
  EXPECT_EQ(PixelAt(frame, 640, 320, 180) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(PixelAt(frame, 640, 639, 359), 0x0000FF00u);
}

// An apply that cannot be made leaves the source pending, and the previous
// area's image with it: no frame until an apply succeeds and an image comes.
TEST_F(ScreenCapShareTest, AnApplyThatCannotBeMadeKeepsTheSourcePendingWithoutFrames) {
  // Hidden, and on no monitor.
  HWND nowhere = CreateWindowExW(0, L"STATIC", L"nowhere", WS_POPUP, -30000, -30000, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(nowhere);
  ASSERT_FALSE(MonitorFromWindow(nowhere, MONITOR_DEFAULTTONULL));
  struct Case {
    const char* what;
    const wchar_t* fail_filter;
    RECT rect;
    RECT screen;
    HWND owner;
  };
  const RECT screen = {0, 0, 1280, 800};
  const Case kCases[] = {
      {"exclusion filter refused", L"1", {}, screen, owner_},
      {"owner on no monitor", nullptr, {10, 10, 50, 50}, screen, nowhere},
      {"no owner", nullptr, {10, 10, 50, 50}, screen, nullptr},
      // Mapped from a screen a million pixels wide: nothing of it is left.
      {"empty source rectangle", nullptr, {10, 10, 50, 50}, {0, 0, 1000000, 800}, owner_},
  };
  CScreenCapShare& source = ScreenSource();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A small rectangle: the host it sizes is shown on the screen other tests
    // share.
    ASSERT_TRUE(Share({0, 0, 100, 100}, screen, {}, owner_));
    ASSERT_TRUE(CaptureFrame());

    SetEnvironmentVariableW(L"LUMORA_MAG_FAIL_FILTER", c.fail_filter);
    const size_t before = RecordSize(record_);
    EXPECT_FALSE(Share(c.rect, c.screen, {}, c.owner, 500));
    EXPECT_TRUE(LinesStartingWith(RecordLines(record_, before), "MagSetWindowSource").empty());
    // Images are ignored while pending.
    std::vector<uint32_t> image(33 * 17, 0xFF00FF00u);
    MAGIMAGEHEADER header = {33, 17, {}, 33 * 4, 0, image.size() * 4};
    source.OnMagnifierImage(image.data(), header);
    for (int pass = 0; pass < 3; ++pass) {
      source.Capture();
      PumpUntil([] { return true; });
      EXPECT_FALSE(source.CurrentOutput()) << "pass " << pass;
    }
    EXPECT_NE(source.SourceWidth(), 33);
  }

  // The next apply succeeds, and the images with it; an empty list passes no
  // array.
  ASSERT_TRUE(Share({0, 0, 100, 100}, screen, {}, owner_));
  EXPECT_TRUE(CaptureFrame());
  const std::vector<std::string> lines = RecordLines(record_, start_);
  EXPECT_EQ(LinesStartingWith(lines, "MagSetWindowFilterList").back(),
            "MagSetWindowFilterList hwnd=" + Handle(source.MagnifierWindow()) +
                " mode=0 count=0 list= -> 1");
  EXPECT_EQ(LinesStartingWith(lines, "MagSetWindowSource").back(),
            "MagSetWindowSource hwnd=" + Handle(source.MagnifierWindow()) +
                " rect=0,0,100,100 -> 1");
  DestroyWindow(nowhere);
}

// A new area drops the previous area's image: no frame while it waits for
// its apply, and none after the apply until the new area is painted.
TEST_F(ScreenCapShareTest, ANewAreaGivesNoFrameOfThePreviousOne) {
  struct Case {
    const char* what;
    bool update;  // Update in place of Set
    bool apply;   // the apply dispatched, and nothing else
  };
  const Case kCases[] = {
      {"new area, before the apply", false, false},
      {"new area, applied, before a paint", false, true},
      {"new area by Update, applied, before a paint", true, true},
  };
  const RECT screen = {0, 0, 1280, 800};
  CScreenCapShare& source = ScreenSource();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:FF0000");
    ASSERT_TRUE(Share({0, 0, 100, 100}, screen, {}, owner_));
    const uint8_t* red = CaptureFrame();
    ASSERT_TRUE(red);
    ASSERT_EQ(PixelAt(red, 640, 320, 180) & 0xFFFFFF, 0xFF0000u);

    SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:0000FF");
    const RECT area = {300, 300, 400, 400};
    const std::vector<int32_t> windows;
    if (c.update) {
      source.Update(&area, nullptr, &windows);
    } else {
      source.Set(&owner_, &area, nullptr, &windows);
    }
    if (c.apply) {
      MSG msg;
      ASSERT_TRUE(PeekMessageW(&msg, source.HostWindow(), CScreenCapShare::wm_ApplyCaptureParams,
                               CScreenCapShare::wm_ApplyCaptureParams, PM_REMOVE));
      DispatchMessageW(&msg);
      ASSERT_FALSE(source.Pending());
    }
    source.Capture();
    EXPECT_FALSE(source.CurrentOutput());

    // Once painted, the new area's colour.
    const uint8_t* blue = CaptureFrame();
    ASSERT_TRUE(blue);
    EXPECT_EQ(PixelAt(blue, 640, 320, 180) & 0xFFFFFF, 0x0000FFu);
  }
}

TEST_F(ScreenCapShareTest, ImagesAreTakenOnlyWhenTheirHeaderCoversThem) {
  ASSERT_TRUE(Share({0, 0, 100, 100}, {0, 0, 1280, 800}, {}, owner_));
  // 8 x 4 blue pixels, each row padded with two red ones.
  const int stride_pixels = 10;
  std::vector<uint32_t> image(stride_pixels * 4, 0xFFFF0000u);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) image[y * stride_pixels + x] = 0xFF0000FFu;
  }
  MAGIMAGEHEADER good = {8, 4, {}, stride_pixels * 4, 0, image.size() * 4};
  ScreenSource().OnMagnifierImage(image.data(), good);
  ScreenSource().Capture();
  ASSERT_EQ(ScreenSource().SourceWidth(), 8);
  const uint8_t* frame = ScreenSource().CurrentOutput();
  ASSERT_TRUE(frame);
  for (int x = 0; x < 640; x += 7) {
    EXPECT_EQ(PixelAt(frame, 640, x, 180) & 0xFFFFFF, 0x0000FFu) << "column " << x;
  }

  struct Bad {
    const char* name;
    MAGIMAGEHEADER header;
  } bad[] = {
      {"one pixel wide", {1, 4, {}, 4, 0, 16}},
      {"one pixel high", {9, 1, {}, 36, 0, 36}},
      {"stride below a row", {9, 4, {}, 32, 0, 1000}},
      {"size below the image", {9, 4, {}, 36, 0, 36 * 3}},
      {"offset past the size", {9, 4, {}, 36, 8, 36 * 4}},
  };
  for (const Bad& b : bad) {
    ScreenSource().OnMagnifierImage(image.data(), b.header);
    ScreenSource().Capture();
    EXPECT_EQ(ScreenSource().SourceWidth(), 8) << b.name;
  }

  // A new size, larger than any image before, whose block is refused:
  // nothing thrown out of the magnifier's callback, and no image kept; the
  // next image is taken.
  std::vector<uint32_t> large(2048 * 1024, 0xFF0000FFu);
  const MAGIMAGEHEADER larger = {2048, 1024, {}, 2048 * 4, 0, large.size() * 4};
  {
    struct Refusal {
      Refusal() { g_refuse_memory = true; }
      ~Refusal() { g_refuse_memory = false; }
    } refusal;
    ScreenSource().OnMagnifierImage(large.data(), larger);
  }
  ScreenSource().Capture();
  EXPECT_FALSE(ScreenSource().CurrentOutput());
  ScreenSource().OnMagnifierImage(large.data(), larger);
  ScreenSource().Capture();
  EXPECT_EQ(ScreenSource().SourceWidth(), 2048);
  EXPECT_TRUE(ScreenSource().CurrentOutput());
}

TEST_F(ScreenCapShareTest, MagnifierImagesAreReadFromTheirOffsetAndStride) {
  // The pixels start 20 bytes into the buffer and each row is followed by 12
  // bytes; the gaps hold 0xEE bytes.
  SetEnvironmentVariableW(L"LUMORA_MAG_LAYOUT", L"20,12");
  SetEnvironmentVariableW(L"LUMORA_MAG_IMAGE", L"solid:00FF00");
  ScreenSource().SetFillColor(0);
  ASSERT_TRUE(Share({0, 0, 64, 36}, {0, 0, 1280, 800}, {}, owner_));
  CScreenCapShare& source = ScreenSource();
  const uint8_t* frame =
      CaptureFrame([&] { return source.SourceWidth() == 64 && source.SourceHeight() == 36; });
  ASSERT_TRUE(frame);
  ASSERT_EQ(source.SourceWidth(), 64);
  // 64 x 36 fills 640 x 360 whole.
  int wrong = 0;
  for (int y = 0; y < 360; y += 9) {
    for (int x = 0; x < 640; x += 7) wrong += (PixelAt(frame, 640, x, y) & 0xFFFFFF) != 0x00FF00u;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
