// A captionless kit window over one layout of a skin archive embedded in
// this program, as the installer's and the uninstaller's windows build it,
// that paints itself into PNG files.
#pragma once

#include <string>
#include <vector>

#include "UIlib.h"
#include "ui/skinned_window.h"

namespace skin_preview {

// Makes resource (type, id) of this program the kit's skin archive.
bool UseSkinArchive(const wchar_t* type, int id);
// Raw bytes of resource (type, id) of this program; empty when missing.
std::string ResourceBytes(const wchar_t* type, int id);
// A folder beside this program (created when missing), ending with '\'.
std::wstring OutputFolder(const wchar_t* name);

class PreviewWindow : public lumora::SkinnedWindow,
                      public DuiLib::INotifyUI,
                      public DuiLib::IDialogBuilderCallback {
 public:
  ~PreviewWindow() override;
  // Creates the window (hidden) and builds the layout.
  bool Open(const wchar_t* layout);
  // Replaces the control tree by a fresh one of the layout (the skin sets
  // the window size again).
  bool Rebuild(const wchar_t* layout);
  void Destroy();

  DuiLib::CPaintManagerUI& pm() { return pm_; }
  DuiLib::CControlUI* Find(const wchar_t* name) { return pm_.FindControl(name); }
  // Height change in place, as the window code does for the folder panel.
  void ResizeBy(int dy);
  // The window's pixels as the kit paints them: rows from the top,
  // 0x00RRGGBB each.
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> rgb;
  };
  Pixels Grab();
  // Grabs the window and saves it as a PNG file.
  bool SaveScreenshot(const std::wstring& path);

  void Notify(DuiLib::TNotifyUI&) override {}
  DuiLib::CControlUI* CreateControl(LPCTSTR) override { return nullptr; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"LumoraSkinPreview"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  DuiLib::CPaintManagerUI pm_;
};

}  // namespace skin_preview
