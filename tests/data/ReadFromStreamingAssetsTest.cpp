/*
 * Tests the sequence that copies the packed player record into the data folder, from a plain
 * folder and from an address with a scheme. A host component runs the sequence on a real engine,
 * and a frame hook polls the web layer so that fetches can finish. Each test picks its source
 * first, steps the engine until the file appears, then loads it.
 */
#include "data/JSONSerializer.h"

#include "data/PrefStrings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"

#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

namespace {

// It has no behaviour of its own and is there because a sequence is started on a component.
class SequenceHost : public platform::Component {};

// Copying the packed record runs as a sequence on a real engine, stepped at a fixed delta.
class ReadFromStreamingAssetsTest : public ::testing::Test {
 protected:
  void UseAssets(const std::string& folder) {
    platform::StoragePaths paths = platform::Storage::Paths();
    paths.assetsFolder = folder;
    platform::Storage::Configure(paths);
  }

  void Copy() {
    auto& host = engine.scenes().GetActiveScene().CreateGameObject("host").AddComponent<SequenceHost>();
    host.StartSequence(JSONSerializer::ReadFromStreamingAssets(PrefStrings::DB_FILENAME));
    // The limit of 200 frames, about 3.3 seconds of engine time, ends the loop if the file never
    // appears, and the check after it then fails.
    for (int frame = 0; frame < 200 && !JSONSerializer::PathExists(PrefStrings::DB_FILENAME); ++frame) {
      engine.Step(1.0 / 60.0);
    }
  }

  testsupport::ScopedStorage storage;
  // The path is taken while the assets folder is still the plain one, so it stays readable after
  // UseAssets points the storage elsewhere. It must stand after the storage member, since members
  // are built in order.
  const std::string packed = (platform::Storage::StreamingAssetsFolder() / PrefStrings::DB_FILENAME).string();
  platform::Engine engine;
  // Keeping the token as a member holds the hook for the whole test, and it is declared after the
  // engine it needs.
  platform::FrameHookToken poll = engine.AddFrameHook(platform::FramePhase::Input, [](double) { platform::Web::Poll(); });
};

TEST_F(ReadFromStreamingAssetsTest, CopiesThePackedRecordFromAPlainFolder) {
  Copy();
  EXPECT_EQ(JSONSerializer::Load(PrefStrings::DB_FILENAME), testsupport::ReadFile(packed));
}

TEST_F(ReadFromStreamingAssetsTest, FetchesAnAddressWithAScheme) {
  UseAssets("file://" + platform::Storage::Paths().assetsFolder.string());
  Copy();
  EXPECT_EQ(JSONSerializer::Load(PrefStrings::DB_FILENAME), testsupport::ReadFile(packed));
}

TEST_F(ReadFromStreamingAssetsTest, AFailedReadWritesAnEmptyFileThatLoadsNothing) {
  UseAssets("file:///no/such/assets");
  Copy();
  // The file must exist even though the read failed, because its appearance is what ends the wait
  // in Copy.
  EXPECT_TRUE(JSONSerializer::PathExists(PrefStrings::DB_FILENAME));
  EXPECT_EQ(JSONSerializer::Load(PrefStrings::DB_FILENAME), "");
}

}  // namespace
