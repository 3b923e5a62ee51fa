/*
 * Reads the arguments, checks that the game can start and hands over to one runner, whose result
 * becomes the exit code. The build picks the windowed runner, browser or desktop, while headless
 * runs exist in both. Before a runner starts, 0 means that help or the version was printed, 1 that
 * no assets were found and 2 that the settings were bad.
 */
#ifdef __EMSCRIPTEN__
#include "app/BrowserRunner.h"
#else
#include "app/DesktopRunner.h"
#endif
#include "app/HeadlessRunner.h"
#include "app/Settings.h"
#include "platform/storage/Storage.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // The page packs the assets at /assets of its file system.
  setenv("WOOFDEN_ASSETS", "/assets", 0);
#endif
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Runs before Parse, which knows neither --help nor --version and would refuse them. A bad
  // option elsewhere on the line does not keep the help from showing.
  for (const auto& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::fputs(Settings::Usage().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::puts("woofden " WOOFDEN_VERSION);
      return 0;
    }
  }
  std::string error;
  const auto settings = Settings::Parse(arguments, error);
  if (!settings) {
    std::fprintf(stderr, "woofden: %s\n%s", error.c_str(), Settings::Usage().c_str());
#ifdef __EMSCRIPTEN__
    BrowserRunner::Cover("The address asks for a setting the game does not take: " + error +
                         ". Open woofden.html without the part after the question mark.");
#endif
    return 2;
  }
#ifndef __EMSCRIPTEN__
  // Without its data the game could show nothing but empty rooms: say where it looked instead.
  if (const auto search = platform::Storage::FindAssets(platform::Storage::BuiltInAssetPlaces()); search.found.empty()) {
    std::fprintf(stderr, "woofden: %s\n", search.Explain().c_str());
    return 1;
  }
#endif
  // Comes after the asset check, so outside the browser build a headless run needs the assets too.
  if (settings->headless) return HeadlessRunner(*settings).Run();
#ifdef __EMSCRIPTEN__
  return BrowserRunner(*settings).Run();
#else
  return DesktopRunner(*settings).Run();
#endif
}
