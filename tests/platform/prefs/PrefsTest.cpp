/*
 * Tests the preference store against real files in a temporary folder. Prefs and Storage are used
 * through static calls, so their state is shared by the whole process; the fixture redirects the
 * folder before each test and restores it afterwards. Tests change values, call Reload to drop
 * what is in memory and read the file as a new run would, then compare the values or the JSON on
 * disk. The later tests make writing fail or start from damaged files, to show that readable
 * values and the old file's text are kept.
 */
#include "platform/prefs/Prefs.h"

#include "platform/storage/Storage.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Points the preference folder at a fresh temporary one and reads it, as a run would start.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseConfigFolder(dir / "config"); }
  // Restores the folder before reloading, because Reload reads whichever folder is configured at
  // that moment. The temporary folder still exists here, as members are destroyed after TearDown.
  void TearDown() override {
    Storage::Configure(saved);
    Prefs::Reload();
  }

  void UseConfigFolder(const fs::path& folder) {
    // Starts from the saved paths, so only the preference folder differs and repeated calls do not
    // build on each other.
    StoragePaths paths = saved;
    paths.configFolder = folder;
    Storage::Configure(paths);
    Prefs::Reload();
  }

  fs::path File() const { return Storage::ConfigFolder() / Prefs::kFileName; }
  // With exceptions switched off, unreadable text gives a discarded value, so a comparison fails
  // instead of the test throwing.
  nlohmann::json FileJson() const { return nlohmann::json::parse(ReadFile(File()), nullptr, false); }

  // Taken when the fixture is constructed, before SetUp changes the configuration.
  StoragePaths saved = Storage::Paths();
  testsupport::TempDir dir;
};

TEST_F(PrefsTest, ValuesSurviveAReload) {
  Prefs::SetInt("SoundOn", 0);
  Prefs::SetInt("Lowest", INT_MIN);
  Prefs::SetInt("Highest", INT_MAX);
  Prefs::SetString("PlayerUUID", "pup-42");
  Prefs::SetString("Empty", "");
  Prefs::SetString("Quoted", "line\n\"two\" \u00e9");
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
  EXPECT_EQ(Prefs::GetInt("Lowest", 0), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("Highest", 0), INT_MAX);
  EXPECT_EQ(Prefs::GetString("PlayerUUID", "None"), "pup-42");
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  EXPECT_EQ(Prefs::GetString("Empty", "None"), "");
  EXPECT_EQ(Prefs::GetString("Quoted", ""), "line\n\"two\" \u00e9");
  EXPECT_EQ(FileJson(), nlohmann::json::parse(R"({"SoundOn": 0, "Lowest": -2147483648, "Highest": 2147483647,
      "PlayerUUID": "pup-42", "Empty": "", "Quoted": "line\n\"two\" \u00e9"})"));
}

TEST_F(PrefsTest, ReloadReadsTheFolderConfiguredNow) {
  Prefs::SetString("PlayerUUID", "first");
  UseConfigFolder(dir / "other");
  EXPECT_FALSE(Prefs::HasKey("PlayerUUID"));
  Prefs::SetString("PlayerUUID", "second");
  // No explicit save happened before the folder changed: "first" is there because SetString had
  // already written it.
  UseConfigFolder(dir / "config");
  EXPECT_EQ(Prefs::GetString("PlayerUUID", ""), "first");
}

TEST_F(PrefsTest, MissingKeysReadAsTheDefaultAndReadingWritesNothing) {
  EXPECT_EQ(Prefs::GetString("PlayerUUID", "None"), "None");
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 1);
  EXPECT_FALSE(Prefs::HasKey("TutorialAllComplete"));
  EXPECT_FALSE(fs::exists(File()));
}

// Setting a key with the other type replaces its value, and reading it as the wrong type gives the
// caller's default. This is checked both in memory and after a reload, so the file must not keep
// the older kind either.
TEST_F(PrefsTest, AKeyHoldsOneKindAtATime) {
  Prefs::SetInt("ShowNextButton", 0);
  EXPECT_EQ(Prefs::GetString("ShowNextButton", "wrong kind"), "wrong kind");
  Prefs::SetString("ShowNextButton", "text now");
  EXPECT_EQ(Prefs::GetInt("ShowNextButton", -1), -1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetString("ShowNextButton", ""), "text now");
  EXPECT_EQ(Prefs::GetInt("ShowNextButton", -1), -1);
  Prefs::SetInt("ShowNextButton", 5);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("ShowNextButton", -1), 5);
  EXPECT_EQ(Prefs::GetString("ShowNextButton", "wrong kind"), "wrong kind");
}

