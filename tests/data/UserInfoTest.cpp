/*
 * Checks how a player's record goes to JSON text and back: its defaults, the order of its members,
 * what a load makes of missing or misshapen ones, and what a write adds for food that is out of
 * its stacks. A load goes through SaveUserDataFromJson, which installs a new record, and the tests
 * then look at UserInfo::Instance(). A write calls PrepareForWriting before ToJson. The installed
 * record, its hooks and the clock are shared static state, so the fixture freezes the clock before
 * a test and resets them after it.
 */
#include "data/UserInfo.h"

#include "platform/core/DateText.h"
#include "platform/core/WallClock.h"
#include "platform/json/JsonNode.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

using platform::JsonNode;

class UserInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // New records and activity entries carry the current time, so the exact text "12/22/2026
    // 09:30:05" can be expected only with a fixed clock.
    platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 12, 22, 9, 30, 5));
  }
  void TearDown() override {
    platform::WallClock::UseSystemTime();
    // The record and the hooks are static and would carry over into the next test. A hook may also
    // refer to a test's local variable, which is gone by now.
    UserInfo::instance = std::make_shared<UserInfo>();
    UserInfo::onRecordInstalled = nullptr;
    UserInfo::foodOutOfStacks = nullptr;
  }

  // The reference is to the record installed at this moment. A further load swaps in another
  // object, so a test must not go on using an earlier reference after loading again.
  static UserInfo& Load(const std::string& text) {
    UserInfo::SaveUserDataFromJson(JsonNode::Parse(text));
    return UserInfo::Instance();
  }

  // PrepareForWriting is called on a record it may change, so a test that holds a const one passes
  // a copy.
  static std::string Written(UserInfo& record) {
    record.PrepareForWriting();
    return platform::JsonText(record.ToJson());
  }
};

TEST_F(UserInfoTest, ANewPlayersRecordWrittenAndReadBackHasTheStartingDefaults) {
  UserInfo created("player-1", "pup@example.org");
  const UserInfo& loaded = Load(Written(created));
  EXPECT_EQ(loaded.UUID, "player-1");
  EXPECT_EQ(loaded.email, "pup@example.org");
  EXPECT_EQ(loaded.coins, 1000);
  EXPECT_EQ(loaded.bucks, 25);
  EXPECT_EQ(loaded.experience, 0);
  EXPECT_EQ(loaded.lastRewardedLevel, 0);
  EXPECT_EQ(loaded.selectedPets, std::vector<std::string>{"Beagle"});
  EXPECT_EQ(loaded.unlockedPetIDs, std::vector<std::string>{"Beagle"});
  EXPECT_TRUE(loaded.unlockedAssetIDs.empty());
  EXPECT_EQ(loaded.lastSelectedBedId, "Bed 1");
  EXPECT_EQ(loaded.lastSelectedPlayId, "Fetch Ball 1");
  EXPECT_EQ(loaded.lastSelectedBathId, "Bathtub 1");
  EXPECT_EQ(loaded.lastSelectedRoom, "");
  EXPECT_FALSE(loaded.isAtIdleActivity);
  EXPECT_EQ(loaded.lastHappinessRewardTime, "");
  EXPECT_TRUE(loaded.foodInventoryDictionary.empty());
  EXPECT_TRUE(loaded.activityProgressDictionary.empty());
  EXPECT_EQ(loaded.lastTimeDBLoaded, "12/22/2026 09:30:05");
  ASSERT_TRUE(UserInfo::GetLastTimeDBLoaded(JsonNode::Parse(Written(created))).has_value());
}

