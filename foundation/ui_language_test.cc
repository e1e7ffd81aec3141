// The UI language comes from LC_ALL under Wine; each run below sets one.
// test-env: LC_ALL=zh_CN.UTF-8
// test-env: LC_ALL=zh_TW.UTF-8
// test-env: LC_ALL=zh_HK.UTF-8
// test-env: LC_ALL=zh_SG.UTF-8
// test-env: LC_ALL=ja_JP.UTF-8
// test-env: LC_ALL=ko_KR.UTF-8
// test-env: LC_ALL=C
#include "ui_language.h"

#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

TEST(IsEnglishUi, FalseOnlyForChineseLanguages) {
  const char* locale = getenv("LC_ALL");
  if (!locale || !*locale) GTEST_SKIP() << "run without LC_ALL";
  const bool chinese = strncmp(locale, "zh_", 3) == 0;
  EXPECT_EQ(IsEnglishUi(), !chinese) << locale;
}
