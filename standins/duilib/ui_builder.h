// Builds a control tree from a skin XML file of the resource archive.
#pragma once

#include <string>

#include "ui_control.h"
#include "ui_string.h"

namespace tinyxml2 {
class XMLElement;
}

namespace DuiLib {

class CPaintManagerUI;

// Asked for element names the kit does not know; null skips the element.
class IDialogBuilderCallback {
 public:
  virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;

 protected:
  ~IDialogBuilderCallback() = default;
};

class CDialogBuilder {
 public:
  // xml: a file name in the skin archive, XML text starting with '<', or a
  // resource id of the given type in the resource module. The Window
  // element's attributes and fonts go to the manager. Returns the root
  // control (owned by the caller until attached), or null.
  CControlUI* Create(STRINGorID xml, STRINGorID type = static_cast<UINT>(0),
                     IDialogBuilderCallback* callback = nullptr,
                     CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);

  // Why the last Create returned null.
  const std::wstring& GetLastErrorMessage() const { return error_; }

 private:
  CControlUI* Parse(const char* text, size_t size, CPaintManagerUI* manager,
                    CControlUI* parent);
  CControlUI* Build(tinyxml2::XMLElement* element);

  IDialogBuilderCallback* callback_ = nullptr;
  std::wstring error_;
};

// A kit control by its element name ("Button", "VerticalLayout"...), or null.
CControlUI* CreateStandardControl(const std::wstring& name);

}  // namespace DuiLib
