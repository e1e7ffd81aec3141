// The test build's GDI calls of the window source (capture_gdi_testseam.cc):
// as the shipped ones, unless the test makes one of them fail.
#pragma once

namespace capture_testseam {

enum class Failure {
  kNone,
  kBitmap,    // the bitmap cannot be made, as when GDI is out of memory
  kMemoryDC,  // the memory context cannot be made, likewise
  kWindowDC,  // the window's device context cannot be had
};

// From now on, every call of that kind fails.
void FailFromNowOn(Failure failure);

}  // namespace capture_testseam
