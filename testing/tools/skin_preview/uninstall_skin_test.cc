// The uninstaller's skin archive ("KVSkinZip") as this program embeds
// it: the controls the uninstaller window drives, and its three pages, in
// both languages.
#include <gtest/gtest.h>

#include "preview_window.h"
#include "resource_ids.h"
#include "skin_checks.h"

namespace skin_preview {
namespace {

const std::vector<ControlSpec>& UninstallContract() {
  static const std::vector<ControlSpec> table = {
      // name, kind, English kind, inside, visible, enabled, text zh, text en, inner zh, inner en
      {L"BtnUIClose", L"ButtonUI", nullptr, L"VerticalLayoutUIRoot", true, true, L"", L""},
      // Known to the code, left out of the shipped layouts.
      {L"BtnUIUninstall", nullptr, nullptr, nullptr, false, false, nullptr, nullptr},
      {L"BtnUICancelone", nullptr, nullptr, nullptr, false, false, nullptr, nullptr},
      {L"BtnUIGoOn", L"ButtonUI", nullptr, L"HLayButtonsArea", true, true, L"继续", L"Continue"},
      {L"BtnUICancelfour", L"ButtonUI", nullptr, L"HLayButtonsArea", true, true, L"取消",
       L"Cancel"},
      {L"HLayUninstallStart", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", true, true,
       L"", L""},
      {L"VLayUninstallingPanel", L"VerticalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false,
       true, L"", L"", L"再见了~", L"Goodbye~"},
      {L"VLayUninstallingPanel", L"VerticalLayoutUI", nullptr, nullptr, false, true, L"", L"",
       L"我会努力变得更好", L"I will try to be better."},
      {L"VLayUninstallingPanel", L"VerticalLayoutUI", nullptr, nullptr, false, true, L"", L"",
       L"等你回来！", L"Waiting for see you again!"},
      {L"VLayUninstallingPanel", L"VerticalLayoutUI", nullptr, nullptr, false, true, L"", L"",
       L"卸载中", L"Uninstalling..."},
      {L"HLayUninstallSucc", L"VerticalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false, true,
       L"", L"", L"卸载成功", L"Uninstallation succeeded!"},
      {L"HLayButtonsArea", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", true, true,
       L"", L""},
      {L"ProgressUIUnInstall", L"ProgressUI", nullptr, L"VLayUninstallingPanel", true, true, L"",
       L"", nullptr, nullptr, -1, 0},
      {L"TextUnloadInfo", L"TextUI", nullptr, L"HLayUninstallStart", true, true,
       L"相伴这么久，真的要说再见了吗?", L"Do you really want to uninstall?"},
      {L"TextProgameRunning", L"TextUI", nullptr, L"HLayUninstallStart", false, true, L"", L""},
      {L"LabelProgramName", L"LabelUI", nullptr, L"VerticalLayoutUIRoot", true, true, L"", L""},
      {L"LabelProgress", L"LabelUI", nullptr, L"VLayUninstallingPanel", true, true, L"0%", L"0%"},
      {L"VerticalLayoutUIRoot", L"ContainerUI", nullptr, nullptr, true, true, L"", L""},
  };
  return table;
}

std::vector<Page> UninstallPages() {
  const std::vector<Step> created = {
      {Op::Text, L"LabelProgramName", L"LumoraClass卸载程序", L"Lumora Uninstallation"},
      {Op::Text, L"TextProgameRunning",
       L"检测到LumoraClass正在运行，点击[继续]将退出并卸载，点击[取消]将退出卸载！",
       L"Lumora is running, click [Continue] to exit the main program for uninstallation, and "
       L"click [cancel]to exit uninstallation！"},
  };
  const std::vector<Step> uninstalling = {
      {Op::Hide, L"HLayButtonsArea"}, {Op::Hide, L"HLayUninstallStart"},
      {Op::Show, L"VLayUninstallingPanel"}, {Op::Disable, L"BtnUIClose"},
      Step{Op::Value, L"ProgressUIUnInstall", nullptr, nullptr, 64},
      {Op::Text, L"LabelProgress", L"64%"},
  };
  return {
      {"start", Join({created, {{Op::Show, L"HLayUninstallStart"},
                                {Op::Show, L"TextUnloadInfo"},
                                {Op::Hide, L"TextProgameRunning"}}})},
      {"running", Join({created, {{Op::Hide, L"TextUnloadInfo"},
                                  {Op::Show, L"TextProgameRunning"}}})},
      {"progress", Join({created, uninstalling})},
      {"success", Join({created, uninstalling,
                        {{Op::Enable, L"BtnUIClose"}, {Op::Hide, L"HLayUninstallStart"},
                         {Op::Hide, L"VLayUninstallingPanel"},
                         {Op::Show, L"HLayUninstallSucc"}}})},
  };
}

class UninstallSkinTest : public LayoutTest {
 protected:
  void SetUp() override { Open(L"KVSkinZip", IDR_UNINSTALL_SKIN_ZIP); }
};

TEST_P(UninstallSkinTest, HoldsEveryControlOfTheWindowContract) {
  ExpectContract(window, UninstallContract(), english());
  ExpectWindowFrame(window);
  ExpectImagesDecode(window);
}

TEST_P(UninstallSkinTest, EveryPageLaysOutSoundly) {
  CheckPages(window, layout(), UninstallPages(), english(), "uninstall");
}

INSTANTIATE_TEST_SUITE_P(Languages, UninstallSkinTest, ::testing::Bool(), LanguageName);

}  // namespace
}  // namespace skin_preview
