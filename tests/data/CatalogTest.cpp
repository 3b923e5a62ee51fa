/*
 * Tests how the catalog records are read from JSON, then checks the packed catalogs themselves.
 * The first tests parse small literals to pin the defaults and the handling of null entries. The
 * fixture tests load the real resource files through JSONSerializer, turn them into the same
 * record types and check the rules that the content must keep, so an edit to a catalog can fail
 * here without a change in code.
 */
#include "data/AssetInfo.h"
#include "data/JSONSerializer.h"
#include "data/LevelInfo.h"
#include "data/PetCollectionInfo.h"

#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::JsonNode;

TEST(CatalogRecords, ReadTheirMembersByNameWithDefaultsForWhatIsMissing) {
  // The "extra" member has no field in the record and must be ignored, while the absent coin price
  // must come out as 0.
  const ItemAssetInfo item = ItemAssetInfo::FromJson(JsonNode::Parse(
      R"({"progressFillAmount":0.25,"itemName":"Beef Bone","priceBucks":2,"consumable":true,"xp":20,"extra":1})"));
  EXPECT_EQ(item.itemName, "Beef Bone");
  EXPECT_EQ(item.priceBucks, 2);
  EXPECT_EQ(item.priceCoin, 0);
  EXPECT_TRUE(item.consumable);
  EXPECT_FLOAT_EQ(item.progressFillAmount, 0.25f);
  EXPECT_EQ(item.type, "") << "a missing type is the empty text";

  const LevelInfo level = LevelInfo::FromJson(JsonNode::Parse(R"({"levelId":3,"rewardCoins":150})"));
  EXPECT_EQ(level.levelId, 3);
  EXPECT_EQ(level.experience, 0);
  EXPECT_EQ(level.rewardCoins, 150);

  const PetCollectionInfo puppy = PetCollectionInfo::FromJson(JsonNode::Parse(R"({"assetName":"Pug","priceBucks":2.5})"));
  EXPECT_EQ(puppy.assetName, "Pug");
  EXPECT_FLOAT_EQ(puppy.priceBucks, 2.5f) << "puppy prices keep their fraction";
}

TEST(CatalogRecords, ACategorySkipsNullItemsAndMayHaveNone) {
  // The null sits between two real items, so the result must close the gap and keep the order: the
  // frisbee moves from index 2 to index 1.
  const AssetInfo category = AssetInfo::FromJson(
      JsonNode::Parse(R"({"assetName":"Play","items":[{"itemName":"Fetch Ball 1"},null,{"itemName":"Frisbee 1"}]})"));
  ASSERT_EQ(category.items.size(), 2u);
  EXPECT_EQ(category.items[0].itemName, "Fetch Ball 1");
  EXPECT_EQ(category.items[1].itemName, "Frisbee 1");
  EXPECT_TRUE(AssetInfo::FromJson(JsonNode::Parse(R"({"assetName":"Bath"})")).items.empty());
}

// The packed content is what a new player meets first, so its balance is pinned here.
class PackedCatalogs : public ::testing::Test {
 protected:
  static JsonNode Resource(const std::string& file) {
    // A file that cannot be loaded is recorded as a failure by name, and the test goes on with an
    // empty text.
    const auto text = JSONSerializer::LoadJsonFromResources(file);
    EXPECT_TRUE(text.has_value()) << file;
    return JsonNode::Parse(text.value_or(""));
  }
  testsupport::ScopedStorage storage;
};

TEST_F(PackedCatalogs, LevelsRiseFasterAsTheyRiseAndPayRewards) {
  std::vector<LevelInfo> levels;
  for (const auto& json : Resource("Woofden_LevelDB.json")["Level"].Elements()) levels.push_back(LevelInfo::FromJson(json));
  // This stops the test when the list is too short, because the lines below index into it.
  ASSERT_GE(levels.size(), 30u);
  EXPECT_EQ(levels[0].experience, 0);
  // Comparing two steps takes three levels, so the loop starts at the third. Experience of 0, 100
  // and 250 would give steps of 100 and 150, which passes; equal steps pass too, but a smaller one
  // fails.
  for (std::size_t i = 2; i < levels.size(); ++i) {
    const int step = levels[i].experience - levels[i - 1].experience;
    const int previousStep = levels[i - 1].experience - levels[i - 2].experience;
    EXPECT_GE(step, previousStep) << "level " << i + 1;
    EXPECT_GT(levels[i].rewardCoins, 0) << "level " << i + 1;
    EXPECT_GT(levels[i].rewardBucks, 0) << "level " << i + 1;
  }
}