// The input lists its members backwards, so an order taken over from it would show in the text.
// Some values don't survive the trip: icon "x" comes out as null and layoutIndex 3 as 0. The
// missing saveCount is written as 0, while "d" and "s" pass through unchanged although neither is
// a date.
TEST_F(UserInfoTest, TheWrittenFormHasEveryMemberInDeclarationOrderWhateverTheOrderItWasReadIn) {
  const UserInfo& loaded = Load(R"({"lastSaveTime":"s",
    "activityProgress":[{"lastTimeRewarded":"","lastTimeActivityDone":"t","lastProgressFillAmount":0.5,"id":"Sleep"}],
    "foodInventoryList":[{"progressFillAmount":0.25,"xp":10,"layoutIndex":3,"count":2,"icon":"x","iconURL":"u","id":"Puppy Kibble"}],
    "lastHappinessRewardTime":"","isAtIdleActivity":true,"lastTimeDBLoaded":"d","unlockedPetIDs":["Beagle"],
    "unlockedAssetIDs":["Bed 2"],"selectedPets":["Pug"],"lastSelectedBathId":"Bathtub 1","lastSelectedPlayId":"Frisbee 1",
    "lastSelectedBedId":"Bed 2","lastSelectedRoom":"Sleep","bucks":3,"coins":4,"experience":5,"lastRewardedLevel":1,
    "email":"e","UUID":"u"})");
  UserInfo copy = loaded;
  EXPECT_EQ(Written(copy),
            R"({"UUID":"u","email":"e","lastRewardedLevel":1,"experience":5,"coins":4,"bucks":3,)"
            R"("lastSelectedRoom":"Sleep","lastSelectedBedId":"Bed 2","lastSelectedPlayId":"Frisbee 1",)"
            R"("lastSelectedBathId":"Bathtub 1","selectedPets":["Pug"],"unlockedAssetIDs":["Bed 2"],)"
            R"("unlockedPetIDs":["Beagle"],"lastTimeDBLoaded":"d","isAtIdleActivity":true,"lastHappinessRewardTime":"",)"
            R"("foodInventoryList":[{"id":"Puppy Kibble","iconURL":"u","icon":null,"count":2,"layoutIndex":0,"xp":10,)"
            R"("progressFillAmount":0.25}],)"
            R"("activityProgress":[{"id":"Sleep","lastProgressFillAmount":0.5,"lastTimeActivityDone":"t",)"
            R"("lastTimeRewarded":""}],"saveCount":0,"lastSaveTime":"s"})");
}

TEST_F(UserInfoTest, ALoadInstallsANewRecordWithTheListsAbsentAndRunTimeOnlyFieldsReset) {
  // Holding the old pointer keeps the old record alive, so the new one can't turn up at the same
  // address and spoil the comparison below.
  const auto before = UserInfo::instance;
  const UserInfo& loaded = Load(R"({"foodInventoryList":[
      {"id":"Beef Bone","iconURL":"Items/Sprites/Beef Bone.png","icon":{"instanceID":7},"count":3,"layoutIndex":4,
       "xp":20,"progressFillAmount":0.25}]})");
  EXPECT_NE(UserInfo::instance, before) << "a load replaces the live object";
  // The entries end up in dictionaries keyed by id, and the optional lists themselves stay unset,
  // so the two can't disagree.
  EXPECT_FALSE(loaded.foodInventoryList.has_value());
  EXPECT_FALSE(loaded.activityProgress.has_value());
  const auto& food = loaded.foodInventoryDictionary.at("Beef Bone");
  EXPECT_EQ(food.count, 3);
  EXPECT_EQ(food.xp, 20);
  EXPECT_FLOAT_EQ(food.progressFillAmount, 0.25f);
  EXPECT_EQ(food.iconURL, "Items/Sprites/Beef Bone.png");
  EXPECT_EQ(food.layoutIndex, 0);
  EXPECT_EQ(food.icon, nullptr);
}

struct LenientCase {
  const char* name;
  const char* json;
};

// GoogleTest finds this overload and prints the case's name; without it a failure would show the
// struct's raw bytes.
void PrintTo(const LenientCase& c, std::ostream* out) { *out << c.name; }

class UserInfoLenientLoad : public UserInfoTest, public ::testing::WithParamInterface<LenientCase> {};

// Whatever shape the members have, a load never fails: what is missing or of
// another kind reads as empty, 0 or false.
TEST_P(UserInfoLenientLoad, ReadsMissingOrMisshapenMembersAsEmpty) {
  const UserInfo& loaded = Load(GetParam().json);
  EXPECT_TRUE(loaded.unlockedAssetIDs.empty());
  EXPECT_TRUE(loaded.selectedPets.empty());
  EXPECT_TRUE(loaded.foodInventoryDictionary.empty());
  EXPECT_TRUE(loaded.activityProgressDictionary.empty());
  EXPECT_EQ(loaded.coins, 0);
  EXPECT_EQ(loaded.UUID, "");
  EXPECT_FALSE(loaded.isAtIdleActivity);
}

