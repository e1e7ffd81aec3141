// The window source copying a real solid-colour window under Xvfb. Every
// aligned block of the pixel library (the source's pixel block, the scaler's
// buffers) ends against a no-access page, so a read past one faults at once.
#include "wnd_cap_share.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "aligned_malloc_wrap.h"
#include "capture_gdi_testseam.h"
#include "capture_sources.h"
#include "capture_worker.h"
#include "guarded_buffer.h"
#include "log.h"
#include "log_base.h"
#include "logreader.h"
#include "temp_paths.h"

namespace {

// Blocks handed out, by address. Never destroyed: the static sources free
// theirs at exit.
std::map<void*, gra_testing::GuardedBuffer*>& GuardedBlocks() {
  static auto* blocks = new std::map<void*, gra_testing::GuardedBuffer*>;
  return *blocks;
}

// Set to make every new block fail, as when memory runs out.
bool g_refuse_blocks = false;

void* GuardedAlignedMalloc(size_t size, size_t alignment) {
  if (g_refuse_blocks) return nullptr;
  // A whole number of alignments, so that the block's start is aligned too.
  auto* buffer = new gra_testing::GuardedBuffer((size + alignment - 1) / alignment * alignment);
  if (!buffer->data()) {
    delete buffer;
    return nullptr;
  }
  GuardedBlocks()[buffer->data()] = buffer;
  return buffer->data();
}

void GuardedAlignedFree(void* block) {
  const auto found = GuardedBlocks().find(block);
  if (found == GuardedBlocks().end()) {
    real_aligned_free(block);
    return;
  }
  delete found->second;
  GuardedBlocks().erase(found);
}

}  // namespace

AlignedMallocFn wrapped_aligned_malloc = GuardedAlignedMalloc;
AlignedFreeFn wrapped_aligned_free = GuardedAlignedFree;

namespace {

constexpr COLORREF kColour = RGB(0x20, 0x40, 0x80);  // BGRA bytes 80 40 20
constexpr COLORREF kOtherColour = RGB(0x60, 0x10, 0x30);
constexpr uint32_t kOtherBGR = 0x601030u;

void Pump() {
  MSG msg;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

uint32_t PixelAt(const uint8_t* image, int width, int x, int y) {
  uint32_t pixel;
  std::memcpy(&pixel, image + (static_cast<size_t>(y) * width + x) * 4, 4);
  return pixel & 0xFFFFFF;
}

// A window class whose windows are of one solid colour.
void RegisterSolidClass(const wchar_t* name, COLORREF colour) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = CreateSolidBrush(colour);
  window_class.lpszClassName = name;
  RegisterClassW(&window_class);
}

class WndCapShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorPos(1270, 790);  // away from the window: no cursor in the copy
    RegisterSolidClass(L"share_wnd_cap_test", kColour);
    window_ = CreateWindowExW(WS_EX_TOPMOST, L"share_wnd_cap_test", L"shared",
                              WS_POPUP | WS_VISIBLE, 20, 610, 320, 180, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window_);
    UpdateWindow(window_);
    Pump();
    source_.SetTargetSize(320, 180);
    source_.SetOwner(window_);
    const RECT clip = {};
    source_.Set(&window_, nullptr, &clip, nullptr);
  }
  void TearDown() override {
    capture_testseam::FailFromNowOn(capture_testseam::Failure::kNone);
    g_refuse_blocks = false;
    DestroyWindow(window_);
  }

  void Resize(int width, int height) {
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  }

  HWND window_ = nullptr;
  CWndCapShare& source_ = WindowSource();
};

TEST_F(WndCapShareTest, CopiesTheWindowAndFollowsItsSize) {
  source_.Capture();
  ASSERT_TRUE(source_.CurrentOutput());
  EXPECT_EQ(source_.SourceWidth(), 320);
  EXPECT_EQ(source_.SourceHeight(), 180);
  EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);

  // A resize re-makes the bitmap at the next pass; the frame keeps coming.
  Resize(400, 100);
  source_.Capture();
  EXPECT_EQ(source_.SourceWidth(), 400);
  EXPECT_EQ(source_.SourceHeight(), 100);
  ASSERT_TRUE(source_.CurrentOutput());
  EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);
}

