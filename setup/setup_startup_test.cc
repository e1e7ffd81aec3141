#include "setup_startup.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupStartup, RoadFollowsRightsAndSwitch) {
  struct Case {
    bool admin, uac, silent;
    SetupRoad road;
  } cases[] = {
      // No administrator and UAC off: no elevation can happen.
      {false, false, false, SetupRoad::kRefuse},
      {false, false, true, SetupRoad::kRefuse},
      {false, true, false, SetupRoad::kWindow},
      {false, true, true, SetupRoad::kSilent},
      {true, false, false, SetupRoad::kWindow},
      {true, false, true, SetupRoad::kSilent},
      {true, true, false, SetupRoad::kWindow},
      {true, true, true, SetupRoad::kSilent},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSetupRoad(c.admin, c.uac, c.silent), c.road)
        << c.admin << c.uac << c.silent;
  }
}

TEST(SetupStartup, SilentSwitchIsACaseSensitiveSearchOfTheArguments) {
  struct Case {
    const wchar_t* arguments;
    bool silent;
  } cases[] = {
      {L"/Silentinstall", true},
      {L"-x /Silentinstall", true},
      {L"/Silentinstallnow", true},
      {L"\"/Silentinstall\"", true},
      {L"/silentinstall", false},
      {L"/SILENTINSTALL", false},
      {L"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasSilentSwitch(c.arguments), c.silent) << (c.arguments ? "text" : "null");
  }
}

}  // namespace