TEST_F(PackedCatalogs, TheStoreHasItsCategoriesInTabOrderWithFreeFirstItems) {
  std::vector<AssetInfo> store;
  for (const auto& json : Resource("Woofden_StoreDBAWS.json")["store"].Elements()) store.push_back(AssetInfo::FromJson(json));
  // The count is asserted first because the rest of the test finds the categories by their index.
  ASSERT_EQ(store.size(), 4u);
  EXPECT_EQ(store[0].assetName, "Food");
  EXPECT_EQ(store[1].assetName, "Sleep");
  EXPECT_EQ(store[2].assetName, "Bath");
  EXPECT_EQ(store[3].assetName, "Play");

  int affordableFoods = 0;
  ASSERT_GE(store[0].items.size(), 8u);
  for (const auto& food : store[0].items) {
    EXPECT_TRUE(food.consumable) << food.itemName;
    EXPECT_EQ(food.type, "Food") << food.itemName;
    // The inequality works as an exclusive or: an item priced in both currencies fails, and so
    // does an item with no price.
    EXPECT_TRUE((food.priceCoin > 0) != (food.priceBucks > 0)) << food.itemName << " has one price";
    EXPECT_GT(food.xp, 0) << food.itemName;
    EXPECT_GE(food.progressFillAmount, 0.05f) << food.itemName;
    EXPECT_LE(food.progressFillAmount, 0.5f) << food.itemName;
    // Foods sold for bucks do not count here. At 200 coins or less, 1000 coins pay for at least
    // five servings.
    if (food.priceCoin > 0 && food.priceCoin <= 200) ++affordableFoods;
  }
  EXPECT_GE(affordableFoods, 4) << "a new player's 1000 coins buy several foods";

  const std::set<std::string> defaults = {"Bed 1", "Bathtub 1", "Fetch Ball 1"};
  std::set<std::string> names;
  // Food at index 0 is left out, since its items are consumable and all have a price, while the
  // other categories start with a free item that is kept.
  for (std::size_t c = 1; c < store.size(); ++c) {
    ASSERT_GE(store[c].items.size(), 4u) << store[c].assetName;
    const auto& first = store[c].items[0];
    EXPECT_EQ(first.priceCoin + first.priceBucks, 0) << first.itemName << " is free";
    // The first item's name must be one of the defaults, so renaming it in the catalog means
    // changing the set above as well.
    EXPECT_TRUE(defaults.count(first.itemName)) << first.itemName << " is a new player's default";
    for (std::size_t i = 0; i < store[c].items.size(); ++i) {
      const auto& item = store[c].items[i];
      EXPECT_FALSE(item.consumable) << item.itemName;
      EXPECT_EQ(item.type, store[c].assetName) << item.itemName;
      if (i > 0) {
        EXPECT_GT(item.priceCoin + item.priceBucks, 0) << item.itemName;
      }
      // The set is shared by the three categories, so a bed and a toy with the same name clash as
      // well. Food names are not entered.
      EXPECT_TRUE(names.insert(item.itemName).second) << item.itemName << " is an id and must be unique";
    }
  }
  for (const char* toy : {"Ball", "Stick", "Frisbee"}) {
    bool found = false;
    // The match is on a part of the name, so "Fetch Ball 1" counts as a ball. Index 3 is Play, as
    // asserted above.
    for (const auto& item : store[3].items) found = found || item.itemName.find(toy) != std::string::npos;
    EXPECT_TRUE(found) << "the toys include a " << toy;
  }
}

TEST_F(PackedCatalogs, ThePuppiesStartWithTheBeagle) {
  const auto puppies = Resource("Woofden_PetCollectionDB.json")["PetCollection"].Elements();
  // The length check also guards the access to the first entry below.
  ASSERT_GE(puppies.size(), 7u);
  EXPECT_EQ(PetCollectionInfo::FromJson(puppies[0]).assetName, "Beagle");
}

}  // namespace
