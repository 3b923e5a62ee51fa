/*
 * Checks how Storage turns names and settings into folders. The fixture points the process-wide
 * paths at a temporary folder and then loads resources by name. A separate test sets XDG variables
 * and reads the default paths. The asset search tests build small folder trees, describe them in
 * an AssetPlaces value and ask FindAssets which folder wins, or what Explain says when none does.
 */
#include "platform/storage/Storage.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configured paths are shared by every test in the process, so they are saved here and put
    // back in TearDown, before the temporary folder they point into is destroyed.
    saved_ = Storage::Paths();
    Storage::Configure({.dataFolder = dir / "data", .configFolder = dir / "config",
                        .cloudFolder = dir / "cloud", .assetsFolder = dir / "assets"});
  }
  void TearDown() override { Storage::Configure(saved_); }

  testsupport::TempDir dir;

 private:
  StoragePaths saved_;
};

TEST_F(StorageTest, ResourcesAreFoundByNameBelowResources) {
  testsupport::WriteFile(dir / "assets" / "Resources" / "Data" / "Levels.json", "{\"Level\":[]}");
  // The name has neither the Resources folder nor an extension; "Data/Levels" becomes
  // assets/Resources/Data/Levels.json. The streaming folder lies beside Resources, not in it.
  EXPECT_EQ(Storage::LoadTextResource("Data/Levels").value_or(""), "{\"Level\":[]}");
  EXPECT_FALSE(Storage::LoadTextResource("Data/Missing").has_value());
  EXPECT_EQ(Storage::StreamingAssetsFolder(), dir / "assets" / "StreamingAssets");
}

TEST_F(StorageTest, ResourceNamesCannotLeaveTheResourcesFolder) {
  // The file really exists one level above Resources. "../secret" and "Data/../../secret" both
  // lead to it, so an empty answer comes from the refusal and not from a missing file. An absolute
  // name matters because joining it to a path with std::filesystem drops the folder in front.
  testsupport::WriteFile(dir / "assets" / "secret.json", "{}");
  testsupport::LogCapture log;
  for (const char* name : {"../secret", "Data/../../secret", "/etc/passwd", ""}) {
    EXPECT_FALSE(Storage::LoadTextResource(name).has_value()) << name;
  }
  EXPECT_TRUE(log.Contains("Refused to load the resource"));
}

TEST(StorageDefaults, FollowTheXdgFoldersAndKeepTheCloudStoreBesideTheData) {
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // A later setenv may invalidate the pointers from getenv, so the values are copied first.
  // Afterwards the pointers only tell whether a variable was set at all.
  const std::string keepData = savedData ? savedData : "";
  const std::string keepConfig = savedConfig ? savedConfig : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  // The XDG rules call for absolute paths and have relative ones ignored, so the configuration
  // folder falls back to one below ".config".
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  const StoragePaths paths = Storage::DefaultPaths();
  EXPECT_EQ(paths.dataFolder, "/xdg/data/woofden");
  EXPECT_EQ(paths.cloudFolder, "/xdg/data/woofden-cloud");
  EXPECT_EQ(paths.configFolder.filename(), "woofden");
  EXPECT_NE(paths.configFolder.string().find(".config"), std::string::npos);
  // A variable that was not set is removed again, since an empty value is not the same as none to
  // every reader.
  if (savedData) setenv("XDG_DATA_HOME", keepData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (savedConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}


// The folders of a machine that has the game's source and build tree, an
// installed copy in a DESTDIR and one in the prefix; each case gives some of
// them data and runs the program from one folder.
AssetPlaces Places(const testsupport::TempDir& dir, const std::string& program) {
  // An empty chosen folder means that the user picked none. dataFromBin is relative to the
  // program's folder: from stage/usr/bin it leads to stage/usr/share/woofden.
  return {.chosen = {},
          .executableFolder = dir / program,
          .buildFolder = dir / "src/build",
          .sourceAssets = dir / "src/assets",
          .dataFromBin = "../share/woofden",
          .installedAssets = dir / "usr/share/woofden"};
}

void GiveData(const testsupport::TempDir& dir, const std::string& folder) {
  testsupport::WriteFile(dir / folder / "Resources" / "Data" / "Levels.json", "{}");
}

TEST(AssetSearch, EachProgramFindsItsOwnData) {
  struct Case {
    const char* what;
    std::vector<std::string> withData;
    std::string program;
    std::string expected;  // empty: no data found
  };
  // The source tree counts only for programs inside src/build, at any depth. "src/build-old"
  // begins with the same letters, so the test must go by whole path parts, not by a text prefix.
  // From opt/bin the relative step leads to opt/share/woofden, which has no data, and the search
  // goes on to the prefix's folder.
  const std::vector<Case> cases = {
      {"the build tree plays the source tree's data, not an installed copy",
       {"src/assets", "usr/share/woofden"}, "src/build", "src/assets"},
      {"a program deeper in the build tree too", {"src/assets"}, "src/build/tools", "src/assets"},
      {"an installed tree in a DESTDIR uses the data beside it",
       {"src/assets", "stage/usr/share/woofden", "usr/share/woofden"}, "stage/usr/bin", "stage/usr/share/woofden"},
      {"an installed program without data beside it falls back on the prefix's",
       {"src/assets", "usr/share/woofden"}, "opt/bin", "usr/share/woofden"},
      {"a folder named like the build tree is not inside it", {"src/assets"}, "src/build-old", ""},
      {"data unpacked beside the program comes first", {"unpacked/assets", "src/assets"}, "unpacked", "unpacked/assets"},
      {"an installed program outside the build tree never plays the source tree's", {"src/assets"}, "usr/bin", ""},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that data given to one case cannot be found by the next.
    const testsupport::TempDir dir;
    for (const auto& folder : c.withData) GiveData(dir, folder);
    std::filesystem::create_directories(dir / c.program);
    const AssetsSearch search = Storage::FindAssets(Places(dir, c.program));
    // An empty expectation must not be joined to dir, as that would name the temporary folder
    // itself. The other side is made canonical because the temporary folder may be reached through
    // a symbolic link.
    EXPECT_EQ(search.found, c.expected.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(dir / c.expected))
        << c.what;
  }
}

TEST(AssetSearch, AChosenFolderIsTheOnlyPlaceLookedIn) {
  const testsupport::TempDir dir;
  GiveData(dir, "src/assets");
  GiveData(dir, "mine");
  AssetPlaces places = Places(dir, "src/build");
  places.chosen = dir / "mine";
  EXPECT_EQ(Storage::FindAssets(places).found, std::filesystem::weakly_canonical(dir / "mine"));
  // This folder does not exist. The program sits in the build tree and src/assets has data, yet
  // neither may stand in for a folder that was chosen; exactly one place is tried.
  places.chosen = dir / "empty";
  const AssetsSearch search = Storage::FindAssets(places);
  EXPECT_TRUE(search.found.empty());
  ASSERT_EQ(search.tried.size(), 1u);
  EXPECT_NE(search.Explain().find((dir / "empty").string()), std::string::npos);
}

TEST(AssetSearch, MissingDataNamesEveryPlaceAndTheWayOut) {
  const testsupport::TempDir dir;
  // Nothing has data here. From usr/bin the relative step gives usr/share/woofden, the same folder
  // as the prefix's, so two names cover the places to expect in the message.
  const AssetsSearch search = Storage::FindAssets(Places(dir, "usr/bin"));
  EXPECT_TRUE(search.found.empty());
  const std::string told = search.Explain();
  for (const auto& folder : {dir / "usr/bin/assets", dir / "usr/share/woofden"}) {
    EXPECT_NE(told.find(folder.string()), std::string::npos) << told;
  }
  EXPECT_NE(told.find("WOOFDEN_ASSETS"), std::string::npos) << told;
  EXPECT_EQ(told.find("src/assets"), std::string::npos) << "the source tree is no place for an installed program";
}

}  // namespace
}  // namespace platform
