/*
 * Builds a small selection scene in code and drives it frame by frame, so that tests can watch the
 * carousel at work. The constructor puts a player record in place, the test may then alter it, and
 * Build makes the objects, wires the controller to them and runs the first two frames. After that
 * a test acts on the controller or a panel, steps time on, and reads back sprites, captions and
 * positions. The panels and indicators lists are filled in the order the controller receives them,
 * so a place in either list is also the carousel's index. Build appends to both lists without
 * clearing them, so it is meant to run once per test.
 */
#include "CarouselFixture.h"

#include "platform/core/Random.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/Picture.h"
#include "startup/LoadingScreen.h"

#include <memory>

namespace {

platform::GameObject& RectObject(platform::Scene& scene, platform::Transform* parent, const std::string& name) {
  platform::GameObject& object = scene.CreateGameObject(name, parent);
  object.AddComponent<platform::RectTransform>();
  return object;
}

platform::Text& TextUnder(platform::Scene& scene, platform::Transform* parent, const std::string& name) {
  return RectObject(scene, parent, name).AddComponent<platform::Text>();
}

platform::GridLayoutGroup& Row(platform::GameObject& object, float cell, float gap) {
  auto& grid = object.AddComponent<platform::GridLayoutGroup>();
  grid.SetCellSize({cell, cell});
  grid.SetSpacing({gap, 0});
  grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
  grid.SetConstraintCount(1);
  return grid;
}

}  // namespace

// Runs before the test body, which leaves the body free to change the record before it calls
// Build. The fixed seed makes random draws repeat from run to run.
CarouselFixture::CarouselFixture() {
  platform::Random::Seed(7);
  UserInfo::instance = std::make_shared<UserInfo>();
  engine.scenes().Register("Selection", [](platform::Scene&) {});
  engine.scenes().Register(kHome, [](platform::Scene&) {});
}

// The record hangs on a static member and would outlive the fixture; dropping it here keeps one
// test's puppies and coins out of the next.
CarouselFixture::~CarouselFixture() { UserInfo::instance.reset(); }

void CarouselFixture::Build(int panelCount) {
  {
    // The scope closes before Step(2), so the first frames run only once the whole tree stands and
    // the controller holds its references.
    platform::BuildScope scope(engine);
    platform::Scene& scene = engine.scenes().GetActiveScene();
    platform::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& root = RectObject(scene, &canvas.transform(), "DogSelectionController");
    carouselPanel = &RectObject(scene, &root.transform(), "PuppySelectionPanel");
    platform::GameObject& strip = RectObject(scene, &carouselPanel->transform(), "Strip");
    Row(strip, kCellWidth, kCellGap);
    // Starting away from zero shows whether a slide is measured from where the strip began: with
    // panel 3 focused it belongs at 25 - 450 * 3 = -1325, not at -1350. The indicator row's -5
    // serves the same end.
    strip.transform().SetLocalPosition({25, 0, 0});
    platform::GameObject& row = RectObject(scene, &carouselPanel->transform(), "Indicators");
    Row(row, kDotWidth, kDotGap);
    row.transform().SetLocalPosition({-5, 0, 0});
    BuildPanels(strip, panelCount);
    for (int i = 0; i < panelCount; ++i)
      indicators.push_back(&RectObject(scene, &row.transform(), "Dot" + std::to_string(i)).AddComponent<platform::Image>());
    currencyPanel = &RectObject(scene, &root.transform(), "CurrencyPanel");
    currencyPanel->SetActive(false);
    failedPanel = &RectObject(scene, &root.transform(), "LoadingFailed");
    failedPanel->SetActive(false);
    coinsText = &TextUnder(scene, &root.transform(), "Coins");
    bucksText = &TextUnder(scene, &root.transform(), "Gems");
    loading = &RectObject(scene, &canvas.transform(), "Loading");
    loading->AddComponent<LoadingScreen>().loadingScreen = *loading;

    carousel = &root.AddComponent<DogSelectionController>();
    carousel->mainSceneName = kHome;
    carousel->puppySelectionPanel = carouselPanel;
    carousel->currencyPanel = currencyPanel;
    carousel->loadingFailedPanel = failedPanel;
    carousel->coinsText = coinsText;
    carousel->bucksText = bucksText;
    carousel->storeDogLayoutGroupRect = strip.GetComponent<platform::RectTransform>();
    carousel->storeDogIndicatorLayoutRect = row.GetComponent<platform::RectTransform>();
    // Two separate picture objects are needed, since LitIndicators tells a lit dot by comparing
    // its sprite with indicatorToggleOn.
    carousel->indicatorToggleOn = std::make_shared<platform::Picture>();
    carousel->indicatorToggleOff = std::make_shared<platform::Picture>();
    for (PuppySelectionPanelController* panel : panels) carousel->selectionPanelControllers.emplace_back(panel);
    for (platform::Image* indicator : indicators) carousel->buttonIndicators.emplace_back(indicator);
  }
  Step(2);
}

void CarouselFixture::BuildPanels(platform::GameObject& strip, int count) {
  platform::Scene& scene = strip.scene();
  for (int i = 0; i < count; ++i) {
    platform::GameObject& object = RectObject(scene, &strip.transform(), "Panel" + std::to_string(i));
    // The size the tests expect of a panel out of focus; the focused one is expected at 1.
    object.transform().SetLocalScale(glm::vec3(0.7f));
    auto& panel = object.AddComponent<PuppySelectionPanelController>();
    panel.titleText = TextUnder(scene, &object.transform(), "Name");
    panel.costText = TextUnder(scene, &object.transform(), "Status");
    platform::GameObject& button = RectObject(scene, &object.transform(), "Select" + std::to_string(i));
    button.AddComponent<platform::Image>();
    panel.button = button.AddComponent<platform::Button>();
    panel.buttonSelectText = TextUnder(scene, &button.transform(), "Caption");
    panel.panelIndex = i;
    panels.push_back(&panel);
  }
}

void CarouselFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(kDelta);
}

// Adding 0.5 rounds to the nearest frame, because the cast alone would drop a frame whenever the
// quotient falls just short of a whole number: 1.1 s gives 66 frames and 0.15 s gives 9.
void CarouselFixture::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDelta + 0.5)); }

std::vector<int> CarouselFixture::LitIndicators() const {
  std::vector<int> lit;
  for (std::size_t i = 0; i < indicators.size(); ++i)
    if (indicators[i]->sprite() == carousel->indicatorToggleOn) lit.push_back(static_cast<int>(i));
  return lit;
}

std::vector<int> CarouselFixture::ChosenLabels() {
  std::vector<int> chosen;
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i]->buttonSelectText->text() == PuppySelectionPanelController::kSelectedText)
      chosen.push_back(static_cast<int>(i));
  return chosen;
}
