/*
 * Exercises the registry of game options: entries are added with a label, a key and a default, and
 * their values are read, set and stepped. The registry is static and outlives each test, so the
 * fixture adds its two entries, records every change raised and takes everything out again at the
 * end. Values live in the preference store under the option's own key, which lets the tests check
 * the store directly or plant odd values in it.
 */
#include "shell/OptionsRegistry.h"

#include "platform/prefs/Prefs.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Options : public ::testing::Test {
 protected:
  Options() {
    platform::Prefs::Reload();
    // With no choices given, an entry is a switch that holds 0 or 1 and starts at 0.
    OptionsRegistry::Add({.label = "Easy controls", .key = "TestEasy"});
    OptionsRegistry::Add({.label = "Text size",
                          .key = "TestTextSize",
                          .defaultValue = 100,
                          .choices = {{100, "100%"}, {125, "125%"}, {150, "150%"}}});
    token = OptionsRegistry::Changed().Subscribe(
        [this](const std::string& key, int value) { changes.emplace_back(key, value); });
  }
  ~Options() override {
    // The callback captures this, so it must be gone before the fixture is. Removing the entries
    // keeps one test's changes, such as a replaced label, out of the next.
    OptionsRegistry::Changed().Unsubscribe(token);
    for (const char* key : {"TestEasy", "TestTextSize", "TestOther"}) OptionsRegistry::Remove(key);
  }

  testsupport::ScopedStorage storage;
  platform::EventToken token;
  std::vector<std::pair<std::string, int>> changes;
};

TEST_F(Options, ValuesReadAsTheDefaultUntilSetAndPersistInThePreferenceStore) {
  EXPECT_FALSE(OptionsRegistry::On("TestEasy"));
  EXPECT_EQ(OptionsRegistry::Value("TestTextSize"), 100);
  EXPECT_EQ(OptionsRegistry::Text("TestEasy"), "Off");
  EXPECT_EQ(OptionsRegistry::Text("TestTextSize"), "100%");

  ASSERT_TRUE(OptionsRegistry::Set("TestTextSize", 150));
  ASSERT_TRUE(OptionsRegistry::Next("TestEasy"));
  // Reading the store again shows that the values were written out and not just held in memory.
  platform::Prefs::Reload();
  EXPECT_EQ(platform::Prefs::GetInt("TestTextSize", 0), 150) << "a choice keeps its value, not its place";
  EXPECT_EQ(platform::Prefs::GetInt("TestEasy", -1), 1);
  EXPECT_TRUE(OptionsRegistry::On("TestEasy"));
  EXPECT_EQ(OptionsRegistry::Text("TestTextSize"), "150%");
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"TestTextSize", 150}, {"TestEasy", 1}}));
}

// The four presses start from the default of 100, so the third wraps from 150 back to the first
// choice.
TEST_F(Options, APressFlipsASwitchAndStepsAChoiceRoundToItsFirst) {
  std::vector<int> sizes;
  for (int press = 0; press < 4; ++press) {
    ASSERT_TRUE(OptionsRegistry::Next("TestTextSize"));
    sizes.push_back(OptionsRegistry::Value("TestTextSize"));
  }
  EXPECT_EQ(sizes, (std::vector<int>{125, 150, 100, 125}));
  ASSERT_TRUE(OptionsRegistry::Next("TestEasy"));
  ASSERT_TRUE(OptionsRegistry::Next("TestEasy"));
  EXPECT_FALSE(OptionsRegistry::On("TestEasy"));
}

// 130 is not among 100, 125 and 150, and a switch knows only 0 and 1. The next press steps from
// the default, 100 to 125, and not from the stored 130.
TEST_F(Options, AStoredValueThatIsNoneOfTheEntrysReadsAsItsDefault) {
  platform::Prefs::SetInt("TestTextSize", 130);
  platform::Prefs::SetInt("TestEasy", 7);
  EXPECT_EQ(OptionsRegistry::Value("TestTextSize"), 100);
  EXPECT_FALSE(OptionsRegistry::On("TestEasy"));
  ASSERT_TRUE(OptionsRegistry::Next("TestTextSize"));
  EXPECT_EQ(OptionsRegistry::Value("TestTextSize"), 125) << "a press goes on from the value shown";
}

TEST_F(Options, RefusedChangesStoreNothingAndRaiseNothing) {
  EXPECT_FALSE(OptionsRegistry::Set("TestTextSize", 130));
  EXPECT_FALSE(OptionsRegistry::Set("TestEasy", 2));
  EXPECT_FALSE(OptionsRegistry::Set("NoSuchOption", 1));
  EXPECT_FALSE(platform::Prefs::HasKey("TestTextSize"));
  EXPECT_FALSE(platform::Prefs::HasKey("NoSuchOption"));
  EXPECT_TRUE(changes.empty());
}

TEST_F(Options, EntriesKeepTheirOrderAReAddReplacesInPlaceAndBadEntriesAreRefused) {
  // Keeps only the test keys, since the static registry may hold other entries as well.
  const auto keys = [] {
    std::vector<std::string> found;
    for (const OptionEntry& entry : OptionsRegistry::Entries())
      if (entry.key.starts_with("Test")) found.push_back(entry.key);
    return found;
  };
  ASSERT_TRUE(OptionsRegistry::Add({.label = "Other", .key = "TestOther"}));
  // The key already exists, so the entry keeps its first place but takes the new label and
  // default. No value is stored for it, so it reads as on.
  ASSERT_TRUE(OptionsRegistry::Add({.label = "Big controls", .key = "TestEasy", .defaultValue = 1}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TestEasy", "TestTextSize", "TestOther"}));
  EXPECT_EQ(OptionsRegistry::Find("TestEasy")->label, "Big controls");
  EXPECT_TRUE(OptionsRegistry::On("TestEasy")) << "the new default";

  // Refused in turn for an empty label, a missing key, a switch default other than 0 or 1, and a
  // default of 5 that is not among the choices.
  EXPECT_FALSE(OptionsRegistry::Add({.label = "", .key = "TestBad"}));
  EXPECT_FALSE(OptionsRegistry::Add({.label = "No key"}));
  EXPECT_FALSE(OptionsRegistry::Add({.label = "Bad default", .key = "TestBad", .defaultValue = 3}));
  EXPECT_FALSE(OptionsRegistry::Add({.label = "Bad", .key = "TestBad", .defaultValue = 5, .choices = {{1, "1"}}}));
  EXPECT_EQ(OptionsRegistry::Find("TestBad"), nullptr);
}

}  // namespace
