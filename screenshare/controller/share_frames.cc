// The I420 frame buffer, the frames pushed to the engine and the frames the
// engine's observer hands over.
#include "aligned_buffer.h"
#include "convert.h"
#include "src_share_process.h"
#include "yuv_layout.h"

void CSrcShareProcess::FreeFrameBuffer() {
  NSGRA::AlignedFree(frame_buffer_);
  frame_buffer_ = nullptr;
  for (int i = 0; i < 3; ++i) {
    planes_[i] = nullptr;
    strides_[i] = 0;
  }
}

void CSrcShareProcess::AllocFrameBuffer() {
  const int size = NSGRA::GetYuvLayout(nullptr, planes_, strides_, target_width_, target_height_,
                                       NSGRA::kYuvI420, 1);
  if (size <= 0) {
    FreeFrameBuffer();  // a 0 x 0 target drops every frame
    return;
  }
  frame_buffer_ = NSGRA::AlignedAlloc(frame_buffer_, size);
  if (!frame_buffer_) {
    FreeFrameBuffer();
    return;
  }
  NSGRA::GetYuvLayout(frame_buffer_, planes_, strides_, target_width_, target_height_,
                      NSGRA::kYuvI420, 1);
}

void CSrcShareProcess::SetTargetSize(int width, int height) {
  if (width != target_width_ || height != target_height_) {
    target_width_ = width;
    target_height_ = height;
    FreeFrameBuffer();
    AllocFrameBuffer();
  }
  if (worker_.current_source && width > 0 && height > 0) {
    worker_.current_source->SetTargetSize(width, height);
  }
}

bool CSrcShareProcess::OnFrame(const uint8_t* image, int width, int height) {
  // A command that passed its check before the teardown may enable the worker
  // again after it.
  if (tearing_down_) return false;
  if (width != target_width_ || height != target_height_ || !frame_buffer_) return false;
  NSGRA::BGRAToI420(image, width * 4, planes_[0], strides_[0], planes_[1], strides_[1],
                    planes_[2], strides_[2], width, height);
  frame_record_.buffer = frame_buffer_;
  frame_record_.stride = width;
  frame_record_.height = height;
  frame_record_.timestamp = static_cast<int64_t>(GetTickCount());
  adapter_.PushVideoFrame(&frame_record_);
  return true;
}

bool CSrcShareProcess::OnVideoFrame(int64_t, NS_MediaAdapter::AVVideoFrame* frame) {
  CAutoLock hold(&worker_.lock);
  const CapShare* source = worker_.current_source;
  if (tearing_down_ || !frame || !source || !source->CurrentOutput()) return true;
  const int width = source->TargetWidth();
  const int height = source->TargetHeight();
  if (width <= 0 || height <= 0) return true;
  // Only into a frame that holds the whole converted image.
  const int chroma_width = (width + 1) / 2;
  if (frame->width < width || frame->height < height || !frame->planes[0] ||
      !frame->planes[1] || !frame->planes[2] || frame->strides[0] < width ||
      frame->strides[1] < chroma_width || frame->strides[2] < chroma_width) {
    return true;
  }
  NSGRA::BGRAToI420(source->CurrentOutput(), width * 4, frame->planes[0], frame->strides[0],
                    frame->planes[1], frame->strides[1], frame->planes[2], frame->strides[2],
                    width, height);
  return true;
}
