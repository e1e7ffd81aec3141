#include "ui_language.h"

#include <windows.h>

bool IsEnglishUi() {
  switch (GetUserDefaultUILanguage()) {
    case 1028:  // zh-TW
    case 2052:  // zh-CN
    case 3076:  // zh-HK
    case 4100:  // zh-SG
      return false;
    default:
      return true;
  }
}
