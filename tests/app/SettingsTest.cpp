/*
 * Feeds Settings::Parse argument lists and a prepared environment, then checks the settings it
 * returns or the error text it leaves. A flag wins over its environment variable, which wins over
 * the default. For bad arguments Parse returns no value and explains itself through the string
 * passed in. The environment belongs to the whole process, so the fixture clears the variables
 * before and after each test.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value inherited from the shell would otherwise pass for a default.
    for (const char* name : kVariables) unsetenv(name);
  }
  void TearDown() override { SetUp(); }
  // A variable that Parse learns to read belongs in this list too, or a value set outside the
  // tests could change their results.
  static constexpr const char* kVariables[] = {"WOOFDEN_DATA_DIR", "WOOFDEN_CONFIG_DIR", "WOOFDEN_CLOUD_URL",
                                               "WOOFDEN_CLOUD_TOKEN", "WOOFDEN_CATALOG_URL", "WOOFDEN_SEED",
                                               "WOOFDEN_HEADLESS", "WOOFDEN_FIXED_DT", "WOOFDEN_SIGNED_IN_USER"};
};

TEST_F(SettingsTest, FlagsOverrideTheEnvironmentWhichOverridesTheDefaults) {
  setenv("WOOFDEN_DATA_DIR", "/env/data", 1);
  setenv("WOOFDEN_CLOUD_URL", "https://env.example", 1);
  setenv("WOOFDEN_CLOUD_TOKEN", "s3cret", 1);
  setenv("WOOFDEN_SEED", "12", 1);
  std::string error;
  // Both ways to give a value are mixed here: --seed=99 carries its own, --frames takes the next
  // argument. The environment says 12 for the seed, so 99 shows the flag winning, while the cloud
  // address has no flag here and keeps the environment's value.
  const auto settings = Settings::Parse({"--data-dir", "/flag/data", "--seed=99", "--headless", "--frames", "30"}, error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->dataFolder, "/flag/data");
  EXPECT_EQ(settings->cloudUrl, "https://env.example");
  EXPECT_EQ(settings->cloudToken, "s3cret");
  EXPECT_EQ(settings->seed, 99u);
  EXPECT_TRUE(settings->headless);
  EXPECT_EQ(settings->frames, 30);
  EXPECT_TRUE(settings->configFolder.empty());
  EXPECT_FALSE(Settings::Parse({}, error)->headless);
}

TEST_F(SettingsTest, TheFrameDeltaAndTheSignedInUserComeFromFlagsOrTheEnvironment) {
  std::string error;
  EXPECT_DOUBLE_EQ(Settings::Parse({}, error)->frameDelta, 1.0 / 60.0);
  setenv("WOOFDEN_FIXED_DT", "0.05", 1);
  setenv("WOOFDEN_SIGNED_IN_USER", "env-user:env@example.org", 1);
  EXPECT_DOUBLE_EQ(Settings::Parse({}, error)->frameDelta, 0.05);
  EXPECT_EQ(Settings::Parse({}, error)->signedInUser, "env-user:env@example.org");
  // --sign-in takes two arguments and joins them with a colon, the form the variable already
  // holds. --signed-in, further down, takes a single value as it is, and an id without an email
  // passes there.
  const auto settings = Settings::Parse({"--fixed-dt", "0.02", "--sign-in", "user-7", "pup@example.org"}, error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_DOUBLE_EQ(settings->frameDelta, 0.02);
  EXPECT_EQ(settings->signedInUser, "user-7:pup@example.org");
  EXPECT_EQ(Settings::Parse({"--signed-in", "user-8"}, error)->signedInUser, "user-8");
}

// The name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, and no duplicates. errorHas is just a piece of the message, so the wording around
// it can change without breaking the test.
struct BadFlag {
  const char* name;
  std::vector<std::string> arguments;
  const char* errorHas;
};

// SettingsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SettingsRefuses : public SettingsTest, public ::testing::WithParamInterface<BadFlag> {};

TEST_P(SettingsRefuses, ABadFlagWithAMessageNamingIt) {
  std::string error;
  EXPECT_FALSE(Settings::Parse(GetParam().arguments, error).has_value());
  EXPECT_NE(error.find(GetParam().errorHas), std::string::npos) << error;
}

// A frame delta of 0 or 5 is refused, while 0.02 and 0.05 pass in the test above. The id a:b is
// refused because a colon parts id and email in the joined value.
INSTANTIATE_TEST_SUITE_P(Flags, SettingsRefuses,
                         ::testing::Values(BadFlag{"unknown", {"--nope"}, "--nope"},
                                           BadFlag{"missing_value", {"--seed"}, "needs a value"},
                                           BadFlag{"not_a_number", {"--seed", "many"}, "--seed"},
                                           BadFlag{"negative_frames", {"--frames", "-3"}, "--frames"},
                                           BadFlag{"empty_folder", {"--data-dir="}, "--data-dir"},
                                           BadFlag{"zero_frame_delta", {"--fixed-dt", "0"}, "--fixed-dt"},
                                           BadFlag{"frame_delta_word", {"--fixed-dt", "fast"}, "--fixed-dt"},
                                           BadFlag{"huge_frame_delta", {"--fixed-dt=5"}, "--fixed-dt"},
                                           BadFlag{"unknown_ar_device", {"--ar", "maybe"}, "--ar"},
                                           BadFlag{"sign_in_one_value", {"--sign-in", "user-7"}, "two values"},
                                           BadFlag{"sign_in_joined", {"--sign-in=user-7"}, "two values"},
                                           BadFlag{"sign_in_colon_id", {"--sign-in", "a:b", "e@x.org"}, "--sign-in"},
                                           BadFlag{"sign_in_empty_email", {"--sign-in", "user-7", ""}, "--sign-in"},
                                           // A token on the command line would show in the process list.
                                           BadFlag{"token_flag", {"--cloud-token", "x"}, "unknown option"},
                                           BadFlag{"record_nowhere", {"--record="}, "--record"},
                                           BadFlag{"record_headless", {"--record", "s.txt", "--headless"},
                                                   "--record records a player at the window"},
                                           BadFlag{"record_a_script", {"--script", "a.txt", "--record", "b.txt"},
                                                   "neither --headless nor --script"}),
                         [](const auto& info) { return std::string(info.param.name); });

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as BadFlag;
// a failure then shows the short name.
void PrintTo(const BadFlag& flag, std::ostream* out) { *out << flag.name; }

}  // namespace
