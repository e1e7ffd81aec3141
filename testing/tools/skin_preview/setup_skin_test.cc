// The installer's skin archive ("SkinZip") and licence texts ("License",
// "License_en") as this program embeds them: the controls the setup
// window drives, and each page the window shows, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "preview_window.h"
#include "resource_ids.h"
#include "skin_checks.h"
#include "ui_resources.h"

namespace skin_preview {
namespace {

const std::vector<ControlSpec>& SetupContract() {
  static const std::vector<ControlSpec> table = {
      // name, kind, English kind, inside, visible, enabled, text zh, text en, inner zh, inner en
      {L"BtnUIClose", L"ButtonUI", nullptr, L"HorizontalLayoutUICaption", true, true, L"", L""},
      {L"BtnProtocol", L"ButtonUI", nullptr, L"HorizontalLayoutUIBottom", true, true,
       L"《安装许可协议》", L"read and accepted"},
      {L"BtnUISelectPath", L"ButtonUI", nullptr, L"HorizontalLayoutUIChoosePath", true, true,
       L"", L""},
      {L"EditUIPath", L"EditUI", nullptr, L"HorizontalLayoutUIChoosePath", true, true, L"", L""},
      {L"VerticalLayoutUIRoot", L"ContainerUI", nullptr, nullptr, true, true, L"", L""},
      {L"HorizontalLayoutUICaption", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot",
       true, true, L"", L""},
      {L"HLayInstallInitUI", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", true, true,
       L"", L""},
      {L"HorizontalLayoutUIChoosePath", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot",
       false, true, L"", L""},
      {L"HorizontalLayoutUIBottom", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", true,
       true, L"", L""},
      {L"HorizontalLayoutUIProgress", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot",
       false, true, L"", L"", L"安装中", L"Installing..."},
      {L"HLayInstallSucc", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false, true,
       L"", L"", L"安装完成!", L"Installation succeeded!"},
      {L"HLayInstallFailed", L"VerticalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false, true,
       L"", L"", L"安装失败!", L"Installation error!"},
      {L"HorizontalLayoutProtocol", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false,
       true, L"", L"", L"安装许可", L"Installation Permit"},
      {L"HorizontalLayoutQENRunning", L"HorizontalLayoutUI", L"VerticalLayoutUI",
       L"HLayInstallInitUI", false, true, L"", L"",
       L"点击[继续]会退出主程序进行安装，点击[取消]退出安装",
       L"click [Continue] to exit the main program for installation, and click [Cancel] to exit "
       L"installation"},
      {L"HorizontalLayoutQENHigherVersion", L"HorizontalLayoutUI", L"VerticalLayoutUI",
       L"HLayInstallInitUI", false, true, L"", L"", L"点击[继续]将安装此版本，点击[取消]退出安装",
       L"Click [Continue] to install the current version, click [Cancel] to exit installation"},
      {L"HLQENInfoButtons", L"HorizontalLayoutUI", nullptr, L"VerticalLayoutUIRoot", false, true,
       L"", L""},
      {L"HLayWindowBG", L"VerticalLayoutUI", nullptr, L"VerticalLayoutUIRoot", true, true, L"",
       L""},
      {L"BtnQENInfoContinue", L"ButtonUI", nullptr, L"HLQENInfoButtons", true, true, L"继续",
       L"Continue"},
      {L"BtnQENInfoCancel", L"ButtonUI", nullptr, L"HLQENInfoButtons", true, true, L"取消",
       L"Cancel"},
      {L"BtnStartInstall", L"ButtonUI", nullptr, L"HLayInstallInitUI", true, false, L"开始安装",
       L"Install"},
      {L"BtnReadProtocolContinue", L"ButtonUI", nullptr, L"HorizontalLayoutProtocol", true, true,
       L"确定", L"Sure"},
      {L"BtnFailedRetry", L"ButtonUI", nullptr, L"HLayInstallFailed", true, true, L"重新安装",
       L"Retry"},
      {L"EditProtocol", L"RichEditUI", nullptr, L"HorizontalLayoutProtocol", true, false, L"",
       L""},
      {L"ProgressUIInstall", L"ProgressUI", nullptr, L"HorizontalLayoutUIProgress", true, true,
       L"", L"", nullptr, nullptr, -1, 0},
      {L"OptReadProtocol", L"OptionUI", nullptr, L"HorizontalLayoutUIBottom", true, true,
       L"我已阅读并接受", L"I have", nullptr, nullptr, 0},
      {L"OptCustomInstall", L"OptionUI", nullptr, L"HorizontalLayoutUIBottom", true, true,
       L" 自定义安装", L"Custom installation", nullptr, nullptr, 0},
      {L"LabelProgramName", L"LabelUI", nullptr, L"HorizontalLayoutUICaption", true, true, L"",
       L""},
      {L"LableQENRun1", L"LabelUI", nullptr, L"HorizontalLayoutQENRunning", true, true, L"", L""},
      {L"LableQENHigher1", L"LabelUI", nullptr, L"HorizontalLayoutQENHigherVersion", true, true,
       L"", L""},
      {L"LabelProgress", L"LabelUI", nullptr, L"HorizontalLayoutUIProgress", true, true, L"0%",
       L"0%"},
      {L"FailedInfo", L"TextUI", nullptr, L"HLayInstallFailed", true, true, L"", L""},
  };
  return table;
}

// The licence texts as the window reads them: the Chinese one as UTF-16
// characters (its byte-order mark included), the English one from UTF-8.
std::wstring LicenceText(bool english) {
  std::string bytes = ResourceBytes(english ? L"License_en" : L"License", english ? IDR_LICENSE_EN : IDR_LICENSE_ZH);
  if (!english) return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
  return DuiLib::Utf8ToWide(bytes.c_str());
}

// What the window's code does, step by step.
struct SetupSteps {
  explicit SetupSteps(const std::wstring& licence_text) : licence_text(licence_text) {}

