// A horizontal progress bar. Values outside the range are ignored.
#pragma once

#include <string>

#include "ui_label.h"

namespace DuiLib {

class CProgressUI : public CLabelUI {
 public:
  CProgressUI();
  LPCTSTR GetClass() const override;
  LPVOID GetInterface(LPCTSTR name) override;

  int GetMinValue() const { return min_; }
  void SetMinValue(int value);
  int GetMaxValue() const { return max_; }
  void SetMaxValue(int value);
  int GetValue() const { return value_; }
  void SetValue(int value);
  LPCTSTR GetForeImage() const { return fore_image_.c_str(); }
  void SetForeImage(LPCTSTR image) { SetLook(&fore_image_, image); }

  void SetAttribute(LPCTSTR name, LPCTSTR value) override;
  bool GetValueState(int* value) const override;

 protected:
  void PaintStatusImage(HDC dc) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  DWORD fore_color_ = 0;
  std::wstring fore_image_;
};

}  // namespace DuiLib
