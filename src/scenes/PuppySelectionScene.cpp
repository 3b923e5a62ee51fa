/*
 * Builds the puppy selection scene in code: camera, canvas, carousel, swipe input and the shared
 * services. The card count is settled first from the packed catalog, the HUD is laid out for that
 * many, and its parts are then handed to the carousel controller and to one panel controller per
 * card. Clicks and swipes travel back to the carousel through handlers that hold a Ref and test it
 * before use. The canvas must exist before the carousel, and the carousel before the swipes and
 * the easy controls, since each step takes what the earlier one returned.
 */
#include "scenes/PuppySelectionScene.h"

#include "data/JSONSerializer.h"
#include "data/PrefStrings.h"
#include "home/UserAssets.h"
#include "platform/engine/Ref.h"
#include "platform/json/JsonNode.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/ui/Canvas.h"
#include "puppy/SwipeController.h"
#include "scenes/EasyControlsWiring.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/SelectionCardLook.h"
#include "scenes/art/SelectionHud.h"
#include "scenes/art/SelectionModelDock.h"
#include "scenes/art/Shapes.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "scenes/templates/AdOverlay.h"
#include "scenes/templates/Fade.h"
#include "scenes/templates/Sound.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/Exit.h"
#include "scenes/templates/LoadingPanel.h"
#include "selection/DogSelectionController.h"
#include "selection/PuppySelectionPanelController.h"
#include "shell/HideButton.h"
#include "shell/LoadScene.h"
#include "shell/ScreenResolutionFixWithScale.h"
#include "shell/NotificationAlertController.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

#include <functional>
#include <optional>