  std::wstring licence_text;
  std::vector<Step> created = {
      {Op::Text, L"LabelProgramName", L"LumoraClass安装程序", L"Lumora Installation"},
      {Op::Text, L"LableQENRun1", L"检测到Lumora程序正在运行", L"Lumora program is already running"},
      {Op::Text, L"LableQENHigher1", L"已安装Lumora较高版本",
       L"Latest version of Lumora has been installed"},
      {Op::Text, L"EditUIPath", L"C:\\Program Files (x86)\\Lumora\\"},
      {Op::Disable, L"BtnStartInstall"},
  };
  std::vector<Step> accepted = {{Op::Select, L"OptReadProtocol"},
                                {Op::Enable, L"BtnStartInstall"}};
  std::vector<Step> custom = {{Op::Select, L"OptCustomInstall"}};
  std::vector<Step> open_folder_panel = {
      {Op::Select, L"OptCustomInstall"}, Step{Op::Grow, nullptr, nullptr, nullptr, 58},
      {Op::Show, L"HorizontalLayoutUIChoosePath"},
      {Op::BkImage, L"HLayWindowBG", L"bg_install_big.png"}};
  // The panel's flag is set: the licence button and the start button shrink.
  std::vector<Step> shrink = {Step{Op::Grow, nullptr, nullptr, nullptr, -58}};
  std::vector<Step> open_licence = {
      {Op::Hide, L"HLayInstallInitUI"}, {Op::Hide, L"HorizontalLayoutUIChoosePath"},
      {Op::Hide, L"HorizontalLayoutUIBottom"}, {Op::Show, L"HorizontalLayoutProtocol"},
      {Op::Text, L"EditProtocol", licence_text.c_str()}, {Op::Hide, L"BtnUIClose"},
      {Op::Show, L"EditProtocol"}};
  std::vector<Step> accept_licence = {
      {Op::Show, L"HLayInstallInitUI"}, {Op::Show, L"HorizontalLayoutUIBottom"},
      {Op::Hide, L"EditProtocol"}, {Op::Show, L"BtnUIClose"},
      {Op::Select, L"OptReadProtocol"}, {Op::Hide, L"HorizontalLayoutProtocol"},
      {Op::Enable, L"BtnStartInstall"}};
  std::vector<Step> start = {{Op::Hide, L"HorizontalLayoutProtocol"},
                             {Op::Show, L"HLayInstallInitUI"},
                             {Op::Hide, L"BtnStartInstall"},
                             {Op::Hide, L"HorizontalLayoutUIBottom"}};
  std::vector<Step> close_folder_panel = {{Op::Hide, L"HorizontalLayoutUIChoosePath"},
                                          Step{Op::Grow, nullptr, nullptr, nullptr, -58}};
  std::vector<Step> installing = {
      {Op::Show, L"HorizontalLayoutUIProgress"}, {Op::Disable, L"BtnUIClose"},
      Step{Op::Value, L"ProgressUIInstall", nullptr, nullptr, 45},
      {Op::Text, L"LabelProgress", L"45%"}};
  std::vector<Step> succeeded = {
      Step{Op::Value, L"ProgressUIInstall", nullptr, nullptr, 100},
      {Op::Text, L"LabelProgress", L"100%"}, {Op::Hide, L"HLayInstallInitUI"},
      {Op::Hide, L"HorizontalLayoutUIProgress"}, {Op::Show, L"HLayInstallSucc"},
      {Op::Enable, L"BtnUIClose"}};

