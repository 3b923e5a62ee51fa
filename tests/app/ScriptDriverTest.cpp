/*
 * Plays short command scripts through the headless runner inside the test process and checks its
 * exit code, the lines it printed and its error text. Each test hands a script to `Play`, which
 * writes it to a temporary folder, points the settings there and captures both output streams; the
 * printed lines are then mostly read as JSON. A script that ends or quits gives 0, a refused one
 * gives 2. The player, the alerts, the storage paths and the wall clock belong to the whole
 * process, so they are set before a run and put back after the test. A table of faulty commands at
 * the end shares the same fixture.
 */
#include "app/HeadlessRunner.h"

#include "data/UserInfo.h"
#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonWriter.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/Storage.h"
#include "shell/NotificationAlertController.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// What one run left behind. The exit code starts at -1, which is neither the 0 nor the 2 that the
// tests expect, so an outcome that was not filled in cannot pass for either.
struct ScriptOutcome {
  int exitCode = -1;
  std::string out;
  std::string errors;

  // `getline` drops the newline and gives no extra empty line after the last one, so the size of
  // the result is the number of lines printed. Tests rely on that to count how many print commands
  // ran.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

// A script played by the headless runner on a fresh data folder, with the wall clock frozen at a known moment.
class ScriptRun : public ::testing::Test {
 protected:
  // Undoes what `Play` changed for the whole process, so that the next test does not inherit it.
  // The storage paths go back first, because the preferences are reloaded after them and must not
  // come from this test's folder.
  ~ScriptRun() override {
    platform::Storage::Configure(saved);
    platform::Prefs::Reload();
    platform::WallClock::UseSystemTime();
    UserInfo::instance = std::make_shared<UserInfo>();
    NotificationAlertController::ClearPendingAlerts();
  }

  // A test may play several scripts, so the player and pending alerts of an earlier run are
  // cleared first. The folder is not: a second run on the same one meets the files the first left,
  // and a test that wants a newcomer again must pass another folder.
  ScriptOutcome Play(const std::string& script, const testsupport::TempDir& folder) {
    UserInfo::instance = std::make_shared<UserInfo>();
    NotificationAlertController::ClearPendingAlerts();
    // The moment is fixed so that dates in the output can be compared as text. `FromCivil` gives
    // an optional, and taking its value here is right only because this date exists.
    platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 12, 22, 10, 0, 0));
    testsupport::WriteFile(folder / "script.txt", script);
    // Works on a copy, so the folder paths set below stay out of `base`, while what a test changes
    // in `base` holds for each of its later runs.
    Settings settings = base;
    settings.dataFolder = (folder / "data").string();
    settings.configFolder = (folder / "config").string();
    settings.scriptFile = (folder / "script.txt").string();
    ScriptOutcome outcome;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Capturing starts just before the run and stops right after it, so the outcome holds the
    // runner's own output and nothing from the test.
    outcome.exitCode = HeadlessRunner(settings).Run();
    outcome.errors = testing::internal::GetCapturedStderr();
    outcome.out = testing::internal::GetCapturedStdout();
    return outcome;
  }
  ScriptOutcome Play(const std::string& script) { return Play(script, dir); }

  // The lambda is called on the spot, so each test gets settings of its own and may change them
  // before it plays.
  Settings base = [] {
    Settings settings;
    settings.headless = true;
    settings.deviceId = "device-1";
    settings.seed = 5;
    return settings;
  }();
  testsupport::TempDir dir;
  // Read while the fixture is being built, before a run can point the storage at the test folder.
  // Read any later, it could hold the wrong paths for the destructor to restore.
  platform::StoragePaths saved = platform::Storage::Paths();
};