namespace scenes {
namespace {

// The proceed button's wait before the home loads, so the loading screen is seen to come up.
constexpr float kProceedDelay = 0.5f;
constexpr glm::vec4 kBackdrop{0.98f, 0.80f, 0.55f, 1};

// One card per puppy of the packed catalog; a host's catalog is shown on as many.
int CatalogSize() {
  // A catalog that is absent or does not parse leaves the optional empty, which counts as zero
  // puppies below instead of stopping the scene from being built.
  const std::optional<std::string> text = JSONSerializer::LoadJsonFromResources(DogSelectionController::DB_FILENAME);
  const std::optional<platform::JsonNode> catalog =
      text ? platform::JsonNode::TryParse(*text) : std::optional<platform::JsonNode>();
  const std::size_t puppies = catalog ? (*catalog)["PetCollection"].Elements().size() : 0;
  // Zero puppies falls back to one card per built-in breed, so a catalog of 6 gives 6 cards, while
  // an empty or unreadable one gives as many as there are breeds.
  return static_cast<int>(puppies > 0 ? puppies : art::PuppyBreeds().size());
}

// Made first, so the puppies' look-at finds it when they are enabled.
void BuildCamera(platform::Scene& scene) {
  platform::GameObject& object = scene.CreateGameObject("Main Camera");
  object.SetTag(platform::Camera::kMainCameraTag);
  auto& camera = object.AddComponent<platform::Camera>();
  camera.SetFieldOfView(40);
  camera.SetClipPlanes(0.3f, 100);
  camera.SetClearColor(kBackdrop);
}

// Gives card number `index` its place in the 3D world. The stand and the backdrop are both made
// without a parent, so neither follows the card's layout by itself; the dock on the stand holds
// the panel, the card's window and the backdrop that belong together.
void BuildStand(platform::Scene& scene, const art::SelectionCardParts& card, PuppySelectionPanelController& panel,
                int index) {
  platform::GameObject& stand = art::Group(scene, nullptr, "PuppyStand" + std::to_string(index));
  art::Shape(scene, &stand.transform(), "Pedestal",
             {.shape = platform::PrimitiveShape::Cylinder, .position = {0, -0.03f, 0}, .size = {0.7f, 0.03f, 0.7f},
              .colour = art::Rgb(120, 190, 110)});
  auto& dock = stand.AddComponent<art::SelectionModelDock>();
  dock.panel = panel;
  dock.window = card.window;
  dock.backdrop = art::Shape(scene, nullptr, "PuppyBackdrop" + std::to_string(index),
                             {.colour = art::Rgb(225, 245, 255)});
}

// Joins three things per card under one index: its panel controller, its page indicator and its 3D
// stand. The loop runs over the cards and reads `hud.indicators` at the same index, so the HUD
// must supply at least as many indicators as cards.
void WirePanels(platform::Scene& scene, const art::SelectionHudParts& hud, DogSelectionController& carousel) {
  for (std::size_t k = 0; k < hud.cards.size(); ++k) {
    const art::SelectionCardParts& card = hud.cards[k];
    auto& panel = card.root->AddComponent<PuppySelectionPanelController>();
    panel.titleText = card.title;
    panel.costText = card.status;
    panel.buttonSelectText = card.buttonText;
    panel.button = card.button;
    panel.panelIndex = static_cast<int>(k);
    // The handler keeps a Ref and not the raw pointer, so a choice announced after the look has
    // gone is ignored.
    const platform::Ref<art::SelectionCardLook> look(*card.look);
    panel.chosenShown.Subscribe([look](bool chosen) {
      if (look) look->Show(chosen);
    });
    // Panel and indicator are appended in the same pass, so position k in both lists matches
    // `panelIndex` k. Reordering one list alone would light the wrong indicator.
    carousel.selectionPanelControllers.emplace_back(panel);
    carousel.buttonIndicators.emplace_back(hud.indicators[k]);
    BuildStand(scene, card, panel, static_cast<int>(k));
  }
}

// Subscribes `action` to the button's click. The Ref and the action are copied into the handler,
// as both must outlive this call; a click that comes once the carousel is gone does nothing.
void Bind(platform::Button* button, const platform::Ref<DogSelectionController>& carousel,
          const std::function<void(DogSelectionController&)>& action) {
  button->onClick.Subscribe([carousel, action] {
    if (DogSelectionController* target = carousel.get()) action(*target);
  });
}

void WireButtons(const art::SelectionHudParts& hud, DogSelectionController& controller) {
  const platform::Ref<DogSelectionController> carousel(controller);
  Bind(hud.next, carousel, [](DogSelectionController& c) { c.Next(); });
  Bind(hud.previous, carousel, [](DogSelectionController& c) { c.Previous(); });
  Bind(hud.proceed, carousel, [](DogSelectionController& c) { c.OnClickSelectNextScene(kProceedDelay); });
  Bind(hud.currencyButton, carousel, [](DogSelectionController& c) { c.OnClickShowCurrencyPanel(); });
  Bind(hud.closeCurrencyPanel, carousel, [](DogSelectionController& c) { c.OnClickCloseCurrencyPanel(); });
  Bind(hud.retry, carousel, [](DogSelectionController& c) { c.RetryLoading(); });
}

// Back to the home without changing the puppy, for a player who came from there to change it.
void BuildWayBack(platform::Scene& scene, platform::GameObject& carousel) {
  platform::Button& back = widgets::TextButton(scene, &carousel.transform(), "BackToHome",
                                               {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {30, 36},
                                                .size = {240, 112}, .pivot = {0, 0}},
                                               "Back", palette::kOrange, SoundType::ButtonClickScene);
  // The button carries two behaviours beside its click: HideButton, set up here for the stored-key
  // case, and LoadScene, which the handler below calls with the home's scene name.
  back.gameObject().AddComponent<HideButton>().hideIfHasKey = false;
  widgets::HoverLook(back);
  auto& load = back.gameObject().AddComponent<LoadScene>();
  const platform::Ref<LoadScene> way(load);
  back.onClick.Subscribe([way] {
    if (LoadScene* to = way.get()) to->OnClickLoadScene(PrefStrings::MainScene);
  });
}

// Lays out the HUD first, because the controller's fields are references to parts of it, then
// fills those fields before wiring panels and buttons. The returned reference is what the swipes
// and the easy controls are built from.
DogSelectionController& BuildCarousel(platform::Scene& scene, platform::GameObject& canvas) {
  platform::GameObject& root = widgets::Rect(scene, &canvas.transform(), "DogSelectionController", widgets::kFill);
  const art::SelectionHudParts hud = art::SelectionHud(scene, root, CatalogSize());
  auto& carousel = root.AddComponent<DogSelectionController>();
  // One base address decides both fields: online loading is on when it is set, and the catalog's
  // path is appended to it to form the full URL.
  carousel.getDataFromOnline = !PrefStrings::KestrelDBURL.empty();
  carousel.URL = PrefStrings::KestrelDBURL + DogSelectionController::kCatalogPath;
  carousel.mainSceneName = PrefStrings::MainScene;
  carousel.puppySelectionPanel = hud.carousel;
  carousel.currencyPanel = hud.currencyPanel;
  carousel.loadingFailedPanel = hud.loadingFailed;
  carousel.coinsText = hud.coinsText;
  carousel.bucksText = hud.bucksText;
  carousel.storeDogLayoutGroupRect = hud.strip;
  carousel.storeDogIndicatorLayoutRect = hud.indicatorRow;
  carousel.indicatorToggleOn = hud.indicatorOn;
  carousel.indicatorToggleOff = hud.indicatorOff;
  WirePanels(scene, hud, carousel);
  WireButtons(hud, carousel);
  // Parented to the carousel panel and not to the root, so the way back is hidden along with the
  // cards whenever that panel is.
  BuildWayBack(scene, *hud.carousel);
  root.AddComponent<ScreenResolutionFixWithScale>().screenRectTransform = root;
  return carousel;
}

// Sits on an object of its own outside the canvas and passes each swipe's direction to the
// carousel, which decides what it means. The result is returned because the easy controls need the
// same controller.
SwipeController& BuildSwipes(platform::Scene& scene, DogSelectionController& controller) {
  auto& swipes = scene.CreateGameObject("SwipeController").AddComponent<SwipeController>();
  const platform::Ref<DogSelectionController> carousel(controller);
  swipes.Swipe.Subscribe([carousel](SwipeDirection direction) {
    if (DogSelectionController* target = carousel.get()) target->Swipe(direction);
  });
  return swipes;
}

// The loading screen stays up until the carousel has both the record and the catalog.
void BuildServices(platform::Scene& scene, platform::GameObject& canvas) {
  platform::GameObject& loading = templates::LoadingPanel(scene, &canvas.transform());
  // The component sits on the very panel it controls, so `loadingScreen` refers to its own object.
  loading.AddComponent<LoadingScreen>().loadingScreen = loading;
  platform::GameObject& alerts =
      widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();
  templates::AdOverlay(scene);
  templates::Sound(scene);
  templates::Fade(scene);
  templates::Exit(scene);
  scene.CreateGameObject("CloudUserDatabase").AddComponent<CloudUserDatabase>();
  scene.CreateGameObject("UserAssets").AddComponent<UserAssets>();
}

}  // namespace

// Runs the build steps in the order they depend on one another. The services come last, which also
// makes the loading panel and the alerts later children of the canvas than the carousel.
void BuildPuppySelectionScene(platform::Scene& scene) {
  BuildCamera(scene);
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  // 0.5 lies midway between matching the width and matching the height, so neither side alone sets
  // the interface's scale.
  if (auto* surface = canvas.GetComponent<platform::Canvas>()) surface->SetMatchWidthOrHeight(0.5f);
  DogSelectionController& carousel = BuildCarousel(scene, canvas);
  SwipeController& swipes = BuildSwipes(scene, carousel);
  // `currencyPanel` is filled in by BuildCarousel, so this must follow it; with no such panel the
  // easy controls are left out and the scene is still built.
  if (platform::GameObject* currency = carousel.currencyPanel.get()) WireSelectionEasyControls(scene, *currency, swipes);
  BuildServices(scene, canvas);
}

}  // namespace scenes