// The names become part of the test names, so they may hold letters, digits and underscores but no
// spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UserInfoLenientLoad,
    ::testing::Values(LenientCase{"empty_object", "{}"}, LenientCase{"not_an_object", "[1,2,3]"},
                      LenientCase{"lists_not_arrays",
                                  R"({"unlockedAssetIDs":"Bed 2","selectedPets":{"a":1},"foodInventoryList":7,)"
                                  R"("activityProgress":"x","coins":"lots","UUID":null,"isAtIdleActivity":"no"})"},
                      LenientCase{"nulls", R"({"unlockedAssetIDs":null,"selectedPets":null,"coins":null})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The comparison with `repaired` is exact, order included, and that order is the loader's, not the
// text's: the Lists case has selectedPets first in its text and still reports unlockedAssetIDs
// first.
struct RepairCase {
  const char* name;
  const char* json;
  std::vector<std::string> repaired;  // the members reported, in reading order
};

void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

class UserInfoRepairs : public UserInfoTest, public ::testing::WithParamInterface<RepairCase> {};

// A member of the wrong type or out of range is reported by name (and logged);
// a missing one is an older record's and is not.
TEST_P(UserInfoRepairs, ReportEachMemberThatWasDefaultedOrClamped) {
  // Must exist before the load, or the messages the load causes go by unseen.
  testsupport::LogCapture log;
  const UserInfo& loaded = Load(GetParam().json);
  EXPECT_EQ(loaded.repairedOnLoad, GetParam().repaired);
  for (const std::string& name : GetParam().repaired)
    EXPECT_TRUE(log.Contains("\"" + name + "\" holds")) << name;
  EXPECT_TRUE(loaded.loadedOrMadeThisRun);
}

// A negative balance such as coins -5 is accepted, but a saveCount of -3 is not. 3000000000 is
// beyond a 32-bit int's 2147483647, and 1.5 is no whole number. An explicit null counts as a wrong
// type, unlike a missing member. Inside a list the name carries the index, so [1,"Bed 2",null]
// reports entries 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Members, UserInfoRepairs,
    ::testing::Values(
        RepairCase{"WellTyped", R"({"coins":-5,"bucks":3,"selectedPets":["Pug"],"saveCount":12})", {}},
        RepairCase{"Missing", "{}", {}},
        RepairCase{"BalancesOfOtherTypes", R"({"coins":"1,000","bucks":[],"experience":null,"lastRewardedLevel":true})",
                   {"coins", "bucks", "experience", "lastRewardedLevel"}},
        RepairCase{"BalancesOutOfRange", R"({"coins":1e300,"bucks":3000000000,"experience":1.5})",
                   {"coins", "bucks", "experience"}},
        RepairCase{"Lists", R"({"selectedPets":"Beagle","unlockedAssetIDs":[1,"Bed 2",null]})",
                   {"unlockedAssetIDs[0]", "unlockedAssetIDs[2]", "selectedPets"}},
        RepairCase{"Texts", R"({"lastSelectedRoom":5,"email":null,"isAtIdleActivity":"yes"})",
                   {"email", "lastSelectedRoom", "isAtIdleActivity"}},
        RepairCase{"Entries",
                   R"({"foodInventoryList":[3,{"id":"Bone","count":"2"}],)"
                   R"("activityProgress":[{"id":"Sleep","lastProgressFillAmount":7}],"saveCount":-3})",
                   {"foodInventoryList[0]", "foodInventoryList[1].count", "activityProgress[0].lastProgressFillAmount",
                    "saveCount"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Being reported doesn't mean that the value is lost. 1e300 is clamped to the largest int, the
// texts "1000" and "2" become numbers, and a fill amount of 7 becomes 1. A pet that is not a text
// is dropped, which leaves "Pug".
TEST_F(UserInfoTest, RepairedMembersLoadAsTheForgivingReaderMakesThem) {
  const UserInfo& loaded = Load(R"({"coins":1e300,"bucks":"1000","selectedPets":[1,"Pug"],)"
                                R"("foodInventoryList":[{"id":"Bone","count":"2"}],)"
                                R"("activityProgress":[{"id":"Sleep","lastProgressFillAmount":7}]})");
  EXPECT_EQ(loaded.coins, std::numeric_limits<int>::max());
  EXPECT_EQ(loaded.bucks, 1000) << "a number written as a text still counts";
  EXPECT_EQ(loaded.selectedPets, std::vector<std::string>{"Pug"});
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Bone").count, 2);
  EXPECT_FLOAT_EQ(loaded.activityProgressDictionary.at("Sleep").lastProgressFillAmount, 1.0f);
}

// The second entry is ignored, not added: the count stays 3, neither 9 nor 12.
TEST_F(UserInfoTest, ARepeatedIdKeepsTheFirstEntryAndSaysSo) {
  const UserInfo& loaded = Load(R"({
    "foodInventoryList":[{"id":"Beef Bone","count":3},{"id":"Beef Bone","count":9}],
    "activityProgress":[{"id":"Bath","lastProgressFillAmount":0.5},{"id":"Bath","lastProgressFillAmount":0.1}]})");
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Beef Bone").count, 3);
  EXPECT_FLOAT_EQ(loaded.activityProgressDictionary.at("Bath").lastProgressFillAmount, 0.5f);
}

TEST_F(UserInfoTest, ALoadTellsTheCloudPlayerDatabase) {
  int told = 0;
  // The lambda refers to a local, so the hook must not run once this body has ended; TearDown
  // removes it.
  UserInfo::onRecordInstalled = [&] { ++told; };
  Load("{}");
  EXPECT_EQ(told, 1);
}

TEST_F(UserInfoTest, UnlockAssetAddsAnIdOnlyOnce) {
  UserInfo& record = Load(R"({"unlockedAssetIDs":["Bed 2"]})");
  record.UnlockAsset("Bed 2");
  record.UnlockAsset("Frisbee 1");
  record.UnlockAsset("Frisbee 1");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(record.unlockedAssetIDs, (std::vector<std::string>{"Bed 2", "Frisbee 1"}));
}

// Reads the parsed JSON directly, without installing it as the record. The last case settles the
// order of day and month: 01/02 is 2 January.
TEST_F(UserInfoTest, GetLastTimeDBLoadedIsNothingForTextThatIsNotADate) {
  for (const char* json : {R"({"lastTimeDBLoaded":"yesterday"})", R"({})", R"({"lastTimeDBLoaded":12})"}) {
    EXPECT_FALSE(UserInfo::GetLastTimeDBLoaded(JsonNode::Parse(json)).has_value()) << json;
  }
  const auto moment = UserInfo::GetLastTimeDBLoaded(JsonNode::Parse(R"({"lastTimeDBLoaded":"01/02/2026 03:04:05"})"));
  ASSERT_TRUE(moment.has_value());
  EXPECT_EQ(*moment, *platform::DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
}

TEST_F(UserInfoTest, ANewActivityEntryIsEmptyAndDoneNow) {
  const ActivityProgress progress("Toilet");
  EXPECT_EQ(progress.id, "Toilet");
  EXPECT_EQ(progress.lastProgressFillAmount, 0.0f);
  EXPECT_EQ(progress.lastTimeActivityDone, "12/22/2026 09:30:05");
  EXPECT_EQ(progress.lastTimeRewarded, "");
}

}  // namespace

namespace {

// A write adds what foodOutOfStacks returns to the counts. The bone stack of 1 gains 2 and is
// written as 3. Milk Bowl has no stack in the record, so an entry is made from the item itself,
// with count 2 and xp 5.
TEST_F(UserInfoTest, AWrittenRecordHoldsTheFoodOutOfItsStacks) {
  UserInfo record("player-1", "");
  UserInfo::FoodInventory bone{
      .id = "Beef Bone", .iconURL = "", .icon = nullptr, .count = 1, .layoutIndex = 0, .xp = 20, .progressFillAmount = 0};
  record.foodInventoryDictionary["Beef Bone"] = bone;
  UserInfo::FoodInventory milk{.id = "Milk Bowl", .iconURL = "Items/Sprites/Milk Bowl.png", .icon = nullptr, .count = 2,
                               .layoutIndex = 0, .xp = 5, .progressFillAmount = 0.08f};
  // Two bones and the only two milk bowls are on the table.
  UserInfo::foodOutOfStacks = [milk] {
    UserInfo::FoodInventory served = milk;
    served.id = "Beef Bone";
    // Differs from the stack's 20, so the check below can tell whose xp was written.
    served.xp = 0;
    return std::vector<UserInfo::FoodInventory>{served, milk};
  };
  const UserInfo& loaded = Load(Written(record));
  ASSERT_EQ(loaded.foodInventoryDictionary.size(), 2u);
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Beef Bone").count, 3);
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Beef Bone").xp, 20) << "what a stack gives is the stack's";
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Milk Bowl").count, 2);
  EXPECT_EQ(loaded.foodInventoryDictionary.at("Milk Bowl").xp, 5);
  EXPECT_EQ(record.foodInventoryDictionary.at("Beef Bone").count, 1) << "the live stacks are left as they are";
}

}  // namespace
