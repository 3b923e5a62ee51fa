#pragma once
// The puppy in the AR view. A tap on a found plane puts a marker there and
// calls the puppy, which jumps in from the side and lands on the spot; later
// taps on a plane walk it there. A finger on the puppy that then moves up or
// down pets it, one that moves sideways turns it; which of the two is decided
// once per touch. Left alone it stands, sits and barks by turns. The camera
// button saves a photo of the view without the interface, the planes or the
// marker; the home button goes back home.

#include "ar/TouchReader.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"
#include "platform/web/Picture.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlaceAndControl : public platform::Component {
 public:
  struct PuppyInfo {
    platform::Template model;
    std::string id;
  };

  inline static const std::string kTapHint = "Tap On the Detected Plane to Call Your Puppy!";
  inline static const std::string kDetectingHint =
      "Detecting Plane Surfaces... Please Hold Your Camera Over a Plane Surface Like: Floor, Bed or Table.";
  inline static const std::string kSavedText = "Image is successfully saved to the gallary";
  inline static const std::string kNotSavedText = "The image could not be saved to the gallery.";
  inline static const std::string kAlbum = "FluffyHound";
  inline static const std::string kFileNamePattern = "{0}_Capture{1}_{2}.png";
  inline static const std::string kProductName = "Woofden";
  static constexpr float kArrival = 0.2f;
  // Farther above or below its spot than this, a puppy that arrived is not standing on it.
  static constexpr float kOnSurface = 0.005f;
  static constexpr float kJumpSpeed = 5.0f;
  static constexpr float kWalkSpeed = 0.4f;
  static constexpr float kTurnDegreesPerPixel = 0.3f;
  static constexpr float kPuppyScale = 0.01f;
  static constexpr float kSuccessSeconds = 3.0f;

  // The scene's placement, for the script driver and tests.
  inline static platform::Ref<PlaceAndControl> instance;

  std::vector<PuppyInfo> puppies;
  inline static std::vector<platform::ArRaycastHit> s_Hits;
  platform::Ref<platform::GameObject> ARCameraObject;
  platform::Template puppyMarker;
  platform::Ref<platform::GameObject> cameraButton;
  platform::Ref<platform::GameObject> Home;
  platform::Ref<platform::GameObject> noticeBoard;
  platform::Ref<platform::GameObject> notice;
  std::shared_ptr<const platform::AudioClip> audioBark;
  std::shared_ptr<const platform::AudioClip> audioPet;
  // More of the interface to leave out of a photo (a help line, say).
  std::vector<platform::Ref<platform::GameObject>> hiddenInPhotos;

  platform::GameObject* finalPuppyMarker() const { return finalPuppyMarker_.get(); }
  platform::GameObject* puppyObject() const { return puppy.get(); }
  bool moving() const { return walkingToDestination || jumpingToDestination; }
  // The planes found so far, through the raycast manager beside it.
  platform::ArPlaneManager* Planes() const;
  bool markerShown() const;
  // The hint text while the hint panel shows, else nothing.
  std::optional<std::string> hint() const;

  bool TryGetTouchPosition(glm::vec2& touchPosition) const;
  void tryPlacePuppyMarker();
  void callPuppy(glm::vec3 position, glm::quat rotation);
  void movePuppy(float speed);
  void playRandomAnimation();
  void InteractWithPuppy();
  void capture();
  platform::Sequence TakeScreenshotAndSave();
  void backToMainScene();

  // The file name a photo taken now gets, "{0}" left in for the gallery to number.
  static std::string PhotoFileName();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Play(const char* state) const;
  void FinishMove();
  const PuppyInfo* ChosenPuppy() const;
  bool IsPuppy(const platform::GameObject& object) const;
  void SetHint(const std::string& text) const;
  void ShowAfterPhoto(bool shown);
  // The scene's sound controller's puppy source, or nothing in a scene without sound.
  platform::AudioSource* Source() const;
  void PlaySound(const std::shared_ptr<const platform::AudioClip>& clip) const;
  void PauseSound() const;

  platform::Ref<platform::ArRaycastManager> m_RaycastManager;
  platform::Ref<platform::GameObject> finalPuppyMarker_;
  glm::vec3 destination{0.0f};
  glm::vec3 initialPosition{0.0f};
  glm::vec3 currentRotation{0.0f, -180.0f, 0.0f};
  platform::Ref<platform::GameObject> puppy;
  bool walkingToDestination = false;
  bool jumpingToDestination = false;
  bool markerOn = false;
  bool puppyActive = false;
  bool clicked = false;
  bool dragging = false;
  bool petting = false;
  int frameCount = -1;
  int animationlimit = 500;
  glm::vec2 clickedPosition{0.0f};
  TouchReader touches_;
  // The photo's message is on the hint panel; the hints wait until it has gone.
  bool photoMessage_ = false;
};