TEST_F(WndCapShareTest, ClipMarginsCutTheWindow) {
  const RECT clip = {10, 20, 30, 40};
  source_.Update(nullptr, &clip, nullptr);
  source_.Capture();
  EXPECT_EQ(source_.SourceWidth(), 320 - 10 - 30);
  EXPECT_EQ(source_.SourceHeight(), 180 - 20 - 40);
  EXPECT_TRUE(source_.CurrentOutput());

  // Margins that leave nothing give no frame, not the last one again.
  const RECT all = {160, 0, 160, 0};
  source_.Update(nullptr, &all, nullptr);
  source_.Capture();
  EXPECT_FALSE(source_.CurrentOutput());
  source_.Capture();
  EXPECT_FALSE(source_.CurrentOutput());

  const RECT none = {};
  source_.Update(nullptr, &none, nullptr);
  source_.Capture();
  EXPECT_TRUE(source_.CurrentOutput());
}

class CountingSink : public CapShare::INotify {
 public:
  bool OnFrame(const uint8_t*, int, int) override {
    ++frames;
    return true;
  }
  int frames = 0;
};

// Capture passes of `source` as the capture thread runs them, frames counted.
struct CountedPasses {
  explicit CountedPasses(CapShare* source) {
    worker.current_source = source;
    worker.sink = &sink;
    worker.enabled = true;
  }
  void Run(int passes = 1) {
    for (int pass = 0; pass < passes; ++pass) worker.RunPass();
  }
  CountingSink sink;
  CaptureWorker worker;
};

// A window source whose window is not, or no longer, a window has no frame
// (never the screen's, nor the last image again) until it is given a window;
// nor has a window minimised before it was ever measured.
TEST_F(WndCapShareTest, NoWindowGivesNoFrameUntilAWindowIsGiven) {
  struct Loss {
    const char* what;
    HWND (*owner)(HWND shared);  // the owner the source is set to
    bool destroy;                // destroyed after Set
    bool minimised;              // minimised before Set, restored after
  };
  const Loss kLosses[] = {
      {"no owner after a real window", [](HWND) { return HWND{}; }, false, false},
      {"the window destroyed after Set", [](HWND shared) { return shared; }, true, false},
      {"an owner that is no window", [](HWND) { return reinterpret_cast<HWND>(0x7FFF0); }, false,
       false},
      {"switched to a minimised window", [](HWND shared) { return shared; }, false, true},
  };
  RegisterSolidClass(L"share_wnd_cap_test_other", kOtherColour);
  CountedPasses passes(&source_);
  for (const Loss& loss : kLosses) {
    SCOPED_TRACE(loss.what);
    passes.sink.frames = 0;
    source_.Set(&window_, nullptr, nullptr, nullptr);
    passes.Run();
    ASSERT_EQ(passes.sink.frames, 1);

    // A window of its own, captured once, for the row that destroys it.
    HWND shared = CreateWindowExW(WS_EX_TOPMOST, L"share_wnd_cap_test_other", L"other",
                                  WS_POPUP | WS_VISIBLE, 360, 610, 200, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(shared);
    if (loss.minimised) ShowWindow(shared, SW_SHOWMINNOACTIVE);
    Pump();
    const HWND owner = loss.owner(shared);
    source_.Set(&owner, nullptr, nullptr, nullptr);
    if (loss.destroy) {
      passes.Run();
      ASSERT_EQ(passes.sink.frames, 2);
    }
    if (loss.minimised) {
      ASSERT_TRUE(IsIconic(shared));
      passes.Run(3);
      EXPECT_EQ(passes.sink.frames, 1);
      EXPECT_FALSE(source_.CurrentOutput());

      // Shown: its own frames. Minimised again: its last image stays.
      ShowWindow(shared, SW_RESTORE);
      Pump();
      for (bool iconic : {false, true}) {
        if (iconic) ShowWindow(shared, SW_SHOWMINNOACTIVE);
        Pump();
        ASSERT_EQ(IsIconic(shared) != FALSE, iconic);
        const int before = passes.sink.frames;
        passes.Run();
        EXPECT_EQ(passes.sink.frames, before + 1);
        EXPECT_EQ(source_.SourceWidth(), 200);
        EXPECT_EQ(source_.SourceHeight(), 100);
        ASSERT_TRUE(source_.CurrentOutput());
        EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), kOtherBGR);
      }
    }
    DestroyWindow(shared);
    Pump();
    ASSERT_FALSE(IsWindow(owner));
    const int frames = passes.sink.frames;
    passes.Run(3);
    EXPECT_EQ(passes.sink.frames, frames);
    EXPECT_FALSE(source_.CurrentOutput());

    // A real window brings the frames back, of its own size and colour.
    source_.Set(&window_, nullptr, nullptr, nullptr);
    passes.Run();
    EXPECT_EQ(passes.sink.frames, frames + 1);
    EXPECT_EQ(source_.SourceWidth(), 320);
    EXPECT_EQ(source_.SourceHeight(), 180);
    ASSERT_TRUE(source_.CurrentOutput());
    EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);
  }
}