TEST_F(ScriptRun, AFreshDataFolderReachesPuppySelectionAndPrintsTheRecord) {
  const auto outcome = Play(
      "# a newcomer's first run\n"
      "until-scene PuppySelectionScene\n"
      "\n"
      "frames 1\n"
      "print state\n"
      "print record\n");
  // An ASSERT, as the lines below are reached by index: after a failed run they may not be there.
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const auto lines = outcome.Lines();
  // Two lines for the two print commands; the comment, the blank line, the wait for the scene and
  // the frame print nothing.
  ASSERT_EQ(lines.size(), 2u) << outcome.out;
  const auto state = platform::JsonNode::Parse(lines[0]);
  EXPECT_EQ(state["scene"].AsString(), "PuppySelectionScene");
  EXPECT_TRUE(state["alert"].IsNull());
  const auto record = platform::JsonNode::Parse(lines[1]);
  EXPECT_EQ(record["UUID"].AsString(), "device-1");
  EXPECT_EQ(record["coins"].AsInt(), 1000);
  EXPECT_EQ(lines[1], testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json"))
      << "the printed record is the one the game wrote";
}

// The focus keys by their script names: Tab steps forward, Shift+Tab back round to the last button, and
// print state names the button the ring is on.
TEST_F(ScriptRun, TabAndShiftTabMoveTheFocusThatPrintStateNames) {
  const auto outcome = Play(
      "until-scene PuppySelectionScene\n"
      "wait 1\n"
      "print state\n"
      "key tab\n"
      "print state\n"
      "key shift-tab\n"
      "print state\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const auto lines = outcome.Lines();
  // One line for each print: before a focus key was pressed, after Tab, and after Shift+Tab.
  ASSERT_EQ(lines.size(), 3u) << outcome.out;
  EXPECT_TRUE(platform::JsonNode::Parse(lines[0])["focus"].IsNull()) << "no focus before a key asks for it";
  EXPECT_EQ(platform::JsonNode::Parse(lines[1])["focus"].AsString(), "CurrencyButton") << "the top right first";
  EXPECT_EQ(platform::JsonNode::Parse(lines[2])["focus"].AsString(), "Proceed") << "back round to the last";
}

// A newcomer's way into the AR view and the puppy called there, as print state tells it.
TEST_F(ScriptRun, TheArSceneReportsItsPlanesHintPuppyAndMarker) {
  const auto outcome = Play(
      "until-scene PuppySelectionScene\n"
      "wait 1\n"
      "click Proceed\n"
      "until-scene MainScene\n"
      "wait 3\n"
      "click Skip\n"
      "click ARButton\n"
      "until-scene ARScene 10\n"
      "frames 1\n"
      "print state\n"
      "until-alert 5\n"
      "answer ok\n"
      "key left 0.2\n"
      "key right 0.2\n"
      "wait 3\n"
      "print state\n"
      "tap 700 300\n"
      "print state\n"
      "wait 3\n"
      "print state\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const auto lines = outcome.Lines();
  // The four prints catch the AR view before its notice is answered, three seconds after the
  // answer and the key presses, right after the tap, and three seconds after that.
  ASSERT_EQ(lines.size(), 4u) << outcome.out;
  const auto warned = platform::JsonNode::Parse(lines[0])["ar"];
  EXPECT_EQ(warned["state"].AsString(), "warned");
  EXPECT_TRUE(warned["puppy"].IsNull());
  EXPECT_TRUE(warned["hint"].IsNull()) << "nothing of the AR view shows before the notice is read";
  const auto found = platform::JsonNode::Parse(lines[1])["ar"];
  EXPECT_EQ(found["state"].AsString(), "running");
  EXPECT_EQ(found["log"].AsString(), " ");
  ASSERT_EQ(found["planes"].Count(), 2u);
  EXPECT_EQ(found["planes"][std::size_t{0}]["id"].AsString(), "plane-1");
  EXPECT_EQ(found["planes"][std::size_t{0}]["kind"].AsString(), "floor");
  EXPECT_EQ(found["planes"][std::size_t{1}]["kind"].AsString(), "table");
  // The table plane's second coordinate is its height. It is compared within a small tolerance
  // because it is a floating point value read back from text.
  EXPECT_NEAR(found["planes"][std::size_t{1}]["center"][std::size_t{1}].AsFloat(), 0.46f, 1e-4f);
  EXPECT_EQ(found["hint"].AsString(), "Tap On the Detected Plane to Call Your Puppy!");
  EXPECT_FALSE(found["marker"].AsBool());
  const auto called = platform::JsonNode::Parse(lines[2])["ar"];
  EXPECT_TRUE(called["marker"].AsBool());
  EXPECT_TRUE(called["hint"].IsNull());
  // The tap sets the puppy moving and puts the marker up in the same moment, and takes the hint
  // away. Three seconds later both must be over, with the puppy at height 0.
  EXPECT_TRUE(called["puppy"]["moving"].AsBool());
  const auto landed = platform::JsonNode::Parse(lines[3])["ar"];
  EXPECT_FALSE(landed["puppy"]["moving"].AsBool());
  EXPECT_NEAR(landed["puppy"]["position"][std::size_t{1}].AsFloat(), 0.0f, 1e-4f);
  EXPECT_FALSE(landed["marker"].AsBool());
}

TEST_F(ScriptRun, TheSameScriptPrintsTheSameLinesEveryRun) {
  const std::string script =
      "until-scene PuppySelectionScene\n"
      "frames 3\n"
      "print state\n"
      "print record\n"
      "print prefs\n"
      "print events\n"
      "print buttons\n"
      "print cloud Users/device-1\n"
      "clock +2d\n"
      "tap 960 540\n"
      "doubletap 100 100\n"
      "drag 100 100 800 600 0.5\n"
      "key escape\n"
      "wait 1.5\n"
      "print state\n";
  // A second folder, because the first run leaves a player file behind and the same script would
  // then begin as a returning player. Device id, seed and frozen clock are the same for both runs.
  testsupport::TempDir other;
  const auto first = Play(script, dir);
  const auto second = Play(script, other);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  // Seven print commands, seven lines: state, record, prefs, events, buttons, cloud and the state
  // once more. Clock, pointer, key and wait commands print nothing.
  EXPECT_EQ(first.Lines().size(), 7u) << first.out;
  EXPECT_EQ(first.out, second.out);
  // The first ten characters are the date alone. The run starts on 12/22/2026, and +2d brings it
  // to 12/24; the few seconds of game time do not reach midnight.
  const auto last = platform::JsonNode::Parse(first.Lines().back());
  EXPECT_EQ(last["now"].AsString().substr(0, 10), "12/24/2026") << "the clock moved two days with the script";
}

TEST_F(ScriptRun, AlertsAreSeenAndAnsweredAndTheirButtonsClickedByLabel) {
  base.offline = true;  // a first run without network asks the player to connect
  const auto outcome = Play(
      "until-alert\n"
      "answer yes\n");
  // The alert offers ok and close but no yes, so the second line of the script is refused, and the
  // error names that line.
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.errors.find("script error: 2: the alert on screen has no yes button"), std::string::npos)
      << outcome.errors;

  // The first click closes the alert, so the later `until-alert` waits for it to come up again,
  // and `answer` then closes that second showing. One alert is thus dismissed in both ways.
  const auto played = Play(
      "until-alert\n"
      "print state\n"
      "wait 1\n"
      "print buttons\n"
      "click ok\n"
      "print state\n"
      "until-alert\n"
      "answer OK\n"
      "print state\n");
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const auto lines = played.Lines();
  // The lines are the state with the alert up, the buttons, the state after the click and the
  // state after the answer.
  ASSERT_EQ(lines.size(), 4u) << played.out;
  const auto shown = platform::JsonNode::Parse(lines[0]);
  EXPECT_EQ(shown["alert"]["title"].AsString(), "No Internet Connection!");
  EXPECT_EQ(shown["alert"]["buttons"].ToJson(), R"(["ok","close"])");
  // Searched as text, so the name and the label must belong to the same button and stand side by
  // side.
  EXPECT_NE(lines[1].find(R"("name":"OkButton","label":"OK")"), std::string::npos) << lines[1];
  EXPECT_TRUE(platform::JsonNode::Parse(lines[2])["alert"].IsNull()) << "the click by label closed it: " << lines[2];
  EXPECT_TRUE(platform::JsonNode::Parse(lines[3])["alert"].IsNull()) << "the answer closed it: " << lines[3];
}

// A returning player's home: the state carries the open activity, the five bars, happiness, level and balances.
TEST_F(ScriptRun, TheHomeStateShowsTheOpenActivityBarsHappinessLevelAndBalances) {
  // Both files are written before `Play`, at the paths its settings will name, and carry the same
  // player id. The game therefore starts with this player and does not make a new one.
  testsupport::WriteFile(dir / "config" / "prefs.json", R"({"PlayerUUID": "script-player", "TutorialAllComplete": 1})");
  testsupport::WriteFile(dir / "data" / "Woofden_UserDB.json",
                         R"({"UUID":"script-player","coins":1000,"bucks":25,"selectedPets":["Beagle"]})");
  const auto outcome = Play(
      "until-scene MainScene\n"
      "frames 240\n"
      "click Food\n"
      "frames 30\n"
      "print state\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  // `at` throws when nothing was printed, where an index would read past the end. The parse gives
  // an optional, which is checked before it is used.
  const auto state = platform::JsonNode::TryParse(outcome.Lines().at(0));
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["scene"].AsString(), "MainScene");
  EXPECT_EQ((*state)["activity"].AsString(), "Food");
  for (const char* id : {"Food", "Sleep", "Bath", "Toilet", "Play"}) EXPECT_TRUE((*state)["bars"].HasMember(id)) << id;
  EXPECT_TRUE((*state)["happiness"].IsNumber());
  EXPECT_EQ((*state)["level"].AsInt(), 1);
  EXPECT_EQ((*state)["experience"].AsInt(), 0);
  EXPECT_EQ((*state)["coins"].AsInt(), 1000) << "the player file's balance";
  EXPECT_EQ((*state)["bucks"].AsInt(), 25);
}

// Game time and the wall clock move together, exactly: ten minutes of frames
// are ten minutes on the clock, so a scripted decay lands when it should.
TEST_F(ScriptRun, WaitingMovesTheClockByExactlyTheTimeWaited) {
  base.offline = true;  // the loading scene and its alert: cheap frames
  const auto outcome = Play("wait 60\nprint state\nclock +1d\nprint state\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  // 60 seconds after 10:00:00 is 10:01:00. The day added next changes the date only, so the second
  // print must show the same time of day.
  EXPECT_EQ(platform::JsonNode::Parse(outcome.Lines().at(0))["now"].AsString(), "12/22/2026 10:01:00")
      << "not a second late";
  EXPECT_EQ(platform::JsonNode::Parse(outcome.Lines().at(1))["now"].AsString(), "12/23/2026 10:01:00");
}

// The store, the food panel and the item panels by their buttons' names, and what they changed in the state.
TEST_F(ScriptRun, TheStoreTheTableAndTheItemsInUseAreClickedByNameAndShownInTheState) {
  // The last selected items are part of this player file, so that the end of the test can tell an
  // item in use from one that was merely bought.
  testsupport::WriteFile(dir / "config" / "prefs.json", R"({"PlayerUUID": "script-player", "TutorialAllComplete": 1})");
  testsupport::WriteFile(dir / "data" / "Woofden_UserDB.json",
                         R"({"UUID":"script-player","coins":1000,"bucks":25,"selectedPets":["Beagle"],)"
                         R"("lastSelectedBedId":"Bed 1","lastSelectedPlayId":"Fetch Ball 1","lastSelectedBathId":"Bathtub 1"})");
  const auto outcome = Play(
      "until-scene MainScene\n"
      "frames 240\n"
      "click ShopButton\n"
      "frames 10\n"
      "click Buy Birthday Cake\n"
      "click Buy Beef Bone\n"
      "print state\n"
      "click Tab Sleep\n"
      "frames 10\n"
      "click Buy Bed 2\n"
      "print state\n"
      "click CloseStore\n"
      "click Food\n"
      "frames 60\n"
      "click Beef Bone\n"
      "print state\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const auto food = platform::JsonNode::TryParse(outcome.Lines().at(0));
  const auto beds = platform::JsonNode::TryParse(outcome.Lines().at(1));
  const auto table = platform::JsonNode::TryParse(outcome.Lines().at(2));
  // All three lines must parse before the first is read, since each check below looks into one of
  // them.
  ASSERT_TRUE(food && beds && table);
  EXPECT_EQ((*food)["store"]["tab"].AsString(), "Food");
  const platform::JsonNode first = (*food)["store"]["items"][0];
  EXPECT_EQ(first["name"].AsString(), "Milk Bowl") << "the cheapest first";
  EXPECT_EQ(first["price"].AsInt(), 25);
  EXPECT_EQ(first["currency"].AsString(), "coins");
  EXPECT_EQ((*food)["store"]["items"][9]["currency"].AsString(), "bucks");
  EXPECT_EQ((*food)["inventory"]["Birthday Cake"].AsInt(), 1);
  // The player began with 25 bucks, so the two purchases before this print took 8 between them.
  EXPECT_EQ((*food)["bucks"].AsInt(), 17);
  EXPECT_EQ((*beds)["store"]["items"][1]["label"].AsString(), "Unlocked") << "Bed 2, bought";
  // A bought bed has a label in place of a price, so no currency is given for it.
  EXPECT_TRUE((*beds)["store"]["items"][1]["currency"].IsNull());
  EXPECT_TRUE((*table)["store"].IsNull()) << "closed";
  EXPECT_EQ((*table)["table"][0].AsString(), "Beef Bone");
  // One Beef Bone was bought and then clicked in the food panel: it has moved from the inventory
  // to the table, which leaves 0.
  EXPECT_EQ((*table)["inventory"]["Beef Bone"].AsInt(), 0);
  // Bed 2 was bought in the store, yet Bed 1 from the player file is still the one in use.
  EXPECT_EQ((*table)["items"]["Sleep"].AsString(), "Bed 1") << "bought is not chosen";
  EXPECT_EQ((*table)["items"]["Play"].AsString(), "Fetch Ball 1");
}

TEST_F(ScriptRun, QuitEndsTheScriptWithSuccess) {
  // The third line is no command and would end the run with 2 if it were reached, so an exit code
  // of 0 shows that `quit` stopped the script before it.
  const auto outcome = Play("print state\nquit\nno such command\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.Lines().size(), 1u);
}

TEST_F(ScriptRun, TheGameQuittingEndsTheScriptWithSuccessThere) {
  // Answering yes quits the game with two commands still to come. The print after it would add a
  // second line and the unknown command would give exit code 2, so one line and a 0 prove that
  // neither ran.
  const auto outcome = Play(
      "until-scene PuppySelectionScene\n"
      "key escape\n"
      "key escape\n"
      "until-alert 2\n"
      "print state\n"
      "answer yes\n"
      "print state\n"
      "no such command\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  ASSERT_EQ(outcome.Lines().size(), 1u) << outcome.out;
  EXPECT_NE(outcome.Lines()[0].find("Quit Application"), std::string::npos);
}

TEST_F(ScriptRun, TheHeadSetsUpTheRunBeforeItsFirstFrame) {
  // The first four commands belong to the head, which sets the run up before a frame has run. The
  // seed is left out here, so that it can come from the script in one run and from the settings in
  // another.
  const std::string session =
      "start-clock 12/25/2026 08:00:00\n"
      "fixed-dt 0.02\n"
      "device-id tester\n"
      "screen 1440 1080\n"
      "print state\n"
      "until-scene PuppySelectionScene\n"
      "frames 1\n"
      "print buttons\n"
      "print record\n";
  const auto seeded = Play("seed 9\n" + session);
  ASSERT_EQ(seeded.exitCode, 0) << seeded.errors;
  const auto lines = seeded.Lines();
  ASSERT_EQ(lines.size(), 3u) << seeded.out;
  // One frame has run by the first print, so the game time is a single step of 0.02 s. The clock
  // shows whole seconds and still stands at its start.
  EXPECT_NE(lines[0].find(R"("frame":1,"time":0.02,"now":"12/25/2026 08:00:00")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[2].find(R"("UUID":"tester")"), std::string::npos) << lines[2];
  // Matched to the minute only, because some seconds of game time pass before the record is
  // written.
  EXPECT_NE(lines[2].find("12/25/2026 08:00:"), std::string::npos) << "the record is made on the head's clock";

  // The head's seed is the run's, whatever the flag said.
  base.seed = 9;
  // The first folder now holds a player file, which would send this run past the selection scene,
  // so it gets a new one.
  const testsupport::TempDir other;
  const auto flagged = Play(session, other);
  ASSERT_EQ(flagged.exitCode, 0) << flagged.errors;
  // The first run had 5 in its settings and 9 in its head; this one has 9 in its settings and no
  // seed in its head. Equal output shows that the head's value won.
  EXPECT_EQ(flagged.out, seeded.out);

  // A 4:3 screen lays the carousel out otherwise than the 16:9 one the headless game starts with.
  const testsupport::TempDir wide;
  // 16 is the length of "screen 1440 1080", so exactly that command is swapped and the rest of the
  // session stays the same.
  const auto widescreen = Play("seed 9\n" + std::string(session).replace(session.find("screen 1440 1080"), 16,
                                                                          "screen 1920 1080"), wide);
  ASSERT_EQ(widescreen.exitCode, 0) << widescreen.errors;
  // The second line is the list of buttons, the one expected to change with the shape of the
  // screen.
  EXPECT_NE(widescreen.Lines().at(1), lines[1]);
}

TEST_F(ScriptRun, RawInputWaitsForTheNextFrameAndFrameRunsUpToTheOneNamed) {
  // Continue, pressed and released by hand: nothing happens until a frame runs.
  const auto pressed = Play(
      "until-scene PuppySelectionScene\n"
      "frames 60\n"
      "mouse-move 960 92\n"
      "mouse-down 960 92\n"
      "mouse-up 960 92\n"
      "print state\n"
      "frame 400\n"
      "print state\n");
  ASSERT_EQ(pressed.exitCode, 0) << pressed.errors;
  const auto lines = pressed.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Press and release have been given but no frame has run since, so the game has not acted on
  // them yet.
  EXPECT_NE(lines[0].find(R"("scene":"PuppySelectionScene")"), std::string::npos) << lines[0];
  // `frame 400` names a frame to reach, not a number of frames to add: whatever ran before it
  // counts towards the 400.
  EXPECT_NE(lines[1].find(R"("frame":400,)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("scene":"MainScene")"), std::string::npos) << lines[1];
}

TEST_F(ScriptRun, TypingAPasteAndAnEditingKeyReachTheFieldWithTheKeyboardAsTheyCame) {
  const auto outcome = Play(
      "until-scene PuppySelectionScene\n"
      "wait 1\n"
      "click Proceed\n"
      "until-scene MainScene\n"
      "wait 8\n"
      "click ButtonSkip\n"
      "wait 1\n"
      "click SettingsButton\n"
      "wait 1.1\n"
      "click LogOut\n"
      "until-scene UserLogin 5\n"
      "wait 0.6\n"
      "text \"pla yer\"\n"
      "edit-key left\n"
      "edit-key left\n"
      "edit-key left\n"
      "edit-key backspace\n"
      "edit-key end\n"
      "clipboard \"@example.com\"\n"
      "edit-key paste\n"
      "frames 1\n"
      "click SignIn\n"
      "until-scene MainScene\n"
      "wait 3\n"
      "print record\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_NE(outcome.out.find(R"("email":"player@example.com")"), std::string::npos) << outcome.out;
}

TEST_F(ScriptRun, TheHeadsFilesStartAFreshFolderFromAReturningPlayersGameAndNeverGoOverOne) {
  const auto first = Play(
      "until-scene PuppySelectionScene\n"
      "wait 1\n"
      "click Proceed\n"
      "until-scene MainScene\n"
      "wait 2\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  // Read at once, before the refused run further down, so that the last check can compare the file
  // with what it held here.
  const std::string record = testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json");
  const std::string prefs = testsupport::ReadFile(dir / "config" / "prefs.json");
  ASSERT_FALSE(record.empty());
  // Written out as JSON strings, the files have their quotes and newlines escaped, so each fits on
  // one line of the script however many lines it has itself.
  const std::string head = "player-file " + platform::JsonWriter(record).dump() + "\nprefs " +
                           platform::JsonWriter(prefs).dump() + "\n";

  const testsupport::TempDir fresh;
  const auto back = Play(head + "until-scene MainScene\nprint state\n", fresh);
  ASSERT_EQ(back.exitCode, 0) << back.errors;
  EXPECT_EQ(back.out.find("PuppySelectionScene"), std::string::npos) << "a known player goes straight home";
  EXPECT_NE(testsupport::ReadFile(fresh / "data" / "Woofden_UserDB.json").find(R"("UUID":"device-1")"),
            std::string::npos);

  const auto over = Play(head + "print state\n");
  EXPECT_EQ(over.exitCode, 2);
  EXPECT_NE(over.errors.find("script error: 1: "), std::string::npos) << over.errors;
  EXPECT_NE(over.errors.find("is there already"), std::string::npos) << over.errors;
  EXPECT_EQ(testsupport::ReadFile(dir / "data" / "Woofden_UserDB.json"), record) << "the player's own file stays";
}

TEST_F(ScriptRun, AMissingScriptFileIsRefusedBeforeTheGameStarts) {
  base.scriptFile = (dir / "missing.txt").string();
  testing::internal::CaptureStderr();
  // Calls the runner directly, because `Play` would write a script file and name it in the
  // settings, and here the file must be missing.
  EXPECT_EQ(HeadlessRunner(base).Run(), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

// One faulty command and the refusal expected for it. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores and must differ from the others.
struct BadScript {
  const char* name;
  const char* script;
  const char* error;  // what stderr holds, from "script error: "
};

// Adds the parameter on top of the fixture, so the refusals run with the same folder, clock and
// cleanup as the other tests, which need no parameter.
class ScriptRefuses : public ScriptRun, public ::testing::WithParamInterface<BadScript> {};

TEST_P(ScriptRefuses, TheFirstFailingCommandWithItsLineAndReason) {
  const auto outcome = Play(std::string("print state\n") + GetParam().script + "\nprint state\n");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.errors.find(std::string("script error: ") + GetParam().error), std::string::npos)
      << outcome.errors;
  // The print before the faulty command gives the one line. The print after it would make two, so
  // the count shows that the script stopped.
  EXPECT_EQ(outcome.Lines().size(), 1u) << "nothing runs after the failing command: " << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptRefuses,
    ::testing::Values(
        BadScript{"unknown_command", "jump 3", "2: unknown command \"jump\""},
        BadScript{"line_numbers_count_comments_and_blanks", "# note\n\n  \nbogus", "5: unknown command"},
        BadScript{"missing_argument", "frames", "2: wrong number of arguments; usage: frames N"},
        BadScript{"too_many_arguments", "tap 1 2 3", "2: wrong number of arguments; usage: tap X Y"},
        BadScript{"negative_frames", "frames -1", "2: bad argument; usage: frames N"},
        BadScript{"frames_not_a_number", "frames ten", "2: bad argument"},
        BadScript{"negative_wait", "wait -2", "2: bad argument; usage: wait SECONDS"},
        BadScript{"endless_wait", "wait 1e12", "2: bad argument"},
        BadScript{"clock_without_sign", "clock 3h", "2: bad argument; usage: clock"},
        BadScript{"clock_unknown_unit", "clock +3y", "2: bad argument"},
        BadScript{"clock_without_amount", "clock +h", "2: bad argument"},
        BadScript{"clock_past_the_written_years", "clock +1e300d",
                  "2: clock +1e300d would take the date outside the years 1 to 9999"},
        BadScript{"clock_to_year_ten_thousand", "clock +2920000d", "2: clock +2920000d would take the date outside"},
        BadScript{"clock_before_year_one", "clock -740000d", "2: clock -740000d would take the date outside"},
        BadScript{"tap_not_a_point", "tap left 5", "2: bad argument; usage: tap X Y"},
        BadScript{"drag_infinite_time", "drag 0 0 1 1 inf", "2: bad argument"},
        BadScript{"unknown_key", "key h", "2: unknown key \"h\""},
        BadScript{"type_without_a_field", "type hello", "2: no text field has the keyboard"},
        BadScript{"key_held_for_no_time", "key left often", "2: bad argument; usage: key escape, or key w|a|s|d"},
        BadScript{"escape_held", "key escape 2", "2: bad argument"},
        BadScript{"click_nothing", "click Big Red Button",
                  "2: no active, interactable button named or labelled \"Big Red Button\""},
        BadScript{"answer_without_alert", "answer ok", "2: no alert on screen"},
        BadScript{"answer_unknown", "answer maybe", "2: bad argument; usage: answer ok|yes|no|close"},
        BadScript{"print_unknown", "print everything", "2: bad argument; usage: print"},
        BadScript{"print_state_with_path", "print state now", "2: bad argument"},
        BadScript{"print_cloud_without_path", "print cloud", "2: bad argument"},
        BadScript{"print_cloud_bad_path", "print cloud Users//x",
                  "2: reading Users//x from the cloud database failed"},
        BadScript{"scene_not_reached", "until-scene Nowhere 0.5",
                  "2: scene Nowhere not reached within 0.5 s of game time (still in LoadingScene)"},
        BadScript{"no_alert", "until-alert 0.25", "2: no alert came on screen within 0.25 s of game time"},
        BadScript{"screenshot_headless", "screenshot shot.png", "2: screenshot needs the desktop renderer"},
        BadScript{"window_headless", "window 800 600", "2: window needs the desktop window"},
        BadScript{"window_not_a_size", "window 800 tall", "2: bad argument; usage: window WIDTH HEIGHT"},
        BadScript{"window_empty", "window 0 600", "2: bad argument"},
        BadScript{"frame_passed", "frame 0", "2: frame 0 has passed: 1 frames have run"},
        BadScript{"frame_not_a_number", "frame soon", "2: bad argument; usage: frame N"},
        BadScript{"mouse_unknown_button", "mouse-down 1 2 thumb",
                  "2: bad argument; usage: mouse-down X Y [left|right|middle]"},
        BadScript{"mouse_move_with_a_button", "mouse-move 1 2 left",
                  "2: wrong number of arguments; usage: mouse-move X Y"},
        BadScript{"wheel_not_a_number", "wheel lots 1 2", "2: bad argument; usage: wheel NOTCHES X Y"},
        BadScript{"key_down_unknown", "key-down hyper", "2: unknown key \"hyper\""},
        BadScript{"key_down_past_the_codes", "key-down 9999", "2: unknown key \"9999\""},
        BadScript{"text_unquoted", "text hello", "2: bad argument; usage: text"},
        BadScript{"clipboard_unquoted", "clipboard hello", "2: bad argument; usage: clipboard"},
        BadScript{"edit_key_unknown", "edit-key undo", "2: unknown editing key \"undo\""},
        BadScript{"edit_key_bad_flag", "edit-key left ctrl", "2: bad argument; usage: edit-key NAME [shift] [word]"},
        BadScript{"finger_not_an_id", "finger-down one 1 2", "2: bad argument; usage: finger-down ID X Y [TAPS]"},
        BadScript{"finger_no_taps", "finger-down 1 1 2 0", "2: bad argument"},
        BadScript{"focus_unknown", "focus away", "2: bad argument; usage: focus gained|lost"},
        BadScript{"screen_empty", "screen 0 600", "2: bad argument; usage: screen WIDTH HEIGHT"},
        BadScript{"seed_after_the_head", "seed 7", "2: seed belongs to the script's head"},
        BadScript{"clock_start_after_the_head", "start-clock 12/25/2026 08:00:00", "2: start-clock belongs to"},
        BadScript{"device_after_the_head", "device-id other", "2: device-id belongs to"},
        BadScript{"delta_after_the_head", "fixed-dt 0.02", "2: fixed-dt belongs to"}),
    [](const auto& info) { return std::string(info.param.name); });

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. A failing case is then shown by its name and not as the raw bytes of three pointers.
void PrintTo(const BadScript& script, std::ostream* out) { *out << script.name; }

}  // namespace
