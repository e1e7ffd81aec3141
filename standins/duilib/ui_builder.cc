#include "ui_builder.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "ui_button.h"
#include "ui_container.h"
#include "ui_edit.h"
#include "ui_label.h"
#include "ui_manager.h"
#include "ui_option.h"
#include "ui_progress.h"
#include "ui_resources.h"
#include "ui_richedit.h"

namespace DuiLib {
namespace {

bool AttrBool(tinyxml2::XMLElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v && ParseBool(Utf8ToWide(v));
}

void AddFontElement(tinyxml2::XMLElement* e, CPaintManagerUI* manager) {
  std::wstring face = Utf8ToWide(e->Attribute("name"));
  int size = e->IntAttribute("size", 12);
  bool bold = AttrBool(e, "bold");
  bool underline = AttrBool(e, "underline");
  bool italic = AttrBool(e, "italic");
  manager->AddFont(e->IntAttribute("id", -1), face.c_str(), size, bold, underline, italic);
  if (AttrBool(e, "default")) manager->SetDefaultFont(face.c_str(), size, bold, underline, italic);
}

}  // namespace

CControlUI* CreateStandardControl(const std::wstring& name) {
  if (name == L"Control") return new CControlUI;
  if (name == L"Container") return new CContainerUI;
  if (name == L"VerticalLayout") return new CVerticalLayoutUI;
  if (name == L"HorizontalLayout") return new CHorizontalLayoutUI;
  if (name == L"Label") return new CLabelUI;
  if (name == L"Text") return new CTextUI;
  if (name == L"Button") return new CButtonUI;
  if (name == L"Option") return new COptionUI;
  if (name == L"Edit") return new CEditUI;
  if (name == L"RichEdit") return new CRichEditUI;
  if (name == L"Progress") return new CProgressUI;
  return nullptr;
}

CControlUI* CDialogBuilder::Create(STRINGorID xml, STRINGorID type,
                                   IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
  callback_ = callback;
  error_.clear();
  if (!IS_INTRESOURCE(xml.m_lpstr)) {
    std::wstring name = xml.m_lpstr ? xml.m_lpstr : L"";
    if (!name.empty() && name[0] == L'<') {
      std::string text = WideToUtf8(name);
      return Parse(text.data(), text.size(), manager, parent);
    }
    std::vector<unsigned char> bytes;
    if (!resources::ReadFile(name, &bytes)) {
      error_ = L"skin file not found: " + name;
      return nullptr;
    }
    return Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), manager, parent);
  }
  HINSTANCE module = CPaintManagerUI::GetResourceDll();
  HRSRC found = ::FindResourceW(module, xml.m_lpstr, type.m_lpstr);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) {
    error_ = L"skin resource not found";
    return nullptr;
  }
  return Parse(static_cast<const char*>(data), ::SizeofResource(module, found), manager, parent);
}

CControlUI* CDialogBuilder::Parse(const char* text, size_t size, CPaintManagerUI* manager,
                                  CControlUI* parent) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    error_ = L"skin XML unreadable";
    return nullptr;
  }
  tinyxml2::XMLElement* window = doc.RootElement();
  if (std::strcmp(window->Name(), "Window") != 0) {
    error_ = L"skin root is not a Window";
    return nullptr;
  }
  if (manager) {
    for (auto* a = window->FirstAttribute(); a; a = a->Next()) {
      manager->SetWindowAttribute(Utf8ToWide(a->Name()).c_str(),
                                  Utf8ToWide(a->Value()).c_str());
    }
  }
  auto* container =
      parent ? static_cast<CContainerUI*>(parent->GetInterface(L"Container")) : nullptr;
  CControlUI* root = nullptr;
  for (auto* e = window->FirstChildElement(); e; e = e->NextSiblingElement()) {
    std::string name = e->Name();
    if (name == "Font") {
      if (manager) AddFontElement(e, manager);
      continue;
    }
    if (name == "Default" || name == "Image") continue;
    CControlUI* control = Build(e);
    if (!control) continue;
    if (container) {
      container->Add(control);
      if (!root) root = control;
    } else if (!root) {
      root = control;
    } else {
      delete control;  // one root only
    }
  }
  if (!root) error_ = L"skin has no control";
  return root;
}

CControlUI* CDialogBuilder::Build(tinyxml2::XMLElement* element) {
  std::wstring name = Utf8ToWide(element->Name());
  CControlUI* control = CreateStandardControl(name);
  if (!control && callback_) control = callback_->CreateControl(name.c_str());
  if (!control) return nullptr;
  for (auto* a = element->FirstAttribute(); a; a = a->Next()) {
    control->SetAttribute(Utf8ToWide(a->Name()).c_str(), Utf8ToWide(a->Value()).c_str());
  }
  if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) {
    for (auto* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (CControlUI* child = Build(e)) container->Add(child);
    }
  }
  return control;
}

}  // namespace DuiLib
