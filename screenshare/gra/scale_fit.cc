#include "scale_fit.h"

#include <float.h>

namespace NSGRA {
namespace {

// The fit's double arithmetic must round to 53 bits whatever the thread's
// x87 precision is (1000 / (1000 / 480) has to come out below 480).
class DoublePrecision {
 public:
  DoublePrecision() : saved_(_controlfp(0, 0)) { _controlfp(_PC_53, _MCW_PC); }
  ~DoublePrecision() { _controlfp(saved_, _MCW_PC); }
  DoublePrecision(const DoublePrecision&) = delete;
  DoublePrecision& operator=(const DoublePrecision&) = delete;

 private:
  unsigned saved_;
};

// Keep-aspect target size before rounding: the full destination along the
// relatively wider side, the other side truncated from the double-precision
// ratio. Volatile values keep the divisions inside the precision guard.
void FitInDouble(int cropWidth, int cropHeight, int dstWidth, int dstHeight, int* tw, int* th) {
  DoublePrecision guard;
  volatile double cw = cropWidth, ch = cropHeight, dw = dstWidth, dh = dstHeight;
  volatile double rx = cw / dw;
  volatile double ry = ch / dh;
  *tw = dstWidth;
  *th = dstHeight;
  if (rx >= ry) {
    volatile double fitted = ch / rx;
    *th = static_cast<int>(fitted);
  } else {
    volatile double fitted = cw / ry;
    *tw = static_cast<int>(fitted);
  }
}

}  // namespace

bool FitCrop(int cropWidth, int cropHeight, int dstWidth, int dstHeight, int stretch,
             ScaleFit* fit) {
  int scaledWidth = dstWidth;
  int scaledHeight = dstHeight;
  if (!stretch) {
    int tw, th;
    FitInDouble(cropWidth, cropHeight, dstWidth, dstHeight, &tw, &th);
    tw &= ~1;
    th &= ~1;
    // A gap of at most 4 rows or columns is not left.
    scaledHeight = dstHeight - th > 4 ? th : dstHeight;
    const int w = dstWidth - tw > 4 ? tw : dstWidth;
    scaledWidth = w / 8 * 8 + 8;
    if (scaledWidth > dstWidth) scaledWidth = dstWidth / 8 * 8;
  }
  if (scaledWidth < 1 || scaledHeight < 1) return false;
  fit->scaledWidth = scaledWidth;
  fit->scaledHeight = scaledHeight;
  fit->imageX = (dstWidth - scaledWidth) / 2;
  fit->imageY = (dstHeight - scaledHeight) / 2;
  fit->xStep = (cropWidth * 65536 - 65536) / scaledWidth;
  fit->yStep = (cropHeight * 65536 - 65536) / scaledHeight;
  return true;
}

}  // namespace NSGRA
