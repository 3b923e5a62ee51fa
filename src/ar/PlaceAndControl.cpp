/*
 * Drives the puppy in the AR view as a small state machine that Update steps once a frame. The
 * touches are read first; while a jump or a walk is under way the frame only moves the puppy
 * towards destination, otherwise it handles the touches and then the idle animations. A touch that
 * hits a plane goes through tryPlacePuppyMarker to callPuppy, which sets the destination and one
 * of the two moving flags, and FinishMove clears them again. Photos run beside this as a coroutine
 * and share the hint line with it through photoMessage_.
 */
#include "ar/PlaceAndControl.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/gallery/Gallery.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/FadeController.h"
#include "sound/AudioController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

using platform::TouchPhase;

constexpr float kTouchReach = 100.0f;

// The characters are taken as unsigned char because std::tolower is undefined for the negative
// values a plain char can hold.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Described(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// Goes at most the given length along the straight line and returns the target itself once it is
// within reach, so a step never overshoots. From (0,0,0) to (3,4,0) the length is 5, so a step of
// 1 gives (0.6, 0.8, 0) and a step of 5 or more gives (3,4,0).
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float most) {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (length <= most || length == 0.0f) return to;
  return from + way / length * most;
}

// An empty reference is skipped, so callers need not test scene objects that were left unset.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* found = object.get()) found->SetActive(shown);
}

// Ties a scene button to a method of the component. The reference is tested again at each click,
// so a click does nothing once it is empty.
void Listen(const platform::Ref<platform::GameObject>& object, platform::Ref<PlaceAndControl> self,
            void (PlaceAndControl::*action)()) {
  platform::GameObject* found = object.get();
  auto* button = found != nullptr ? found->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) {
    platform::log::Warning("PlaceAndControl: a button of the AR scene is missing; it does nothing.");
    return;
  }
  button->onClick.Subscribe([self, action] {
    if (self) (self.get()->*action)();
  });
}

}  // namespace

void PlaceAndControl::Awake() {
  // The first component to wake takes the instance; another one leaves it alone while it is set.
  if (!instance) instance = this;
  m_RaycastManager = GetComponent<platform::ArRaycastManager>();
  platform::Ref<PlaceAndControl> self(this);
  Listen(cameraButton, self, &PlaceAndControl::capture);
  Listen(Home, self, &PlaceAndControl::backToMainScene);
}

void PlaceAndControl::Update() {
  // Read ahead of the early returns below, so the reader keeps following presses and releases
  // during a move, although nothing acts on them then.
  touches_.Read();
  if (jumpingToDestination) {
    PauseSound();
    platform::GameObject* dog = puppy.get();
    // A missing puppy counts as arrived: FinishMove then clears the flag, and Update is not caught
    // in this branch for good. The walk below does the same.
    if (dog != nullptr && glm::distance(dog->transform().position(), destination) > kArrival) {
      Play("Jump");
      movePuppy(kJumpSpeed);
    } else {
      if (dog != nullptr) dog->transform().SetEulerAngles({0.0f, -180.0f, 0.0f});
      FinishMove();
    }
    return;
  }
  if (walkingToDestination) {
    PauseSound();
    platform::GameObject* dog = puppy.get();
    if (dog != nullptr && glm::distance(dog->transform().position(), destination) > kArrival) {
      Play("Walk");
      movePuppy(kWalkSpeed);
    } else {
      const platform::GameObject* eye = ARCameraObject.get();
      if (dog != nullptr && eye != nullptr) {
        const glm::vec3 at = eye->transform().position();
        // The camera's position is taken at the puppy's own height, so the puppy turns to the
        // player without tilting up or down.
        dog->transform().LookAt({at.x, dog->transform().position().y, at.z});
      }
      FinishMove();
    }
    return;
  }
  InteractWithPuppy();
  playRandomAnimation();
}

// Ends a jump and a walk alike, and has to clear both flags before touches and idle animations get
// a turn again. Only the height is compared with the spot: a puppy that stopped 0.15 above it is
// set down exactly on it, while one that is level but 0.15 short stays there.
void PlaceAndControl::FinishMove() {
  // The moves stop within reach of the spot; coming from above (the jump, a walk
  // up onto the table) that leaves the puppy in the air or inside the table, so
  // it is set down on the spot, as the player was promised.
  if (platform::GameObject* dog = puppy.get(); dog != nullptr && std::abs(dog->transform().position().y - destination.y) > kOnSurface)
    dog->transform().SetPosition(destination);
  Play("Idle");
  markerOn = false;
  if (platform::GameObject* marker = finalPuppyMarker_.get()) marker->SetActive(false);
  jumpingToDestination = false;
  walkingToDestination = false;
}

