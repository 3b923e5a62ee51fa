#include "platform/storage/Storage.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(Storage::LoadTextResource("Data/Levels").value_or(""), "{\"Level\":[]}");
  EXPECT_FALSE(Storage::LoadTextResource("Data/Missing").has_value());
  EXPECT_EQ(Storage::StreamingAssetsFolder(), dir / "assets" / "StreamingAssets");
}

TEST_F(StorageTest, ResourceNamesCannotLeaveTheResourcesFolder) {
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
  const std::string keepData = savedData ? savedData : "";
  const std::string keepConfig = savedConfig ? savedConfig : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  const StoragePaths paths = Storage::DefaultPaths();
  EXPECT_EQ(paths.dataFolder, "/xdg/data/woofden");
  EXPECT_EQ(paths.cloudFolder, "/xdg/data/woofden-cloud");
  EXPECT_EQ(paths.configFolder.filename(), "woofden");
  EXPECT_NE(paths.configFolder.string().find(".config"), std::string::npos);
  if (savedData) setenv("XDG_DATA_HOME", keepData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (savedConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform
