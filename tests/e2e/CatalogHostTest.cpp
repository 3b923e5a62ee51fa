/*
 * Stands a small HTTP server in for the catalog host and checks which catalog and which pictures
 * the store ends up with. A test fills the replies with Serve and ServeCatalog, enters the home,
 * and waits with CatalogIn until a catalog is loaded. Any path without a reply is answered with
 * 404, which is how absent pictures and an absent catalog are played. The replies are shared
 * between the test and the server's handler, so both reach them under the mutex.
 */
#include "HomeStoreFixture.h"

#include "TestHttpServer.h"

#include "data/PrefStrings.h"
#include "home/ItemPictures.h"
#include "platform/json/JsonWriter.h"
#include "startup/CloudStoreDatabase.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// A 2x2 picture, all one green: told apart from every packed picture at a glance.
const std::string kGreenPng = [] {
  const unsigned char bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
      0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
      0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0, 0x3a, 0x21, 0xf7, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x41, 0x44, 0x07,
      0xbd, 0x70, 0x79, 0x10, 0xb6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed because the data holds zero bytes; a string made from the pointer alone
  // would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}();

// The same picture's header claiming 5000 pixels a side: refused before any pixel is decoded.
std::string HugePng() {
  std::string png = kGreenPng;
  // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes with the
  // highest first. Hex 1388 is 5000. The explicit length of 4 is needed because the literal begins
  // with zero bytes.
  for (int side : {16, 20}) png.replace(static_cast<std::size_t>(side), 4, std::string("\x00\x00\x13\x88", 4));
  return png;
}

platform::JsonWriter CatalogItem(const std::string& name, const std::string& imageURL, int coins, bool consumable,
                          const std::string& type) {
  return {{"itemName", name},  {"imageURL", imageURL},    {"priceCoin", coins},
          {"priceBucks", 0},   {"levelRequired", 1},      {"xp", 5},
          {"progressFillAmount", 0.1f}, {"consumable", consumable}, {"type", type}};
}

class CatalogHost : public HomeStore {
 protected:
  CatalogHost()
      : server([this](const webtest::HttpRequest& request) {
          std::lock_guard<std::mutex> lock(mutex);
          // The whole request target is the key, so a path given to Serve must match it exactly,
          // leading slash included.
          const auto found = replies.find(request.target);
          return found != replies.end() ? found->second : webtest::HttpReply{.status = 404, .body = "nothing here"};
        }) {
    // Set while the fixture is built, before a test calls EnterHome, so the game has the server's
    // address by the time it looks for a catalog.
    game.settings().catalogUrl = server.Url("/");
  }

  void Serve(const std::string& path, webtest::HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = std::move(reply);
  }
  void ServeCatalog(const platform::JsonWriter& store) {
    Serve("/woofden/database/Woofden_StoreDB.json", {.body = platform::JsonText(platform::JsonWriter{{"store", store}})});
  }
  std::string Pic(const std::string& name) const { return server.Url("/pics/" + name); }

  static const ItemAssetInfo* InCatalog(const std::string& type, const std::string& name) {
    return Home().cloudStoreDB->GetItemAssetInfo(type, name);
  }
  // Says that a catalog is in, not which one: canLoadStore also becomes true when the packed
  // catalog is used. Ask catalogFromHost to tell them apart.
  bool CatalogIn() { return game.RunUntil([] { return Home().cloudStoreDB->canLoadStore; }, 600); }

  // The mutex and the replies are declared before the server, so they are built before it and
  // destroyed after it. The handler uses both, and must not outlive them.
  std::mutex mutex;
  std::map<std::string, webtest::HttpReply> replies;
  webtest::TestHttpServer server;
};

TEST_F(CatalogHost, AHostedCatalogListsItsFirstTabAtOnceWithItsPictures) {
  ServeCatalog(platform::JsonWriter::array(
      {{{"assetName", "Food"},
        {"imageURL", Pic("food.png")},
        {"items", platform::JsonWriter::array({CatalogItem("Hosted Treat", Pic("treat.png"), 15, true, "Food"), nullptr,
                                                CatalogItem("Milk Bowl", Pic("missing.png"), 25, true, "Food")})}},
       {{"assetName", "Sleep"}, {"imageURL", Pic("sleep.png")}, {"items", platform::JsonWriter::array()}}}));
  // Two of the four pictures named in the catalog are served. The requests for missing.png and
  // sleep.png get the 404, and their icons must be the packed ones.
  Serve("/pics/treat.png", {.body = kGreenPng});
  Serve("/pics/food.png", {.body = kGreenPng});
  EnterHome();
  ASSERT_TRUE(CatalogIn());
  EXPECT_TRUE(Home().cloudStoreDB->catalogFromHost());
  ASSERT_EQ(Home().cloudStoreDB->assetInfoList.size(), 2u);
  EXPECT_EQ(Home().cloudStoreDB->assetInfoList[0].items.size(), 2u) << "the null between two items is skipped";
  ASSERT_TRUE(game.RunUntil([] { return Store()->ShownItems().size() == 2; }, 300))
      << "the hosted catalog lists tab 0 as soon as it is in";
  EXPECT_EQ(Store()->navBarIcons.at(0)->width, 2) << "the tab's picture came from the host";
  EXPECT_EQ(InCatalog("Food", "Hosted Treat")->icon->width, 2);
  EXPECT_EQ(InCatalog("Food", "Milk Bowl")->icon, ItemPictures::Packed("Milk Bowl")) << "a picture the host lacks";
  EXPECT_EQ(Store()->navBarIcons.at(1), ItemPictures::Packed("Sleep"));
}

struct RefusedCase {
  const char* name;
  std::string url;  // below the test server, or a whole address
  webtest::HttpReply reply;
};

class RefusedPicture : public CatalogHost, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPicture, FallsBackToThePackedPictureOfTheSameName) {
  const RefusedCase& c = GetParam();
  // An address with a scheme goes into the catalog unchanged and nothing is served for it. A bare
  // name such as huge.png is served under /pics/ and turned into a full address on the test
  // server.
  const bool local = c.url.find("://") != std::string::npos;
  const std::string url = local ? c.url : Pic(c.url);
  if (!local) Serve("/pics/" + c.url, c.reply);
  ServeCatalog(platform::JsonWriter::array(
      {{{"assetName", "Food"}, {"imageURL", ""},
        {"items", platform::JsonWriter::array({CatalogItem("Milk Bowl", url, 25, true, "Food")})}}}));
  EnterHome();
  ASSERT_TRUE(CatalogIn());
  ASSERT_TRUE(OpenStore(PrefStrings::EatID));
  EXPECT_EQ(InCatalog("Food", "Milk Bowl")->icon, ItemPictures::Packed("Milk Bowl")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    CatalogHost, RefusedPicture,
    ::testing::Values(RefusedCase{"TooManyPixels", "huge.png", {.body = HugePng()}},
                      RefusedCase{"TooManyBytes", "big.png", {.body = std::string(ItemPictures::kMaxBytes + 1, 'x')}},
                      RefusedCase{"NotAPicture", "page.png", {.body = "<html>hello</html>"}},
                      RefusedCase{"ServerError", "broken.png", {.status = 500, .body = "oops"}},
                      RefusedCase{"LocalFile", "file:///etc/hostname", {}},
                      RefusedCase{"OtherScheme", "ftp://example.invalid/x.png", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No reply is set, so the server is running but answers the catalog request with 404; that is the
// failure tried here, not a refused connection.
TEST_F(CatalogHost, AHostThatIsDownLeavesThePackedCatalog) {
  EnterHome();
  ASSERT_TRUE(CatalogIn());
  EXPECT_FALSE(Home().cloudStoreDB->catalogFromHost());
  EXPECT_EQ(Home().cloudStoreDB->assetInfoList.size(), 4u);
  ASSERT_TRUE(OpenStore(PrefStrings::SleepID));
}

TEST_F(CatalogHost, ListingAnEmptyFoodTabStillBuildsTheFoodButtons) {
  // Given before the home is entered, so the food is already owned when the list of buttons is
  // built. Two of one food make a single button: one layout with one child, as checked at the end.
  GiveFood("Beef Bone", 2);
  ServeCatalog(platform::JsonWriter::array(
      {{{"assetName", "Food"}, {"imageURL", ""}, {"items", platform::JsonWriter::array()}},
       {{"assetName", "Sleep"}, {"imageURL", ""},
        {"items", platform::JsonWriter::array({CatalogItem("Bed 1", "", 0, false, "Sleep")})}}}));
  EnterHome();
  ASSERT_TRUE(CatalogIn());
  ASSERT_TRUE(game.RunUntil([] { return Home().foodInventory.foodInventoryLoaded; }, 60));
  EXPECT_TRUE(Store()->ShownItems().empty());
  ASSERT_EQ(Home().foodInventory.foodItemLayouts.size(), 1u);
  EXPECT_EQ(Home().foodInventory.foodItemLayouts[0]->transform().childCount(), 1);
}

}  // namespace
