/*
 * Checks that adding ShowARButton to a game object leaves that object active when the stored
 * IsARSupported value is exactly 1, and inactive for 0, for another number or for no value. Each
 * case sets up the preference first, adds the component, then reads the active flag at once,
 * without stepping the engine.
 */
#include "ar/ShowARButton.h"

#include "data/PrefStrings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ButtonCase {
  const char* name;
  std::optional<int> stored;  // what the start-up check stored as IsARSupported, if it ran
  bool shown;
};

class ShowARButtonTest : public ::testing::TestWithParam<ButtonCase> {
 protected:
  // Members are built before this body runs, so the reload happens with the scoped storage already
  // in place.
  ShowARButtonTest() { platform::Prefs::Reload(); }
  ~ShowARButtonTest() override { platform::Prefs::Reload(); }

  testsupport::ScopedStorage storage;
  platform::Engine engine;
};

TEST_P(ShowARButtonTest, ShowsOnlyWhereTheStartUpFoundAr) {
  // A case without a value leaves the key unset, which is not the same start as a stored 0.
  if (GetParam().stored) platform::Prefs::SetInt(PrefStrings::IsARSupported, *GetParam().stored);
  platform::GameObject& button = engine.scenes().GetActiveScene().CreateGameObject("ARButton");
  button.AddComponent<ShowARButton>();
  EXPECT_EQ(button.activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(ShowARButton, ShowARButtonTest,
                         ::testing::Values(ButtonCase{"never_checked", std::nullopt, false},
                                           ButtonCase{"unsupported", 0, false}, ButtonCase{"supported", 1, true},
                                           ButtonCase{"a_stray_value", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
