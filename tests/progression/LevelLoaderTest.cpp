/*
 * Runs the level catalog's loading from start to finish, with the web polled from the frame loop.
 * The fixture writes a player file, and BuildHome assembles a home whose catalog comes from a
 * given host or from the packed copy. The cases then step frames until the loading panel goes down
 * and read the catalog size, level and badge text. A host that fails in some way must end in the
 * same state as having no host.
 */
#include "progression/LevelData.h"

#include "TestHttpServer.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/web/Web.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Three levels against the packed 40, and another level for the same experience, so the size and
// the level each tell which catalog was used.
constexpr const char* kHostCatalog =
    R"({"Level":[{"levelId":1,"experience":0},{"levelId":2,"experience":100},{"levelId":3,"experience":200}]})";

// A home with what the level loaders wait for, on an engine that polls the
// web as the game's does. The player file holds 150 experience: level 3 of
// the packed catalog, level 2 of the host's.
class LevelLoaderTest : public ::testing::Test {
 protected:
  LevelLoaderTest() {
    platform::Prefs::Reload();
    platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 3, 10, 12));
    // Written before a home is built, so the player database finds the file when it loads.
    testsupport::WriteFile(storage.DataFolder() / PrefStrings::DB_FILENAME,
                           R"({"UUID":"pup","experience":150,"lastRewardedLevel":2})");
  }
  ~LevelLoaderTest() override {
    // The engine goes first, so its components are gone before the record and the host address
    // they use are cleared.
    engine.reset();
    UserInfo::instance.reset();
    PrefStrings::KestrelDBURL.clear();
    platform::WallClock::UseSystemTime();
  }

  // Can be called again within a test: the old engine is destroyed before the new one is made, and
  // the raw pointers are then set to the new objects.
  void BuildHome(const std::string& catalogHost, bool withDatabase = true) {
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    // Replies are handed over by polling, so without this hook a web request would not finish
    // however many frames were stepped.
    engine->AddFrameHook(platform::FramePhase::Input, [](double) { platform::Web::Poll(); });
    // Must be set before LevelData is added, because LevelURL is already built from it when
    // BuildHome returns.
    PrefStrings::KestrelDBURL = catalogHost;
    platform::Scene& scene = engine->scenes().GetActiveScene();
    auto& home = scene.CreateGameObject("Home").AddComponent<GameController>();
    home.getDataFromOnline = !catalogHost.empty();
    auto& screen = scene.CreateGameObject("Loading").AddComponent<LoadingScreen>();
    loadingPanel = &scene.CreateGameObject("LoadingPanel");
    // Starts hidden, so a visible panel proves that the loading code raised it.
    loadingPanel->SetActive(false);
    screen.loadingScreen = *loadingPanel;
    if (withDatabase) scene.CreateGameObject("Database").AddComponent<CloudUserDatabase>();
    platform::GameObject& badge = scene.CreateGameObject("LevelBadge");
    levels = &badge.AddComponent<LevelData>();
    text = &badge.AddComponent<platform::Text>();
    levels->levelText = *text;
    home.levelData = *levels;
  }

  // Steps frames until `done`, for at most five seconds of real time (the web runs beside the frames).
  bool StepUntil(const std::function<bool()>& done) {
    // The wall clock is frozen by the fixture, so the time limit needs a clock that still runs.
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return false;
      engine->Step(1.0 / 60.0);
      // Gives the web's own work real time to go on; frames alone pass too quickly.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool StepUntilLoaded() {
    // The panel is hidden until the first frame raises it. Without this step the wait below would
    // end at once, before loading had begun.
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(loadingPanel->activeSelf()) << "the loading screen is up while the catalog loads";
    return StepUntil([this] { return !loadingPanel->activeSelf(); });
  }

  testsupport::ScopedStorage storage;
  std::unique_ptr<platform::Engine> engine;
  platform::GameObject* loadingPanel = nullptr;
  LevelData* levels = nullptr;
  platform::Text* text = nullptr;
};

TEST_F(LevelLoaderTest, ThePackedCatalogShowsTheRecordsLevelAndStampsTheDailyReward) {
  // No host also turns getDataFromOnline off, so the packed catalog is read directly and not as a
  // fallback.
  BuildHome("");
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(levels->levelInfos.size(), 40u);
  EXPECT_EQ(levels->currentLevel, 3);
  EXPECT_EQ(text->text(), "3");
  EXPECT_TRUE(platform::Prefs::HasKey(PrefStrings::DailyLoginReward)) << "the first start's daily check";
}

TEST_F(LevelLoaderTest, TheCatalogHostsCopyIsUsedWhenAHostIsSet) {
  webtest::TestHttpServer server([](const webtest::HttpRequest&) { return webtest::HttpReply{.body = kHostCatalog}; });
  BuildHome(server.Url("/catalogs/"));
  // The file name is appended directly to the host address, which therefore has to end in a slash.
  EXPECT_EQ(levels->LevelURL, server.Url("/catalogs/Woofden_LevelDB.json"));
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(levels->levelInfos.size(), 3u);
  EXPECT_EQ(levels->currentLevel, 2);
  EXPECT_EQ(text->text(), "2");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests().front().target, "/catalogs/Woofden_LevelDB.json");
  EXPECT_TRUE(platform::Prefs::HasKey(PrefStrings::DailyLoginReward)) << "the host path completes the start too";
}

// The three replies fail at different stages: the HTTP status, the parsing, and a document that
// parses but holds no levels. Each must lead on to the packed catalog and a finished start.
TEST_F(LevelLoaderTest, AHostThatFailsFallsBackToThePackedCatalog) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"server error", 500, ""},
      {"not JSON", 200, "<html>moved</html>"},
      {"no levels", 200, R"({"Level":[]})"},
  };
  for (const Case& c : cases) {
    webtest::TestHttpServer server([&c](const webtest::HttpRequest&) {
      return webtest::HttpReply{.status = c.status, .body = c.body};
    });
    testsupport::LogCapture log;
    BuildHome(server.Url("/"));
    ASSERT_TRUE(StepUntilLoaded()) << c.name;
    // The packed size and level 3 together show that the host's reply left nothing behind.
    EXPECT_EQ(levels->levelInfos.size(), 40u) << c.name;
    EXPECT_EQ(levels->currentLevel, 3) << c.name;
    EXPECT_TRUE(log.Contains("packed")) << c.name;
  }
}

TEST_F(LevelLoaderTest, AHostThatIsNotThereFallsBackToThePackedCatalog) {
  // Nobody listens on this port, so the request fails without any HTTP reply, unlike the cases
  // above.
  BuildHome("http://127.0.0.1:" + std::to_string(webtest::ClosedPort()) + "/");
  ASSERT_TRUE(StepUntilLoaded());
  EXPECT_EQ(levels->levelInfos.size(), 40u);
}

TEST_F(LevelLoaderTest, WithoutAPlayerDatabaseTheLoaderStopsAfterTheCatalog) {
  BuildHome("", false);
  // The panel stays up here, so waiting for it to go down would only run into the time limit. 90
  // frames give the loader 1.5 seconds of engine time instead.
  for (int frame = 0; frame < 90; ++frame) engine->Step(1.0 / 60.0);
  EXPECT_EQ(levels->levelInfos.size(), 40u);
  // 0 means that no level update has run: the loader has the catalog but no record to apply it to.
  EXPECT_EQ(levels->currentLevel, 0);
  EXPECT_TRUE(loadingPanel->activeSelf());
}

}  // namespace