void PlaceAndControl::Play(const char* state) const {
  const platform::GameObject* dog = puppy.get();
  auto* animator = dog != nullptr ? dog->GetComponentInChildren<platform::Animator>() : nullptr;
  if (animator != nullptr) animator->Play(state);
}

// Scales the speed by the frame time, so the pace does not depend on the frame rate. In a frame of
// 0.02 s a jump covers 5.0 * 0.02 = 0.1 units and a walk 0.4 * 0.02 = 0.008.
void PlaceAndControl::movePuppy(float speed) {
  platform::GameObject* dog = puppy.get();
  if (dog == nullptr) return;
  platform::Transform& at = dog->transform();
  platform::log::Info("Puppy position: " + Described(at.position()));
  const float step = speed * static_cast<float>(platform::Time::deltaTime());
  const glm::vec3 next = MoveTowards(at.position(), destination, step);
  at.SetPosition(next);
  // Here step serves as a fraction: at 0.1 the puppy looks at the point a tenth of the way from
  // its new place to the destination, which lies in the same direction as the destination itself.
  at.LookAt(glm::mix(next, destination, step));
}

bool PlaceAndControl::TryGetTouchPosition(glm::vec2& touchPosition) const {
  if (touches_.touchCount() > 0) {
    touchPosition = touches_.GetTouch(0).position;
    return true;
  }
  touchPosition = glm::vec2(0.0f);
  return false;
}

platform::ArPlaneManager* PlaceAndControl::Planes() const {
  const platform::ArRaycastManager* raycasts = m_RaycastManager.get();
  return raycasts != nullptr ? raycasts->planes.get() : nullptr;
}

void PlaceAndControl::SetHint(const std::string& text) const {
  const platform::GameObject* board = notice.get();
  if (auto* line = board != nullptr ? board->GetComponentInChildren<platform::Text>(true) : nullptr) line->SetText(text);
}

std::optional<std::string> PlaceAndControl::hint() const {
  const platform::GameObject* board = noticeBoard.get();
  const platform::GameObject* line = notice.get();
  if (board == nullptr || !board->activeInHierarchy() || line == nullptr) return std::nullopt;
  const auto* text = line->GetComponentInChildren<platform::Text>(true);
  return text != nullptr ? std::optional(text->text()) : std::nullopt;
}

bool PlaceAndControl::markerShown() const {
  const platform::GameObject* marker = finalPuppyMarker_.get();
  return marker != nullptr && marker->activeInHierarchy();
}

// Runs every frame until there is a puppy, which keeps the hint up to date, and after that only
// when a touch begins off the puppy. Without a touch or a hit it stops after the hint, leaving
// marker, panel and puppy alone.
void PlaceAndControl::tryPlacePuppyMarker() {
  const platform::ArPlaneManager* planes = Planes();
  const int found = planes != nullptr ? planes->trackableCount() : 0;
  // While a photo's message is up the text is left alone, or the next frame would overwrite it.
  if (!photoMessage_) SetHint(!puppyActive && found >= 1 ? kTapHint : kDetectingHint);
  glm::vec2 touch;
  if (!TryGetTouchPosition(touch)) return;
  const platform::ArRaycastManager* raycasts = m_RaycastManager.get();
  if (raycasts == nullptr || !raycasts->Raycast(touch, s_Hits)) return;
  const platform::ArPose pose = s_Hits.front().pose;
  // One marker serves the whole scene: the first hit makes it, later ones show it again and move
  // it. Without a marker template the puppy is still called.
  if (platform::GameObject* marker = finalPuppyMarker_.get()) {
    marker->SetActive(true);
    markerOn = true;
    marker->transform().SetPosition(pose.position);
  } else if (puppyMarker) {
    // The first marker is made where it stands; markerOn stays as it was, so a photo taken during the jump shows it.
    if (platform::GameObject* made = Instantiate(puppyMarker)) {
      made->transform().SetPosition(pose.position);
      made->transform().SetRotation(pose.rotation);
      finalPuppyMarker_ = made;
    }
  }
  SetShown(noticeBoard, false);
  callPuppy(pose.position, pose.rotation);
}

// Only the first selected pet counts, and ids are compared without regard to case. The result
// points into puppies, so it must not be kept across a change to that vector; it is null only when
// the vector is empty.
const PlaceAndControl::PuppyInfo* PlaceAndControl::ChosenPuppy() const {
  if (puppies.empty()) return nullptr;
  const UserInfo* user = UserInfo::instance.get();
  const std::string wanted = user != nullptr && !user->selectedPets.empty() ? Lowered(user->selectedPets.front()) : "";
  const auto match = std::find_if(puppies.begin(), puppies.end(), [&wanted](const PuppyInfo& entry) { return Lowered(entry.id) == wanted; });
  if (match != puppies.end()) return &*match;
  // As at home: a missing or unknown choice still gets a puppy, the first one.
  platform::log::Warning("PlaceAndControl: no AR model for the selected puppy \"" + wanted + "\"; calling \"" +
                         puppies.front().id + "\" instead.");
  return &puppies.front();
}

