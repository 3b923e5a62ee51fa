/*
 * Plays short scripts through ScriptDriver to check how a screenshot line reaches its hook and
 * what the hook's answer does to the run. Each test passes a lambda that notes the file name and
 * returns a string: empty means saved, while other text ends the script as an error.
 */
#include "app/ScriptDriver.h"

#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The driver on an empty engine, with a renderer stand-in that records what it was asked to save.
class ScriptScreenshot : public ::testing::Test {
 protected:
  // The wall clock is static state that outlives the test, so system time is put back for whatever
  // runs next.
  ~ScriptScreenshot() override { platform::WallClock::UseSystemTime(); }

  int Run(const std::string& script, ScriptDriver::ScreenshotHook hook) {
    ScriptDriver driver(engine, 1.0 / 60.0, out, std::move(hook));
    std::istringstream in(script);
    return driver.Run(in, errors);
  }

  platform::Engine engine;
  std::ostringstream out;
  std::ostringstream errors;
  std::vector<std::string> saved;
};

TEST_F(ScriptScreenshot, HandsEachFileToTheRenderer) {
  const int exitCode = Run("screenshot first.png\nframes 1\nscreenshot shots/second.png\n",
                           [this](const std::string& file) {
                             saved.push_back(file);
                             return std::string();
                           });
  EXPECT_EQ(exitCode, 0) << errors.str();
  EXPECT_EQ(saved, (std::vector<std::string>{"first.png", "shots/second.png"}));
}

TEST_F(ScriptScreenshot, StopsAtAShotThatCannotBeSaved) {
  const int exitCode = Run("frames 1\nscreenshot /no/such/folder/a.png\nscreenshot never.png\n",
                           [this](const std::string& file) {
                             saved.push_back(file);
                             return "cannot write the screenshot to " + file;
                           });
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(errors.str(), "script error: 2: cannot write the screenshot to /no/such/folder/a.png\n");
  EXPECT_EQ(saved.size(), 1u);
}

}  // namespace
