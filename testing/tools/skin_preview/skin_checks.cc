#include "skin_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_attributes.h"
#include "ui_resources.h"

namespace skin_preview {
namespace {

using DuiLib::CControlUI;

void Walk(CControlUI* node, bool shown_only, const std::function<void(CControlUI*)>& visit) {
  if (!node || (shown_only && !node->IsVisible())) return;
  visit(node);
  for (int i = 0; i < node->ChildCount(); ++i) Walk(node->ChildAt(i), shown_only, visit);
}

bool ShowsText(CControlUI* node, const std::wstring& text) {
  bool found = false;
  Walk(node, false, [&](CControlUI* c) { found = found || c->GetText().str() == text; });
  return found;
}

bool IsInside(CControlUI* control, CControlUI* holder) {
  for (CControlUI* p = control ? control->GetParent() : nullptr; p; p = p->GetParent()) {
    if (p == holder) return true;
  }
  return false;
}

std::string Describe(CControlUI* c) {
  if (!c->GetName().IsEmpty()) return Narrow(c->GetName().str());
  return "(" + Narrow(c->GetText().str()) + ")";
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The size the control's text needs in its font and style, within its width.
SIZE TextNeeds(HDC dc, DuiLib::CLabelUI* label, HFONT font, long width) {
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT calc{0, 0, width, 0};
  UINT style = label->GetTextStyle() & ~(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT);
  std::wstring text = label->GetText().str();
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc,
              style | DT_CALCRECT | DT_NOPREFIX);
  ::SelectObject(dc, old);
  return SIZE{calc.right - calc.left, calc.bottom - calc.top};
}

bool IsClickable(CControlUI* c) {
  return c->GetInterface(L"Button") || c->GetInterface(L"Edit") || c->GetInterface(L"RichEdit");
}

std::vector<std::wstring> ImagesOf(CControlUI* c) {
  std::vector<std::wstring> refs{c->GetBkImage()};
  if (auto* b = static_cast<DuiLib::CButtonUI*>(c->GetInterface(L"Button"))) {
    refs.insert(refs.end(), {b->GetNormalImage(), b->GetHotImage(), b->GetPushedImage(),
                             b->GetDisabledImage()});
  }
  if (auto* o = static_cast<DuiLib::COptionUI*>(c->GetInterface(L"Option"))) {
    refs.push_back(o->GetSelectedImage());
  }
  if (auto* p = static_cast<DuiLib::CProgressUI*>(c->GetInterface(L"Progress"))) {
    refs.push_back(p->GetForeImage());
  }
  return refs;
}

}  // namespace

std::string Narrow(const std::wstring& text) { return DuiLib::WideToUtf8(text); }

void ExpectWindowFrame(PreviewWindow& window) {
  RECT rc;
  ::GetWindowRect(window.GetHWND(), &rc);
  EXPECT_EQ(rc.right - rc.left, 480);
  EXPECT_EQ(rc.bottom - rc.top, 360);
  EXPECT_EQ(window.pm().GetMinInfo().cx, 480);
  EXPECT_EQ(window.pm().GetMinInfo().cy, 360);
  const RECT& caption = window.pm().GetCaptionRect();
  EXPECT_EQ(caption.left + caption.top + caption.right, 0);
  EXPECT_EQ(caption.bottom, 51);
  EXPECT_TRUE(window.pm().IsBackgroundTransparent());
}

void ExpectContract(PreviewWindow& window, const std::vector<ControlSpec>& table, bool english) {
  for (const ControlSpec& row : table) {
    SCOPED_TRACE(Narrow(row.name));
    CControlUI* c = window.Find(row.name);
    if (!row.kind) {
      EXPECT_EQ(c, nullptr) << "not part of the shipped layouts";
      continue;
    }
    ASSERT_NE(c, nullptr);
    const wchar_t* kind = english && row.kind_en ? row.kind_en : row.kind;
    EXPECT_STREQ(c->GetClass(), kind);
    EXPECT_EQ(c->IsVisible(), row.visible);
    EXPECT_EQ(c->IsEnabled(), row.enabled);
    EXPECT_EQ(Narrow(c->GetText().str()), Narrow(english ? row.text_en : row.text_zh));
    if (const wchar_t* inner = english ? row.inner_en : row.inner_zh) {
      EXPECT_TRUE(ShowsText(c, inner)) << "missing text " << Narrow(inner);
    }
    if (row.inside) {
      EXPECT_TRUE(IsInside(c, window.Find(row.inside))) << "not inside " << Narrow(row.inside);
    }
    if (row.selected >= 0) {
      EXPECT_EQ(c->GetSelectedState(), row.selected);
    }
    if (row.value >= 0) {
      int value = -1;
      EXPECT_TRUE(c->GetValueState(&value));
      EXPECT_EQ(value, row.value);
    }
  }
}

void ApplyPage(PreviewWindow& window, const Page& page, bool english) {
  for (const Step& step : page.steps) {
    if (step.op == Op::Grow) {
      window.ResizeBy(step.number);
      continue;
    }
    CControlUI* c = window.Find(step.name);
    if (!c) {
      ADD_FAILURE() << page.id << ": no control " << Narrow(step.name);
      continue;
    }
    const wchar_t* text = english && step.text_en ? step.text_en : step.text_zh;
    switch (step.op) {
      case Op::Show: c->SetVisible(true); break;
      case Op::Hide: c->SetVisible(false); break;
      case Op::Enable: c->SetEnabled(true); break;
      case Op::Disable: c->SetEnabled(false); break;
      case Op::Select:
        static_cast<DuiLib::COptionUI*>(c->GetInterface(L"Option"))->Selected(true, false);
        break;
      case Op::Text: c->SetText(text); break;
      case Op::Value:
        static_cast<DuiLib::CProgressUI*>(c->GetInterface(L"Progress"))->SetValue(step.number);
        break;
      case Op::BkImage: c->SetBkImage(text); break;
      case Op::Grow: break;
    }
  }
  window.pm().UpdateLayout();
}

void ExpectSoundLayout(PreviewWindow& window, const std::string& where) {
  SCOPED_TRACE(where);
  window.pm().UpdateLayout();
  RECT client;
  ::GetClientRect(window.GetHWND(), &client);
  HDC dc = ::GetDC(window.GetHWND());
  std::vector<CControlUI*> clickable;
  Walk(window.pm().GetRoot(), true, [&](CControlUI* c) {
    const RECT& rc = c->GetPos();
    CControlUI* parent = c->GetParent();
    EXPECT_TRUE(Contains(parent ? parent->GetPos() : client, rc))
        << Describe(c) << " sticks out of " << (parent ? Describe(parent) : "the window");
    if (IsClickable(c)) {
      for (CControlUI* other : clickable) {
        RECT both;
        EXPECT_FALSE(::IntersectRect(&both, &rc, &other->GetPos()))
            << Describe(c) << " lies over " << Describe(other);
      }
      clickable.push_back(c);
    }
    auto* label = static_cast<DuiLib::CLabelUI*>(c->GetInterface(L"Label"));
    if (!label || c->GetInterface(L"Edit") || c->GetText().IsEmpty()) return;
    RECT pad = label->GetTextPadding();
    long width = rc.right - rc.left - pad.left - pad.right;
    long height = rc.bottom - rc.top - pad.top - pad.bottom;
    SIZE needs = TextNeeds(dc, label, window.pm().GetFont(c->GetFont()), width);
    EXPECT_LE(needs.cx, width) << Describe(c) << " is too narrow for its text";
    EXPECT_LE(needs.cy, height) << Describe(c) << " is too low for its text";
  });
  ::ReleaseDC(window.GetHWND(), dc);
}

void ExpectImagesDecode(PreviewWindow& window) {
  Walk(window.pm().GetRoot(), false, [](CControlUI* c) {
    for (const std::wstring& ref : ImagesOf(c)) {
      if (ref.empty()) continue;
      EXPECT_NE(DuiLib::resources::GetImage(DuiLib::ParseImageSpec(ref).file), nullptr)
          << Describe(c) << ": " << Narrow(ref);
    }
  });
}

void CheckPages(PreviewWindow& window, const wchar_t* layout, const std::vector<Page>& pages,
                bool english, const std::string& prefix) {
  std::wstring folder = OutputFolder(L"skin_screenshots");
  for (const Page& page : pages) {
    std::string id = prefix + (english ? "_en_" : "_zh_") + page.id;
    ASSERT_TRUE(window.Rebuild(layout)) << id;
    ApplyPage(window, page, english);
    ExpectSoundLayout(window, id);
    std::wstring path = folder + DuiLib::Utf8ToWide((id + ".png").c_str());
    EXPECT_TRUE(window.SaveScreenshot(path)) << id;
  }
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace skin_preview
