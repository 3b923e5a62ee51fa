/*
 * Checks how Device turns a machine id into the identifier it hands out, and how its network flag
 * behaves. A test writes id files into a temporary folder, passes their paths to Device::Configure
 * and then reads Device::UniqueIdentifier. The identifier is worked out once and then held, so
 * changed files or settings count only after another Configure. All calls are static, so the state
 * is shared between tests.
 */
#include "platform/device/Device.h"

#include "platform/device/Sha256.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

class DeviceTest : public ::testing::Test {
 protected:
  // The settings belong to no object and would outlast the fixture, so the defaults are put back
  // here. The reachability test counts on starting from them.
  void TearDown() override { Device::Configure({}); }

  // A device whose machine-id files live in the temporary folder.
  DeviceSettings Settings() const {
    return DeviceSettings{.machineIdFiles = {dir / "machine-id", dir / "dbus-machine-id"},
                          .appKey = "test-key",
                          .fallbackIdFile = dir / "kept" / "device-id"};
  }

  // The key must match appKey in Settings(), or no comparison with an id read from a file can
  // hold.
  static std::string Expected(const std::string& machineId) { return Sha256::Hex(Sha256::Hmac("test-key", machineId)); }

  TempDir dir;
};

TEST_F(DeviceTest, IdentifierIsTheMachineIdHashedWithTheAppKey) {
  WriteFile(dir / "machine-id", "0123456789abcdef0123456789abcdef\n");
  Device::Configure(Settings());
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id, Expected("0123456789abcdef0123456789abcdef")) << "the trailing line break is not part of the id";
  EXPECT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos) << "the raw machine id must not show through";
}

TEST_F(DeviceTest, AnotherAppKeyGivesAnotherIdentifier) {
  WriteFile(dir / "machine-id", "same-machine");
  DeviceSettings settings = Settings();
  Device::Configure(settings);
  const std::string first = Device::UniqueIdentifier();
  settings.appKey = "another-game";
  Device::Configure(settings);
  EXPECT_NE(Device::UniqueIdentifier(), first);
}

TEST_F(DeviceTest, FallsBackToTheSecondFileWhenTheFirstIsMissingOrEmpty) {
  WriteFile(dir / "dbus-machine-id", "from-dbus\n");
  Device::Configure(Settings());
  EXPECT_EQ(Device::UniqueIdentifier(), Expected("from-dbus"));

  // Two blanks and a line break trim down to nothing, so this file counts as empty although it
  // exists.
  WriteFile(dir / "machine-id", "  \n");
  Device::Configure(Settings());
  EXPECT_EQ(Device::UniqueIdentifier(), Expected("from-dbus"));
}

TEST_F(DeviceTest, MachineWithoutAnIdKeepsARandomOneSoTheIdentifierStaysTheSame) {
  testsupport::LogCapture log;
  Device::Configure(Settings());
  const std::string first = Device::UniqueIdentifier();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_TRUE(log.Contains("no machine id"));
  const std::string kept = ReadFile(dir / "kept" / "device-id");
  ASSERT_FALSE(kept.empty());
  // The kept file has one more character after the id, which is not part of the hashed text, so it
  // is cut off here.
  EXPECT_EQ(first, Expected(kept.substr(0, kept.size() - 1)));

  // Configuring again drops the held identifier, which makes this the same as a new run of the
  // program.
  Device::Configure(Settings());
  EXPECT_EQ(Device::UniqueIdentifier(), first) << "a second run must find the kept id";
}

TEST_F(DeviceTest, OverrideIsTakenAsItIs) {
  WriteFile(dir / "machine-id", "real-machine");
  DeviceSettings settings = Settings();
  settings.identifierOverride = "device-under-test";
  Device::Configure(settings);
  EXPECT_EQ(Device::UniqueIdentifier(), "device-under-test");
}

TEST_F(DeviceTest, IdentifierStaysTheSameForTheRunEvenIfTheFileChanges) {
  WriteFile(dir / "machine-id", "first");
  Device::Configure(Settings());
  const std::string first = Device::UniqueIdentifier();
  WriteFile(dir / "machine-id", "second");
  EXPECT_EQ(Device::UniqueIdentifier(), first);
}

TEST_F(DeviceTest, ReachabilityFollowsTheSettingAndCanBeFlipped) {
  EXPECT_TRUE(Device::IsNetworkReachable());
  Device::Configure(DeviceSettings{.networkReachable = false});
  EXPECT_FALSE(Device::IsNetworkReachable());
  Device::SetNetworkReachable(true);
  EXPECT_TRUE(Device::IsNetworkReachable());
  Device::SetNetworkReachable(false);
  EXPECT_FALSE(Device::IsNetworkReachable());
}

}  // namespace
}  // namespace platform
