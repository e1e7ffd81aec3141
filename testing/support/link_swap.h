// Swapping a name for a link at the moment the code under test reaches a
// race point with it, as another account could between a check and the work
// that follows. Header only: the foundation's race hook is linked by the
// program under test.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "links.h"
#include "race_hook.h"
#include "text_convert.h"

namespace lumora_test {

inline const char* RacePointName(RacePoint point) {
  switch (point) {
    case RacePoint::kDeleteListed:
      return "kDeleteListed";
    case RacePoint::kFolderMade:
      return "kFolderMade";
    case RacePoint::kFileWritten:
      return "kFileWritten";
    case RacePoint::kArchiveWritten:
      return "kArchiveWritten";
    case RacePoint::kArchiveUnpacked:
      return "kArchiveUnpacked";
  }
  return "?";
}

// While it lives, the first time `point` is reached with `name`, the name is
// moved aside (to `name` + ".moved") and a link to `target` planted in its
// place. One at a time.
class ScopedLinkSwap {
 public:
  ScopedLinkSwap(RacePoint point, const std::wstring& name, const std::wstring& target,
                 bool folder)
      : point_(point), name_(name), target_(target), folder_(folder) {
    Active() = this;
    SetRaceHookForTesting(&ScopedLinkSwap::Hook);
  }
  ScopedLinkSwap(const ScopedLinkSwap&) = delete;
  ScopedLinkSwap& operator=(const ScopedLinkSwap&) = delete;
  ~ScopedLinkSwap() {
    SetRaceHookForTesting(nullptr);
    Active() = nullptr;
  }

  // Success once the point came with the name and the name was moved
  // aside; otherwise a failure naming the point: code that no longer reaches
  // it is a fault, not a reason to skip.
  ::testing::AssertionResult Reached() const {
    if (!tried_) {
      return ::testing::AssertionFailure() << "race point " << RacePointName(point_)
                                           << " never reached with " << Utf8(name_);
    }
    if (move_error_ != 0) {
      return ::testing::AssertionFailure()
             << "race point " << RacePointName(point_) << " reached, but " << Utf8(name_)
             << " could not be moved aside (error " << move_error_ << ")";
    }
    return ::testing::AssertionSuccess();
  }
  // Whether the link was planted: once Reached(), false only where this
  // system cannot make links.
  bool planted() const { return planted_; }

 private:
  static ScopedLinkSwap*& Active() {
    static ScopedLinkSwap* active = nullptr;
    return active;
  }

  static void Hook(RacePoint point, const std::wstring& path) {
    ScopedLinkSwap* swap = Active();
    if (!swap || swap->tried_ || point != swap->point_ || path != swap->name_) return;
    swap->tried_ = true;
    if (!MoveFileExW(path.c_str(), (path + L".moved").c_str(), 0)) {
      swap->move_error_ = GetLastError();
      return;
    }
    swap->planted_ = swap->folder_ ? PlantFolderLink(path, swap->target_)
                                   : PlantFileLink(path, swap->target_);
  }

  RacePoint point_;
  std::wstring name_;
  std::wstring target_;
  bool folder_;
  bool tried_ = false;
  DWORD move_error_ = 0;
  bool planted_ = false;
};

}  // namespace lumora_test