// The lines of the log at `path` that hold `text`.
int LinesHolding(const std::wstring& path, const std::string& text) {
  logreader::LogFile log;
  EXPECT_TRUE(logreader::ReadLogFile(path, &log));
  int lines = 0;
  for (const auto& record : log.records) {
    if (record.Text().find(text) != std::string::npos) ++lines;
  }
  return lines;
}

// A resize whose bitmap cannot be made leaves the source without frame (it
// must not scale the old, smaller pixel block as the new size), logged once
// per failure streak, until a later pass makes the bitmap.
TEST_F(WndCapShareTest, AResizeWithoutBitmapGivesNoFrameUntilOneIsMade) {
  using capture_testseam::Failure;
  struct Breakage {
    const char* what;
    Failure gdi;
    bool no_blocks;
  };
  const Breakage kBreakages[] = {
      {"no device context", Failure::kWindowDC, false},
      {"no bitmap", Failure::kBitmap, false},
      {"no memory context", Failure::kMemoryDC, false},
      {"no pixel block", Failure::kNone, true},
  };
  const std::wstring log = lumora_test::UniqueTempPath(L"wnd_cap_share_test") + L".log";
  InitLog(log.c_str());
  CountedPasses passes(&source_);
  CountingSink& sink = passes.sink;
  for (const Breakage& breakage : kBreakages) {
    SCOPED_TRACE(breakage.what);
    Resize(320, 180);
    sink.frames = 0;
    passes.Run();
    ASSERT_EQ(sink.frames, 1);

    capture_testseam::FailFromNowOn(breakage.gdi);
    g_refuse_blocks = breakage.no_blocks;
    Resize(400, 300);
    passes.Run(3);
    EXPECT_EQ(sink.frames, 1);
    EXPECT_FALSE(source_.CurrentOutput());

    // The window is unchanged since: the next pass tries again on its own.
    capture_testseam::FailFromNowOn(Failure::kNone);
    g_refuse_blocks = false;
    passes.Run();
    EXPECT_EQ(sink.frames, 2);
    EXPECT_EQ(source_.SourceWidth(), 400);
    EXPECT_EQ(source_.SourceHeight(), 300);
    ASSERT_TRUE(source_.CurrentOutput());
    EXPECT_EQ(PixelAt(source_.CurrentOutput(), 320, 160, 90), 0x204080u);
  }
  GetLogger().Shutdown();
  EXPECT_EQ(LinesHolding(log, "Window capture: no bitmap"), 4);
  DeleteFileW(log.c_str());
}

}  // namespace
