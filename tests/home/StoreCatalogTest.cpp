/*
 * Tests finding categories and items in the store catalog, choosing and loading item pictures, and
 * the life of particle pieces. The catalog tests fill a small list in memory, while the
 * packed-picture tests read the real store data and compare the pictures with each other. The
 * particle test steps its own engine by hand, so its counts follow from rate and lifetime.
 */
#include "startup/CloudStoreDatabase.h"

#include "data/JSONSerializer.h"
#include "home/ItemPictures.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/json/JsonNode.h"
#include "scenes/art/Shapes.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

namespace {

// The address is derived from the item name, so a test can tell from the URL alone which item was
// found. An empty item list is allowed and gives a category with nothing in it.
AssetInfo Category(const std::string& name, std::vector<std::string> items) {
  AssetInfo category;
  category.assetName = name;
  for (const std::string& item : items) {
    ItemAssetInfo entry;
    entry.itemName = item;
    entry.imageURL = "https://pictures.example/" + item + ".png";
    category.items.push_back(entry);
  }
  return category;
}

class StoreCatalog : public ::testing::Test {
 protected:
  // The second "Sleep" at index 4 is there to show that lookups stop at the first match, and
  // "Bath" is a category without items.
  StoreCatalog() {
    catalog.assetInfoList = {Category("Food", {"Milk Bowl", "Beef Bone"}), Category("Sleep", {"Bed 1"}),
                             Category("Bath", {}), Category("Play", {"Frisbee 1"}),
                             Category("Sleep", {"Bed 9"})};
  }
  // Must stay above catalog: members are initialised in declaration order, and the catalog is
  // created inside this engine's scene.
  platform::Engine engine;
  CloudStoreDatabase& catalog =
      engine.scenes().GetActiveScene().CreateGameObject("Catalog").AddComponent<CloudStoreDatabase>();
};

// The index is the position in the list, and -1 means no such category. "Bed 9" exists only in the
// second "Sleep", so it cannot be found by name.
TEST_F(StoreCatalog, CategoriesAreFoundByNameInTabOrderAndTheFirstOfANameWins) {
  const std::pair<const char*, int> cases[] = {{"Food", 0}, {"Sleep", 1}, {"Bath", 2}, {"Play", 3}, {"Toilet", -1}, {"", -1}};
  for (const auto& [name, index] : cases) EXPECT_EQ(catalog.GetNavbarIndex(name), index) << name;
  EXPECT_EQ(catalog.GetItemAssetInfo("Sleep", "Bed 9"), nullptr) << "only the first \"Sleep\" is looked in";
}

// A missing item gives an empty URL or a null entry, depending on the call. LoadHUDItems returns
// null outside 0 to 4, which includes the -1 that GetNavbarIndex gives for an unknown name.
TEST_F(StoreCatalog, ItemsAreFoundInTheirCategoryOnly) {
  EXPECT_EQ(catalog.GetItemImageURl("Food", "Beef Bone"), "https://pictures.example/Beef Bone.png");
  EXPECT_EQ(catalog.GetItemImageURl("Food", "Cake"), "");
  EXPECT_EQ(catalog.GetItemAssetInfo("Food", "Cake"), nullptr);
  EXPECT_EQ(catalog.GetItemAssetInfo("Sleep", "Milk Bowl"), nullptr);
  ASSERT_NE(catalog.GetItemAssetInfo("Play", "Frisbee 1"), nullptr);
  EXPECT_EQ(catalog.LoadHUDItems(0), &catalog.assetInfoList[0].items) << "the catalog's own list";
  EXPECT_EQ(catalog.LoadHUDItems(-1), nullptr);
  EXPECT_EQ(catalog.LoadHUDItems(5), nullptr);
}

struct AddressCase {
  const char* url;
  bool fetched;
};

// Only http and https count, whatever their case. Having "://" is not enough, and a relative path
// or an empty string is not a web address.
TEST(ItemPicturesTest, OnlyWebAddressesAreFetched) {
  const AddressCase cases[] = {{"https://host/pic.png", true},  {"HTTP://host/pic.png", true},
                               {"http://host/pic.png", true},   {"file:///etc/hostname", false},
                               {"ftp://host/pic.png", false},   {"Items/Sprites/Milk Bowl.png", false},
                               {"", false},                     {"javascript://x", false}};
  for (const AddressCase& c : cases) EXPECT_EQ(ItemPictures::IsWebAddress(c.url), c.fetched) << c.url;
}

// Categories and items share one list of seen pictures, so a category may not reuse an item's
// picture either. Each new picture is compared with those before it, and a name that occurs twice
// in the store would fail.
TEST(ItemPicturesTest, EveryCategoryAndItemOfThePackedStoreHasItsOwnPicture) {
  testsupport::ScopedStorage storage;
  const auto text = JSONSerializer::LoadJsonFromResources(CloudStoreDatabase::DB_FILENAMEAWS);
  ASSERT_TRUE(text.has_value());
  std::vector<ItemPictures::Picture> seen;
  for (const platform::JsonNode& json : platform::JsonNode::Parse(*text)["store"].Elements()) {
    const AssetInfo category = AssetInfo::FromJson(json);
    std::vector<std::string> names = {category.assetName};
    for (const ItemAssetInfo& item : category.items) names.push_back(item.itemName);
    for (const std::string& name : names) {
      const ItemPictures::Picture picture = ItemPictures::Packed(name);
      ASSERT_NE(picture, nullptr) << name;
      EXPECT_GE(picture->width, 128) << name << " is sharp enough for a store button";
      for (const ItemPictures::Picture& other : seen) EXPECT_NE(picture->rgba, other->rgba) << name << " is its own";
      seen.push_back(picture);
    }
  }
  // Guards against a store that parses to little or nothing, for which the loops above would pass
  // without checking much.
  EXPECT_GE(seen.size(), 20u);
}

// Parent steps, absolute paths and backslashes in a name must give null, even where the path would
// lead to an existing file.
TEST(ItemPicturesTest, ANameFromACatalogNeverLeavesThePicturesFolder) {
  testsupport::ScopedStorage storage;
  for (const char* name : {"../Data/Woofden_StoreDBAWS", "/etc/hostname", "..", "Sub\\\\Name"})
    EXPECT_EQ(ItemPictures::Packed(name), nullptr) << name;
}

// Thirty frames are half a second, so a rate of 30 makes about 15 pieces, and the limit of 16
// leaves one to spare. After Stop, 40 frames are about 0.67 seconds, longer than the 0.5 second
// lifetime, so the last piece has run out. The child count shows that the objects are gone too,
// not just uncounted.
TEST(ParticleEffectTest, PiecesComeWhilePlayingAndAllGoOnceStopped) {
  platform::Engine engine;
  platform::GameObject& emitter = engine.scenes().GetActiveScene().CreateGameObject("Crumbs");
  auto& effect = emitter.AddComponent<platform::ParticleEffect>();
  effect.piece = [](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    return art::Group(scene, parent, "Crumb");
  };
  effect.rate = 30;
  effect.lifetime = 0.5f;
  effect.Play();
  for (int k = 0; k < 30; ++k) engine.Step(1.0 / 60.0);
  EXPECT_GT(effect.liveParticles(), 5u);
  EXPECT_LE(effect.liveParticles(), 16u) << "each lives half a second";
  effect.Stop();
  for (int k = 0; k < 40; ++k) engine.Step(1.0 / 60.0);
  EXPECT_EQ(effect.liveParticles(), 0u);
  EXPECT_EQ(emitter.transform().childCount(), 0);
}

}  // namespace