  static std::vector<Step> Failed(const wchar_t* zh, const wchar_t* en) {
    return {{Op::Hide, L"HorizontalLayoutUIBottom"}, {Op::Text, L"FailedInfo", zh, en},
            {Op::Show, L"HLayInstallFailed"}, {Op::Hide, L"HLayInstallInitUI"},
            {Op::Hide, L"HorizontalLayoutUIProgress"}, {Op::Enable, L"BtnUIClose"}};
  }
  static std::vector<Step> Notice(const wchar_t* panel) {
    return {{Op::Hide, L"HorizontalLayoutUIBottom"}, {Op::Hide, L"BtnStartInstall"},
            {Op::Show, panel}, {Op::Show, L"HLQENInfoButtons"}};
  }
};

// The window's pages, each reached the way the window's code gets there.
std::vector<Page> SetupPages(const SetupSteps& s) {
  return {
      {"start", s.created},
      {"licence", Join({s.created, s.open_licence})},
      {"folder", Join({s.created, s.accepted, s.open_folder_panel})},
      {"progress", Join({s.created, s.accepted, s.start, s.installing})},
      {"success", Join({s.created, s.accepted, s.start, s.installing, s.succeeded})},
      {"failure", Join({s.created, s.accepted, s.start, s.installing,
                        SetupSteps::Failed(L"安装失败，请更换其他磁盘目录(如D:)安装!",
                                           L"The installation fails, please try to change the "
                                           L"installation path reinstall!")})},
      {"failure_os",
       Join({s.created, s.accepted, {{Op::Hide, L"HorizontalLayoutProtocol"}},
             SetupSteps::Failed(L"检测到操作系统版本过低，只有Windows7及以上版本才能安装!",
                                L"OS version is too low,program support Windows7 or above!"),
             {{Op::Hide, L"BtnFailedRetry"}}})},
      {"running", Join({s.created, SetupSteps::Notice(L"HorizontalLayoutQENRunning")})},
      {"newer", Join({s.created, SetupSteps::Notice(L"HorizontalLayoutQENHigherVersion")})},
  };
}

class SetupSkinTest : public LayoutTest {
 protected:
  void SetUp() override { Open(L"SkinZip", IDR_SETUP_SKIN_ZIP); }
};

TEST_P(SetupSkinTest, HoldsEveryControlOfTheWindowContract) {
  ExpectContract(window, SetupContract(), english());

  ExpectWindowFrame(window);
  EXPECT_EQ(window.Find(L"HorizontalLayoutUICaption")->GetFixedHeight(), 40);
  EXPECT_STREQ(window.Find(L"HLayWindowBG")->GetBkImage(), L"bg_install.png");
  EXPECT_EQ(Narrow(window.Find(L"EditUIPath")->GetToolTip().str()),
            english() ? "Please choose the installation location" : "请选择安装位置");
  auto* licence = static_cast<DuiLib::CRichEditUI*>(window.Find(L"EditProtocol"));
  EXPECT_TRUE(licence->IsMultiLine());
  EXPECT_TRUE(licence->HasVScrollBar());
  EXPECT_TRUE(licence->IsReadOnly());

  ExpectImagesDecode(window);
  EXPECT_NE(DuiLib::resources::GetImage(L"bg_install_big.png"), nullptr);
}

TEST_P(SetupSkinTest, EveryPageLaysOutSoundly) {
  SetupSteps steps(LicenceText(english()));
  CheckPages(window, layout(), SetupPages(steps), english(), "setup");

  // The folder panel takes the 58 pixels the window grows by.
  ASSERT_TRUE(window.Rebuild(layout()));
  ApplyPage(window, {"folder", Join({steps.created, steps.open_folder_panel})}, english());
  RECT client;
  ::GetClientRect(window.GetHWND(), &client);
  EXPECT_EQ(client.bottom, 418);
  RECT panel = window.Find(L"HorizontalLayoutUIChoosePath")->GetPos();
  EXPECT_EQ(panel.bottom - panel.top, 58);
  EXPECT_EQ(window.Find(L"HorizontalLayoutUIBottom")->GetPos().bottom, 418);
}

// The window shrinks back when the folder panel closes for the licence page
// or for the start, but keeps the big page image: it must look the same as
// had the panel never been open.
TEST_P(SetupSkinTest, PagesLookTheSameAfterTheFolderPanelWasOpen) {
  SetupSteps s(LicenceText(english()));
  auto opened = Join({s.created, s.accepted, s.open_folder_panel});
  struct {
    const char* id;
    std::vector<Step> after_panel;
    std::vector<Step> plain;
  } cases[] = {
      {"start_after_folder", Join({opened, s.shrink, s.open_licence, s.accept_licence}),
       Join({s.created, s.accepted, s.custom})},
      {"progress_after_folder", Join({opened, s.start, s.close_folder_panel, s.installing}),
       Join({s.created, s.accepted, s.custom, s.start, s.installing})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(window.Rebuild(layout()));
    ApplyPage(window, {c.id, c.after_panel}, english());
    EXPECT_STREQ(window.Find(L"HLayWindowBG")->GetBkImage(), L"bg_install_big.png");
    PreviewWindow::Pixels after = window.Grab();
    ASSERT_TRUE(window.Rebuild(layout()));
    ApplyPage(window, {c.id, c.plain}, english());
    PreviewWindow::Pixels plain = window.Grab();
    ASSERT_EQ(after.height, 360);
    ASSERT_EQ(plain.height, 360);
    size_t differ = 0;
    for (size_t i = 0; i < after.rgb.size(); ++i) differ += after.rgb[i] != plain.rgb[i];
    EXPECT_EQ(differ, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SetupSkinTest, ::testing::Bool(), LanguageName);

TEST(SetupLicence, TextsAreEmbeddedInTheirEncodings) {
  std::string zh = ResourceBytes(L"License", IDR_LICENSE_ZH);
  ASSERT_GE(zh.size(), 4u);
  EXPECT_EQ(zh.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(zh.size() % 2, 0u);
  EXPECT_NE(LicenceText(false).find(L"最终用户许可协议"), std::wstring::npos);

  std::string en = ResourceBytes(L"License_en", IDR_LICENSE_EN);
  ASSERT_FALSE(en.empty());
  EXPECT_NE(en.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_GT(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, en.data(),
                                  static_cast<int>(en.size()), nullptr, 0),
            0);
  EXPECT_NE(LicenceText(true).find(L"Lumora End-User Licence Agreement"), std::wstring::npos);
}

}  // namespace
}  // namespace skin_preview
