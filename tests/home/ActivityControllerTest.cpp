/*
 * Checks how a care amount given with an activity id finds its bar through the static
 * ActivityController::UpdateActivityProgress. The fixture starts a loaded home with one row of
 * buttons, and AddButtonsRow adds a second row to create repeated ids or to stand in for a rebuilt
 * home. Results are read from StoredLevel, the banked level, not from the drawn fill.
 */
#include "home/HomeFixture.h"

#include "platform/engine/BuildScope.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class ActivityParent : public HomeFixture {
 protected:
  void SetUp() override {
    Build();
    Load();
  }

  // A second row of buttons under a parent of its own.
  ActivityProgressController& AddButtonsRow(const std::string& name, ObjectTypeID first, ObjectTypeID second) {
    platform::Scene& scene = engine.scenes().GetActiveScene();
    platform::BuildScope scope(engine);
    platform::GameObject& parent = scene.CreateGameObject(name);
    parent.AddComponent<ActivityController>();
    auto& bar = scene.CreateGameObject(name + "A", &parent.transform()).AddComponent<ActivityProgressController>();
    // The kinds are set while the build scope is open; it closes on return, when both buttons are
    // complete.
    bar.activityID = first;
    scene.CreateGameObject(name + "B", &parent.transform()).AddComponent<ActivityProgressController>().activityID = second;
    return bar;
  }
};

TEST_F(ActivityParent, CareByIdReachesThatActivitysBar) {
  ActivityController::UpdateActivityProgress("Toilet", 0.3f);
  EXPECT_NEAR(Bar("Toilet").StoredLevel(), 0.3f, 1e-3);
  EXPECT_NEAR(Bar("Bath").StoredLevel(), 0.0f, 1e-6);
}

TEST_F(ActivityParent, AnUnknownIdIsReportedAndMovesNoBar) {
  testsupport::LogCapture log;
  ActivityController::UpdateActivityProgress("Fishing", 0.3f);
  EXPECT_TRUE(log.Contains("no activity bar for \"Fishing\""));
  for (const std::string& id : kActivityIds) EXPECT_NEAR(Bar(id).StoredLevel(), 0.0f, 1e-6) << id;
}

TEST_F(ActivityParent, TheFirstButtonFoundKeepsARepeatedId) {
  // The home's own Sleep button was there first, so the later one with the same id must stay at
  // zero.
  auto& rival = AddButtonsRow("Rivals", ObjectTypeID::Sleep, ObjectTypeID::Bath);
  Step();
  ActivityController::UpdateActivityProgress("Sleep", 0.4f);
  EXPECT_NEAR(Bar("Sleep").StoredLevel(), 0.4f, 1e-3);
  EXPECT_FLOAT_EQ(rival.StoredLevel(), 0.0f);
}

TEST_F(ActivityParent, AHomeBuiltAgainFindsItsNewButtons) {
  platform::Object::Destroy(activities->gameObject());
  // The destroyed row gets a frame to go before the new one is built; a lookup still holding the
  // old Sleep button would leave the fresh bar at zero.
  Step();
  auto& fresh = AddButtonsRow("NewButtons", ObjectTypeID::Sleep, ObjectTypeID::Bath);
  Step();
  ActivityController::UpdateActivityProgress("Sleep", 0.4f);
  EXPECT_GT(fresh.StoredLevel(), 0.0f) << "the buttons of the closed home must not hide the new ones";
}

}  // namespace
