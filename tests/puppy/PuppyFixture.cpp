#include "puppy/PuppyFixture.h"

#include "data/PrefStrings.h"
#include "home/HomeForPuppy.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

const std::map<std::string, ObjectTypeID> kTypes{{"Food", ObjectTypeID::Eat},
                                                 {"Sleep", ObjectTypeID::Sleep},
                                                 {"Bath", ObjectTypeID::Bath},
                                                 {"Toilet", ObjectTypeID::Toilet},
                                                 {"Play", ObjectTypeID::Play}};

const char* const kStates[] = {"Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Idle5", "Walk", "Run", "Swim",
                               "Sleep", "Toilet", "Sit", "LookAtFood", "Eat", "Jump", "Barking", "Play"};

}  // namespace

PuppyFixture::PuppyFixture() {
  platform::Prefs::Reload();
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  platform::Random::Seed(11);
  platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 3, 10, 12));
  NotificationAlertController::ClearPendingAlerts();
  UserInfo::instance = std::make_shared<UserInfo>();
  platform::BuildScope scope(engine);
  platform::GameObject& root = engine.scenes().GetActiveScene().CreateGameObject("Home");
  BuildHome(root);
  BuildSpots(root);
  BuildPuppy(root);
}

PuppyFixture::~PuppyFixture() {
  NotificationAlertController::ClearPendingAlerts();
  platform::WallClock::UseSystemTime();
  UserInfo::instance.reset();
}

void PuppyFixture::BuildHome(platform::GameObject& root) {
  platform::Scene& scene = root.scene();
  platform::GameObject& bar = scene.CreateGameObject("Happiness", &root.transform());
  happiness = &bar.AddComponent<HappinessBarController>();
  for (const auto& [id, type] : kTypes) {
    platform::GameObject& button = scene.CreateGameObject(id + "Button", &root.transform());
    auto& image = button.AddComponent<platform::Image>();
    image.SetType(platform::Image::Type::Filled);
    image.SetFillAmount(0.5f);
    auto& activity = button.AddComponent<ActivityProgressController>();
    activity.progressBar = image;
    activity.activityID = type;
    activity.id = id;
    // Held still: the bar shows what the test gives it.
    activity.SetEnabled(false);
    bars[id] = &activity;
  }
  happiness->eatActivityController = bars.at("Food");
  happiness->sleepActivityController = bars.at("Sleep");
  happiness->bathActivityController = bars.at("Bath");
  happiness->toiletActivityController = bars.at("Toilet");
  happiness->playActivityController = bars.at("Play");
  happiness->eatProgressBar = bars.at("Food")->progressBar;
  happiness->sleepProgressBar = bars.at("Sleep")->progressBar;
  happiness->bathProgressBar = bars.at("Bath")->progressBar;
  happiness->toiletProgressBar = bars.at("Toilet")->progressBar;
  happiness->playProgressBar = bars.at("Play")->progressBar;
  happiness->SetEnabled(false);

  tutorial = &root.AddComponent<TutorialController>();
  // Off and still: a test that needs the tutorial running turns it on itself.
  tutorial->SetEnabled(false);
  tutorial->isOnTutorial = false;
  database = &root.AddComponent<CloudUserDatabase>();
  database->SetEnabled(false);
  alerts = &root.AddComponent<NotificationAlertController>();
  alerts->SetEnabled(false);
  interaction = &root.AddComponent<Interaction>();
  home = &root.AddComponent<GameController>();
  root.AddComponent<HomeForPuppy>().game = *home;
  home->happinessBarController = *happiness;
  home->tutorial = *tutorial;
  home->interaction = *interaction;
  zzz = &MakeEmpty("Zzz", {});
  zzz->SetActive(false);
  home->sleepZzzObject = *zzz;
  newspaper = &MakeEmpty("Newspaper", {});
  newspaper->SetActive(false);
  home->newspaper = *newspaper;

  platform::GameObject& eye = MakeEmpty("Camera", {0.0f, 1.0f, -10.0f});
  eye.SetTag(platform::Camera::kMainCameraTag);
  camera = &eye.AddComponent<platform::Camera>();
}

void PuppyFixture::BuildSpots(platform::GameObject&) {
  for (const auto& [tag, at] : std::map<std::string, glm::vec3>{{"Toilet", kToiletAt}, {"Bath", kBathAt}, {"Sleep", kBedAt}}) {
    platform::GameObject& spot = MakeEmpty(tag + "Spot", at);
    spot.SetTag(tag);
    auto& box = spot.AddComponent<platform::BoxCollider>();
    box.SetSize(glm::vec3(4.0f));
    box.SetIsTrigger(true);
    spots[tag] = &spot;
  }
}

void PuppyFixture::BuildPuppy(platform::GameObject& root) {
  platform::GameObject& dog = root.scene().CreateGameObject("Puppy");
  dog.SetTag("Dog");
  puppyAnim = &dog.AddComponent<platform::Animator>();
  for (const char* state : kStates) puppyAnim->AddState({.name = state, .length = kStateLength, .loop = true, .pose = {}});
  auto& body = dog.AddComponent<platform::Rigidbody>();
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  auto& capsule = dog.AddComponent<platform::CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetHeight(1.2f);
  puppy = &dog.AddComponent<PlayerController>();
  puppy->anim = *puppyAnim;
  // Where the poses put it lies inside the trigger it was posed by, as in the rooms.
  puppy->toiletPos = kToiletAt;
  puppy->bathtubPos = kBathAt;
  puppy->bathSwimmingLeftPos = kBathAt + glm::vec3(-1.0f, 0.0f, 0.0f);
  puppy->bathSwimmingRightPos = kBathAt + glm::vec3(1.0f, 0.0f, 0.0f);
}

platform::GameObject& PuppyFixture::MakeEmpty(const std::string& name, glm::vec3 at) {
  platform::GameObject& object = engine.scenes().GetActiveScene().CreateGameObject(name);
  object.transform().SetPosition(at);
  return object;
}

void PuppyFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(kDelta);
}

void PuppyFixture::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDelta + 0.5)); }

void PuppyFixture::Open(const std::string& id) {
  home->currentlyActiveActivity = id;
  home->currentActivityProgressController = happiness->GetActivityController(id);
}

void PuppyFixture::SetFill(const std::string& id, float fill) { Bar(id).progressBar->SetFillAmount(fill); }

int PuppyFixture::Alerts(const std::string& title) {
  const auto& pending = NotificationAlertController::PendingAlerts();
  return static_cast<int>(std::ranges::count_if(pending, [&title](const auto& alert) { return alert.title == title; }));
}