TEST_F(PrefsTest, DeletesAreKept) {
  Prefs::SetInt("TutorialAllComplete", 1);
  Prefs::SetInt("SoundOn", 0);
  Prefs::SetString("PlayerUUID", "pup");
  Prefs::DeleteKey("TutorialAllComplete");
  // Deleting a key that does not exist must leave the others alone.
  Prefs::DeleteKey("NeverSet");
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("TutorialAllComplete"));
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
  Prefs::DeleteAll();
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("SoundOn"));
  EXPECT_FALSE(Prefs::HasKey("PlayerUUID"));
  // After DeleteAll the file remains and holds an empty object.
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(PrefsTest, TextsThatAreNotUtf8AreRefusedAndTheFileStaysWritable) {
  testsupport::LogCapture log;
  Prefs::SetString("PlayerUUID", "pup");
  // The byte 0xff cannot occur in UTF-8, and 0xc3 in the key below needs a continuation byte but
  // is followed by a space. Values and keys are both checked, and the refused value leaves "pup"
  // in place.
  Prefs::SetString("PlayerUUID", "bad \xff byte");
  Prefs::SetInt("bad \xc3 key", 1);
  EXPECT_TRUE(log.Contains("must be UTF-8"));
  EXPECT_EQ(Prefs::GetString("PlayerUUID", ""), "pup");
  Prefs::SetInt("SoundOn", 0);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetString("PlayerUUID", ""), "pup");
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
}

// A folder that cannot be made, because a plain file sits where it should be:
// this fails for every user, root included, where taking write access away does not.
TEST_F(PrefsTest, AFailedWriteKeepsTheValueAndTheNextChangeTriesAgain) {
  const fs::path blocked = dir / "blocked";
  WriteFile(blocked, "a file, not a folder");
  // The folder's parent is a plain file, so creating the folder fails and so does every save until
  // the file is removed.
  UseConfigFolder(blocked / "woofden");
  testsupport::LogCapture log;
  Prefs::SetInt("SoundOn", 0);
  EXPECT_TRUE(log.Contains("next change tries to save again"));
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0) << "the value stays for this run";

  // Clears the obstacle but leaves the innermost folder for the store to create at its next save.
  fs::remove(blocked);
  fs::create_directories(blocked);
  Prefs::SetInt("MusicOn", 1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0) << "the retry writes the whole state, not only the last change";
  EXPECT_EQ(Prefs::GetInt("MusicOn", 0), 1);
}

TEST_F(PrefsTest, ARetryHappensEvenWhenTheNextChangeChangesNothing) {
  const fs::path blocked = dir / "blocked";
  WriteFile(blocked, "a file, not a folder");
  UseConfigFolder(blocked / "woofden");
  Prefs::SetInt("SoundOn", 0);
  fs::remove(blocked);
  // Same key and same value as before. A store that skipped unchanged values without remembering
  // the failed save would write nothing here, and the reload would lose the setting.
  Prefs::SetInt("SoundOn", 0);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SoundOn", 1), 0);
}

struct BrokenFile {
  std::string name;
  std::string text;
  nlohmann::json kept;  // what the store writes at the next change, besides that change
};

void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class PrefsBrokenFileTest : public PrefsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PrefsBrokenFileTest, KeepsWhatIsReadableAndSetsTheFileAsideAtTheNextChange) {
  const BrokenFile& c = GetParam();
  // SetUp has already loaded the store with no file present, so the Reload below is what meets the
  // broken text.
  WriteFile(File(), c.text);
  testsupport::LogCapture log;
  Prefs::Reload();
  EXPECT_TRUE(log.Contains(File().string())) << "the log names the broken file";
  // The kept object drives the checks: strings are read with GetString, the rest with GetInt.
  for (const auto& [key, value] : c.kept.items()) {
    if (value.is_string()) {
      EXPECT_EQ(Prefs::GetString(key, ""), value.get<std::string>()) << key;
    } else {
      EXPECT_EQ(Prefs::GetInt(key, -1), value.get<int>()) << key;
    }
  }
  EXPECT_EQ(ReadFile(File()), c.text) << "reading never rewrites the file";

  // The first change after loading triggers both the rewrite with the kept values and the copy
  // under the added .broken suffix. Reading alone caused neither.
  Prefs::SetInt("SoundOn", 0);
  nlohmann::json expected = c.kept;
  expected["SoundOn"] = 0;
  EXPECT_EQ(FileJson(), expected);
  EXPECT_EQ(ReadFile(fs::path(File().string() + ".broken")), c.text) << "what we could not read is not lost";
}

// A file cut off in the middle yields nothing, even for the complete pair before the cut, and
// neither does valid JSON whose root is an array. In an object, entries are judged one by one:
// strings and whole numbers that fit an int stay, while 0.5, true, the list, null and 99999999999,
// which is above INT_MAX, are dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBrokenFileTest,
    ::testing::Values(
        BrokenFile{"NotJson", "SoundOn=1", nlohmann::json::object()},
        BrokenFile{"Torn", R"({"PlayerUUID": "pup", "Sound)", nlohmann::json::object()},
        BrokenFile{"NotAnObject", "[1, 2]", nlohmann::json::object()},
        BrokenFile{"Empty", "", nlohmann::json::object()},
        BrokenFile{"OtherKinds",
                   R"({"PlayerUUID": "pup", "MusicOn": 1, "Volume": 0.5, "Flag": true, "List": [1], "None": null,
                       "Huge": 99999999999, "Negative": -3})",
                   nlohmann::json::parse(R"({"PlayerUUID": "pup", "MusicOn": 1, "Negative": -3})")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