// The first call makes the puppy and starts the jump; once puppyActive is set, each later call
// only changes the destination and starts a walk.
void PlaceAndControl::callPuppy(glm::vec3 position, glm::quat rotation) {
  platform::log::Info("Puppy Destination: " + Described(position));
  destination = position;
  if (puppyActive) {
    walkingToDestination = true;
    return;
  }
  // The start is 5 units to the side at a fixed height of 5, whatever the height of the plane. For
  // a spot at (1,0,2) it is (6,5,2), about 7.07 units away, which takes roughly 1.4 s at
  // kJumpSpeed to come within kArrival.
  initialPosition = {position.x + 5.0f, 5.0f, position.z};
  const PuppyInfo* chosen = ChosenPuppy();
  platform::GameObject* made = chosen != nullptr && chosen->model ? Instantiate(chosen->model) : nullptr;
  if (made == nullptr) {
    // Without a puppy the scene must not believe one is there, or every later tap would walk nobody.
    platform::log::Error("PlaceAndControl has no AR puppy models; give it puppies.");
    return;
  }
  made->transform().SetPosition(initialPosition);
  made->transform().SetRotation(rotation);
  made->transform().SetLocalScale(glm::vec3(kPuppyScale));
  puppy = made;
  puppyActive = true;
  jumpingToDestination = true;
}

// The ray may hit a part of the model below its root, so the object is matched by its ancestry.
bool PlaceAndControl::IsPuppy(const platform::GameObject& object) const {
  const platform::GameObject* dog = puppy.get();
  return dog != nullptr && object.transform().IsChildOf(dog->transform());
}

// A touch passes through here in stages: Began records where it started and whether it is on the
// puppy, the first Moved chooses between petting and turning, and Ended or Canceled resets all
// three flags.
void PlaceAndControl::InteractWithPuppy() {
  if (!puppyActive) {
    tryPlacePuppyMarker();
    return;
  }
  // The reader has already left out fingers that came down on the interface, so a thumb resting on
  // a button does not count as a second finger.
  if (touches_.touchCount() != 1) return;
  const platform::Touch touch = touches_.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    platform::log::Info("Touch Began");
    clickedPosition = touch.position;
    platform::RaycastHit hit;
    const platform::Camera* camera = platform::Camera::main();
    if (camera != nullptr &&
        platform::Physics::Raycast(*camera, touch.position, kTouchReach, platform::Physics::kAllLayers, hit) &&
        hit.gameObject) {
      platform::log::Info("Object Detected:" + hit.gameObject->name());
      if (IsPuppy(*hit.gameObject)) clicked = true;
    }
    if (!clicked) tryPlacePuppyMarker();
  } else if (touch.phase == TouchPhase::Moved && clicked) {
    platform::log::Info("Touch Moving");
    const glm::vec2 moved = touch.position - clickedPosition;
    // The larger part of the movement decides, and a tie goes to petting: (6,-4) turns the puppy,
    // (5,5) pets it. Both branches below then clear clicked, so this choice is not made again
    // during the same touch.
    if (std::abs(moved.x) > std::abs(moved.y)) {
      dragging = true;
    } else {
      petting = true;
    }
  } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    platform::log::Info("Touch Ended");
    clicked = false;
    dragging = false;
    petting = false;
  }
  if (petting) {
    clicked = false;
    platform::log::Info("Petting");
    const platform::AudioSource* source = Source();
    // Petting stays set until the finger lifts, so this runs every frame. The clip is started only
    // when it is not already playing; otherwise it would begin anew each frame.
    if (source != nullptr && !(source->isPlaying() && source->clip() == audioPet)) PlaySound(audioPet);
  } else if (dragging) {
    clicked = false;
    platform::log::Info("Rotating");
    if (platform::GameObject* dog = puppy.get()) {
      // A finger going from x = 200 to x = 190 turns the puppy by 10 * 0.3 = 3 degrees. The turn
      // is multiplied in from the left, so it goes around the vertical axis and not around a
      // tilted axis of the puppy's own.
      const float degrees = (clickedPosition.x - touch.position.x) * kTurnDegreesPerPixel;
      platform::Transform& at = dog->transform();
      at.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * at.rotation());
      currentRotation = at.eulerAngles();
    }
    // The next frame measures from here, so each frame adds only its own movement; with the old
    // start kept, earlier movement would be counted again.
    clickedPosition = touch.position;
  }
}

