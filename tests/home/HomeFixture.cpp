/*
 * Sets up process-wide state for a home test, builds the scene in dependent steps and drives it
 * frame by frame. The constructor puts preferences, clock, adverts, alerts and the user record
 * into a known state, and the destructor undoes the parts that would reach the next test. A test
 * first edits the record, then calls Build, then Load, and from there moves time with Step or
 * StepSeconds. Stepping advances only the engine, while the text helpers compute their stamps from
 * the frozen clock.
 */
#include "home/HomeFixture.h"

#include "data/PrefStrings.h"
#include "platform/ads/Ads.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/DateText.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/web/Picture.h"

namespace {

// Gives each button its kind by id. The keys have to cover kActivityIds, since BuildButtons looks
// them up with at, which throws on a missing id.
const std::map<std::string, ObjectTypeID> kTypes{{"Food", ObjectTypeID::Eat},
                                                 {"Sleep", ObjectTypeID::Sleep},
                                                 {"Bath", ObjectTypeID::Bath},
                                                 {"Toilet", ObjectTypeID::Toilet},
                                                 {"Play", ObjectTypeID::Play}};

}  // namespace

// The three pictures are separate objects, so comparing pointers is enough to tell which mood is
// shown. The storage member is declared first and is therefore in place before this body touches
// the preferences.
HomeFixture::HomeFixture()
    : love(std::make_shared<platform::Picture>()),
      happy(std::make_shared<platform::Picture>()),
      sad(std::make_shared<platform::Picture>()) {
  platform::Prefs::Reload();
  // A guest's saves stay on this machine, so no cloud is needed.
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  platform::Prefs::SetString(PrefStrings::LastActivityIdOnAd, "None");
  platform::Random::Seed(7);
  platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 3, 10, 12));
  // The raw pointer is taken before the move empties the unique_ptr. Ads owns the counter from
  // then on, and the fixture only reads it.
  auto counting = std::make_unique<CountingAds>();
  ads = counting.get();
  platform::Ads::Use(std::move(counting));
  NotificationAlertController::ClearPendingAlerts();
  UserInfo::instance = std::make_shared<UserInfo>();
  // The record the home works on stands for one the scene has loaded, so that its saves go through.
  UserInfo::instance->loadedOrMadeThisRun = true;
}

// This body runs before the members are destroyed, so the static lists and the shared record are
// cleared while the engine still exists. Left in place, they would carry over into the next test
// in the same process.
HomeFixture::~HomeFixture() {
  NotificationAlertController::ClearPendingAlerts();
  ActivityController::progressControllers.clear();
  platform::Ads::Use(nullptr);
  platform::WallClock::UseSystemTime();
  platform::Cloud::Shutdown();
  UserInfo::instance.reset();
}

// The order is fixed by what each step reads: BuildHappiness looks up the bars that BuildButtons
// registers, and BuildHome dereferences the happiness controller. The build scope stays open until
// the last of them is wired.
void HomeFixture::Build() {
  platform::BuildScope scope(engine);
  platform::GameObject& root = engine.scenes().GetActiveScene().CreateGameObject("Home");
  BuildButtons(root);
  BuildHappiness(root);
  BuildHome(root);
}

void HomeFixture::BuildButtons(platform::GameObject& root) {
  platform::Scene& scene = root.scene();
  platform::GameObject& parent = scene.CreateGameObject("ActivityButtons", &root.transform());
  activities = &parent.AddComponent<ActivityController>();
  // Each button carries both the image and the bar that drives it, and is entered in bars, which
  // Bar and BarImage read. Before Build those two throw, because the map is still empty.
  for (const std::string& id : kActivityIds) {
    platform::GameObject& button = scene.CreateGameObject(id + "Button", &parent.transform());
    auto& image = button.AddComponent<platform::Image>();
    image.SetType(platform::Image::Type::Filled);
    auto& bar = button.AddComponent<ActivityProgressController>();
    bar.progressBar = image;
    bar.activityID = kTypes.at(id);
    bars[id] = &bar;
  }
}

