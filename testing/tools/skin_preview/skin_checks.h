// Table-driven checks of a skin layout: the named controls a window's code
// relies on, the page changes that code makes, and a sound layout of every
// page (texts that fit, controls inside their parents, no clickable control
// over another).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview_window.h"

namespace skin_preview {

// One named control of a window's contract. Texts: own text, exact ("" for
// none); `inner` names a text an unnamed part of the control must show.
struct ControlSpec {
  const wchar_t* name;
  const wchar_t* kind;     // GetClass() in both layouts, or in the Chinese one
  const wchar_t* kind_en;  // GetClass() in the English layout when it differs
  const wchar_t* inside;   // a named control that must hold it (null: none)
  bool visible;            // own flag at load
  bool enabled;
  const wchar_t* text_zh;
  const wchar_t* text_en;
  const wchar_t* inner_zh = nullptr;
  const wchar_t* inner_en = nullptr;
  int selected = -1;  // options: 0 or 1
  int value = -1;     // progress bars
};

enum class Op { Show, Hide, Enable, Disable, Select, Text, Value, BkImage, Grow };

// One change a window's code makes; `text_en` (when set) replaces `text_zh`
// in the English layout.
struct Step {
  Op op;
  const wchar_t* name;
  const wchar_t* text_zh = nullptr;
  const wchar_t* text_en = nullptr;
  int number = 0;
};

struct Page {
  const char* id;
  std::vector<Step> steps;
};

// Expects each control of the table in the built layout.
void ExpectContract(PreviewWindow& window, const std::vector<ControlSpec>& table, bool english);
// Applies the steps of a page to a freshly built layout.
void ApplyPage(PreviewWindow& window, const Page& page, bool english);
// Expects the shown controls to be laid out soundly.
void ExpectSoundLayout(PreviewWindow& window, const std::string& where);
// Expects every image a control of the tree names to decode.
void ExpectImagesDecode(PreviewWindow& window);
// For each page: a fresh tree of the layout, the page's steps, a sound layout
// and a screenshot "PREFIX_zh|en_PAGE.png" in the "skin_screenshots" folder.
void CheckPages(PreviewWindow& window, const wchar_t* layout, const std::vector<Page>& pages,
                bool english, const std::string& prefix);
// The steps of several pages after one another.
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts);

std::string Narrow(const std::wstring& text);

// Expects the window the skin describes: 480 x 360 at least and at load, a
// caption band "0,0,0,51" and a transparent background.
void ExpectWindowFrame(PreviewWindow& window);

// A window over one layout of an embedded skin archive; the parameter says
// whether the layout is the English one.
class LayoutTest : public ::testing::TestWithParam<bool> {
 protected:
  void Open(const wchar_t* archive_type, int archive_id) {
    ASSERT_TRUE(UseSkinArchive(archive_type, archive_id));
    ASSERT_TRUE(window.Open(layout()));
  }
  bool english() const { return GetParam(); }
  const wchar_t* layout() const { return english() ? L"Skin-en.xml" : L"Skin.xml"; }

  PreviewWindow window;
};

inline std::string LanguageName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "English" : "Chinese";
}

}  // namespace skin_preview
