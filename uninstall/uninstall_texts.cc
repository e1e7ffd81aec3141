#include "uninstall_texts.h"

#include <stdio.h>

#include "ui_language.h"

namespace {

constexpr wchar_t kChineseProduct[] = L"LumoraClass";
constexpr wchar_t kEnglishProduct[] = L"Lumora";

std::wstring Format(const wchar_t* format, const wchar_t* product) {
  wchar_t buffer[512] = {};
  _snwprintf(buffer, 511, format, product);
  buffer[511] = L'\0';
  return buffer;
}

}  // namespace

MessageBoxText AlreadyRunningText() {
  if (IsEnglishUi()) return {L"The uninstall program is running!", L"Info"};
  return {L"卸载程序已经在运行!", L"提示"};
}

std::wstring ProgramNameText() {
  if (IsEnglishUi()) return Format(L"%s Uninstallation", kEnglishProduct);
  return Format(L"%s卸载程序", kChineseProduct);
}

std::wstring ClientRunningText() {
  if (IsEnglishUi()) {
    return Format(L"%s is running, click [Continue] to exit the main program for uninstallation, "
                  L"and click [cancel]to exit uninstallation！",
                  kEnglishProduct);
  }
  return Format(L"检测到%s正在运行，点击[继续]将退出并卸载，点击[取消]将退出卸载！", kChineseProduct);
}