// Time is counted in frames in which the puppy is neither jumping nor walking, because Update
// returns before this call during a move. The count goes on afterwards where it stopped.
void PlaceAndControl::playRandomAnimation() {
  if (!puppyActive) return;
  // The -1 it starts with forces a draw on the first call, so the initial animationlimit is never
  // waited for.
  if (frameCount == -1 || frameCount >= animationlimit) {
    frameCount = 0;
    const int draw = platform::Random::Range(1, 100);
    // Multiples of five are taken first, so 10 barks although it is even; of the rest, odd numbers
    // such as 7 stand and even ones such as 8 sit.
    if (draw % 5 == 0) {
      Play("Barking");
      PlaySound(audioBark);
      animationlimit = 200;
    } else if (draw % 2 == 1) {
      PauseSound();
      Play("Idle");
      animationlimit = 300;
    } else {
      PauseSound();
      Play("Sit");
      animationlimit = 400;
    }
  }
  ++frameCount;
}

platform::AudioSource* PlaceAndControl::Source() const {
  const AudioController* sound = AudioController::instance.get();
  return sound != nullptr ? sound->activityAudioSource.get() : nullptr;
}

// Through the sound controller, so the player's effects switch holds here too.
void PlaceAndControl::PlaySound(const std::shared_ptr<const platform::AudioClip>& clip) const {
  if (AudioController* sound = AudioController::instance.get()) sound->PlayActivitySound(clip, 1, false, false);
}

void PlaceAndControl::PauseSound() const {
  platform::AudioSource* source = Source();
  if (source != nullptr && source->isPlaying()) source->Pause();
}

// Listen takes plain methods without a result, so the button needs this wrapper to start the
// coroutine.
void PlaceAndControl::capture() { StartSequence(TakeScreenshotAndSave()); }

// Used in pairs, hiding before the drawing and showing after it. The marker is touched only while
// markerOn is set; without that test the second call would bring back a marker that a finished
// move had hidden.
void PlaceAndControl::ShowAfterPhoto(bool shown) {
  if (markerOn) SetShown(finalPuppyMarker_, shown);
  SetShown(Home, shown);
  SetShown(cameraButton, shown);
  for (const platform::Ref<platform::GameObject>& extra : hiddenInPhotos) SetShown(extra, shown);
  if (platform::ArPlaneManager* planes = Planes())
    for (platform::ArPlane* plane : planes->trackables()) plane->gameObject().SetActive(shown);
}

std::string PlaceAndControl::PhotoFileName() {
  const platform::DateTime now = platform::WallClock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  std::string name = kFileNamePattern;
  const auto fill = [&name](const std::string& marker, const std::string& value) {
    // Each marker must occur in kFileNamePattern: for one that is missing, find returns npos and
    // replace throws std::out_of_range.
    name.replace(name.find(marker), marker.size(), value);
  };
  // The pattern's own "{0}" first, so the one put in for {1} stays for the gallery.
  fill("{0}", kProductName);
  fill("{2}", stamp);
  fill("{1}", "{0}");
  return name;
}

platform::Sequence PlaceAndControl::TakeScreenshotAndSave() {
  co_await platform::EndOfFrame{};
  // The photo is drawn afresh right here, so the interface is out of it only
  // for that drawing, and the player never sees the buttons blink.
  ShowAfterPhoto(false);
  // The panel's own state is remembered because it may be hidden already, and a photo must not
  // bring the old hint back.
  const bool hintShown = noticeBoard && noticeBoard->activeSelf();
  SetShown(noticeBoard, false);
  std::optional<platform::Picture> image = platform::ScreenCapture::Capture();
  ShowAfterPhoto(true);
  SetShown(noticeBoard, hintShown);
  platform::GallerySaveResult saved;
  if (image) {
    saved = platform::Gallery::SaveImageToGallery(*image, kAlbum, PhotoFileName());
  } else {
    saved.error = "there is no picture of the screen to save";
  }
  platform::log::Info("Permission result: " + std::string(platform::Gallery::PermissionName(saved.permission)));
  image.reset();
  // Only a photo that is really in the gallery is called saved.
  SetHint(saved.saved() ? kSavedText : kNotSavedText);
  SetShown(noticeBoard, true);
  // Set across the wait so that tryPlacePuppyMarker, which keeps running meanwhile, does not
  // replace the message.
  photoMessage_ = true;
  co_await platform::Seconds{kSuccessSeconds};
  photoMessage_ = false;
  // Before the puppy is called the panel is the player's guide, so it stays and goes back to its hint.
  if (puppyActive) SetShown(noticeBoard, false);
}

void PlaceAndControl::backToMainScene() { FadeController::LoadSceneFaded(PrefStrings::MainScene); }