void HomeFixture::BuildHappiness(platform::GameObject& root) {
  platform::Scene& scene = root.scene();
  platform::GameObject& object = scene.CreateGameObject("HappinessBar", &root.transform());
  happinessImage = &object.AddComponent<platform::Image>();
  happinessImage->SetType(platform::Image::Type::Filled);
  happinessImage->SetFillAmount(0);
  // The mood picture sits on a child object, apart from the fill image of the bar itself.
  icon = &scene.CreateGameObject("Mood", &object.transform()).AddComponent<platform::Image>();
  happiness = &object.AddComponent<HappinessBarController>();
  happiness->happinessBar = *happinessImage;
  happiness->icon = *icon;
  happiness->loveEmot = love;
  happiness->happyEmot = happy;
  happiness->sadEmot = sad;
  // Each activity is wired twice, as controller and as image, and both must come from the same
  // button or happiness would mix two activities.
  happiness->eatActivityController = bars.at("Food");
  happiness->sleepActivityController = bars.at("Sleep");
  happiness->bathActivityController = bars.at("Bath");
  happiness->toiletActivityController = bars.at("Toilet");
  happiness->playActivityController = bars.at("Play");
  happiness->eatProgressBar = BarImage("Food");
  happiness->sleepProgressBar = BarImage("Sleep");
  happiness->bathProgressBar = BarImage("Bath");
  happiness->toiletProgressBar = BarImage("Toilet");
  happiness->playProgressBar = BarImage("Play");
}

void HomeFixture::BuildHome(platform::GameObject& root) {
  platform::Scene& scene = root.scene();
  tutorial = &root.AddComponent<TutorialController>();
  // Off and still: a test that needs the tutorial running turns it on itself.
  tutorial->SetEnabled(false);
  tutorial->isOnTutorial = false;
  // Disabled, these two keep still: the record is loaded when the test says, and alerts wait in the queue.
  database = &root.AddComponent<CloudUserDatabase>();
  database->SetEnabled(false);
  alerts = &root.AddComponent<NotificationAlertController>();
  alerts->SetEnabled(false);

  home = &root.AddComponent<GameController>();
  home->happinessBarController = *happiness;
  home->tutorial = *tutorial;
  platform::GameObject& panel = scene.CreateGameObject("FoodInventory", &root.transform());
  foodPanel = &panel.AddComponent<platform::RectTransform>();
  // Starts at the controller's own hidden position, so the panel counts as closed from the first
  // frame.
  foodPanel->SetAnchoredPosition({0, GameController::kFoodPanelHiddenY});
  home->panel_FoodInventory = *foodPanel;
  table = &scene.CreateGameObject("Table", &root.transform());
  table->SetActive(false);
  home->table = *table;
  coinsText = &scene.CreateGameObject("Coins", &root.transform()).AddComponent<platform::Text>();
  bucksText = &scene.CreateGameObject("Bucks", &root.transform()).AddComponent<platform::Text>();
  home->coinsText = *coinsText;
  home->bucksText = *bucksText;
}

// Needs Build first, because database is null until then. Settling takes 3 seconds, which is 180
// frames.
void HomeFixture::Load() {
  database->userDBLoaded = true;
  Settle();
}

void HomeFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(kDelta);
}

// The added half rounds to the nearest frame. Without it a quotient such as 53.999 for 0.9 seconds
// would be cut to 53 frames instead of 54.
void HomeFixture::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDelta + 0.5)); }

// Replaces an entry already stored under the id. Without a rewarded time, lastTimeRewarded keeps
// its default. Call it before Load, so that the bars settle on the entry.
void HomeFixture::PutEntry(const std::string& id, float level, double hoursAgo, std::optional<double> rewardedHoursAgo) {
  ActivityProgress entry;
  entry.id = id;
  entry.lastProgressFillAmount = level;
  entry.lastTimeActivityDone = TextHoursAgo(hoursAgo);
  if (rewardedHoursAgo) entry.lastTimeRewarded = TextHoursAgo(*rewardedHoursAgo);
  User().activityProgressDictionary[id] = entry;
}

// Hours become seconds counted back from the frozen now: 7.9 hours are 28440 seconds. Repeated
// calls give the same text until the clock is moved.
std::string HomeFixture::TextHoursAgo(double hours) {
  return platform::DateText::Format(platform::WallClock::Now().AddSeconds(-hours * kHour));
}

std::string HomeFixture::NowText() { return platform::DateText::Format(platform::WallClock::Now()); }

std::vector<std::string> HomeFixture::AlertTitles() {
  std::vector<std::string> titles;
  for (const auto& alert : NotificationAlertController::PendingAlerts()) titles.push_back(alert.title);
  return titles;
}
