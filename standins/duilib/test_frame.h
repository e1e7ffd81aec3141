// Test support: a captionless kit window over the test skin archive (the
// test program's resource "SkinZip"), recording the notifications.
#pragma once

#include <string>
#include <vector>

#include "UIlib.h"
#include "ui/skinned_window.h"

namespace duilib_test {

class TestFrame : public lumora::SkinnedWindow,
                  public DuiLib::INotifyUI,
                  public DuiLib::IDialogBuilderCallback {
 public:
  // Creates, centres and shows the window; false when any step fails.
  bool Open(const wchar_t* skin = L"Skin.xml");
  void Destroy();

  DuiLib::CPaintManagerUI& pm() { return pm_; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return pm_.FindControl(name); }
  // Centre of a control in client coordinates.
  POINT Center(const wchar_t* name);
  // A left click by window messages at a client point.
  void ClickAt(POINT pt);

  // "type:name" of each notification, in order.
  std::vector<std::wstring> events;
  // Selected state of the sender when a notification arrived (-1: no option).
  std::vector<int> selected_at_event;
  int final_messages = 0;

  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"DuiLibTestFrame"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND) override { ++final_messages; }

 private:
  DuiLib::CPaintManagerUI pm_;
  std::wstring skin_;
};

// Runs the thread's messages for a while.
void Pump(DWORD ms = 50);
// Loads the skin archive resource of this program into the kit.
bool LoadTestSkinZip();

}  // namespace duilib_test
