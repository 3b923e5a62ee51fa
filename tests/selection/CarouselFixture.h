#pragma once
// A carousel on a headless engine without the scene's art: the controller on
// a root whose first child is the carousel, a strip and an indicator row laid
// out by grids, as many panels with their texts and buttons as the test asks
// for, a loading screen, a currency panel and the failure panel. The packed
// puppy catalog is the real one; there is no player database, so the record
// in UserInfo::instance counts as loaded.

#include "data/UserInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "selection/DogSelectionController.h"
#include "selection/PuppySelectionPanelController.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CarouselFixture : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;
  static constexpr int kPackedPuppies = 8;
  static constexpr float kCellWidth = 400;
  static constexpr float kCellGap = 50;
  static constexpr float kDotWidth = 20;
  static constexpr float kDotGap = 10;
  inline static const std::string kHome = "Home";

  CarouselFixture();
  ~CarouselFixture() override;

  // Builds the scene for the record the test has put in place and lets the catalog load.
  void Build(int panels = kPackedPuppies);
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Past the carousel's guard against quick moves, and past every slide and scale.
  void Settle() { StepSeconds(1.1); }

  UserInfo& User() { return UserInfo::Instance(); }
  PuppySelectionPanelController& PanelAt(int index) { return *panels[static_cast<std::size_t>(index)]; }
  std::string Label(int index) { return PanelAt(index).buttonSelectText->text(); }
  float ScaleOf(int index) { return PanelAt(index).transform().localScale().x; }
  // The panels whose indicator shows the focused picture.
  std::vector<int> LitIndicators() const;
  std::vector<int> ChosenLabels();
  float StripX() const { return carousel->storeDogLayoutGroupRect->transform().localPosition().x; }
  float RowX() const { return carousel->storeDogIndicatorLayoutRect->transform().localPosition().x; }
  std::string ActiveScene() { return engine.scenes().GetActiveScene().name(); }

  testsupport::ScopedStorage storage;
  platform::Engine engine;
  DogSelectionController* carousel = nullptr;
  std::vector<PuppySelectionPanelController*> panels;
  std::vector<platform::Image*> indicators;
  platform::GameObject* loading = nullptr;
  platform::GameObject* carouselPanel = nullptr;
  platform::GameObject* currencyPanel = nullptr;
  platform::GameObject* failedPanel = nullptr;
  platform::Text* coinsText = nullptr;
  platform::Text* bucksText = nullptr;

 private:
  void BuildPanels(platform::GameObject& strip, int count);
};
