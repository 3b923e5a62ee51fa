/*
 * Assembles the AR scene in code: a backdrop camera, a disabled AR session, an origin carrying the
 * AR camera with plane and raycast managers, and the canvas. BuildInterface returns pointers to
 * the pieces it made, and WirePuppy hands them to PlaceAndControl on the origin. The
 * SupportChecker is wired last, because it needs the session, the origin and the interface.
 */
#include "scenes/ARScene.h"

#include "ar/PlaceAndControl.h"
#include "ar/SupportChecker.h"
#include "platform/ar/ArCameraPose.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/ar/ArSession.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/ArIcons.h"
#include "scenes/art/ArPieces.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/Exit.h"
#include "scenes/templates/Fade.h"
#include "scenes/templates/Sound.h"
#include "shell/NotificationAlertController.h"

namespace scenes {
namespace {

using widgets::Placement;

// Before the session runs (and on a device without AR) there is no camera picture, only this.
constexpr glm::vec4 kNoPicture{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kRoundButton{1.0f, 1.0f, 1.0f, 0.92f};
constexpr float kPhoneFieldOfView = 52.0f;

// Plain pointers to objects that live in the scene, gathered so that later steps can wire them.
// BuildInterface fills every field before returning, which is why callers dereference them without
// a check.
struct Interface {
  platform::Text* log = nullptr;
  platform::GameObject* arInterface = nullptr;
  platform::GameObject* noticeBoard = nullptr;
  platform::GameObject* notice = nullptr;
  platform::GameObject* help = nullptr;
  platform::GameObject* cameraButton = nullptr;
  platform::GameObject* home = nullptr;
};

platform::GameObject& RoundButton(platform::Scene& scene, platform::Transform* parent, std::string name,
                                  const Placement& at, art::PictureRef icon) {
  platform::Image& face = widgets::Panel(scene, parent, std::move(name), at, kRoundButton);
  face.SetSprite(art::Disc());
  // The anchors leave 18 percent free on each side, so the icon spans 64 percent of the face at
  // any size: about 109 units on a 170 button.
  art::Picture(scene, &face.transform(), "Icon",
               {.anchorMin = {0.18f, 0.18f}, .anchorMax = {0.82f, 0.82f}, .size = {0, 0}}, std::move(icon));
  widgets::MakeButton(face.gameObject(), SoundType::ButtonClickScene);
  return face.gameObject();
}

// The log text, home button and alert controller hang directly on the canvas, while the notice
// board, help and camera button sit under ARInterface. Since that object is handed to the
// SupportChecker as a whole, moving a piece between the two parents changes what the checker's
// reference covers.
Interface BuildInterface(platform::Scene& scene, platform::GameObject& canvas) {
  Interface parts;
  platform::Transform* c = &canvas.transform();
  parts.log = &widgets::Label(scene, c, "LogText", {.position = {0, 40}, .size = {1500, 520}}, "", 44,
                              platform::Alignment::MiddleCenter);
  parts.arInterface = &widgets::Rect(scene, c, "ARInterface", widgets::kFill);
  platform::Transform* ar = &parts.arInterface->transform();
  // Anchor and pivot both lie on the bottom edge, so the board reaches from 60 to 190 units above
  // it.
  platform::Image& board = widgets::Panel(
      scene, ar, "NoticeBoard",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 60}, .size = {1320, 130}, .pivot = {0.5f, 0}},
      palette::kPill);
  parts.noticeBoard = &board.gameObject();
  platform::Text& hint = widgets::Label(scene, &board.transform(), "Notice", widgets::kFill,
                                        PlaceAndControl::kDetectingHint, 40, platform::Alignment::MiddleCenter);
  // The margins leave 1240 by 110 units of the board for text; longer hints shrink from 40 towards
  // 24 to fit.
  hint.SetMargins({40, 10, 40, 10});
  hint.SetAutoSize(true);
  hint.SetAutoSizeRange(24, 40);
  parts.notice = &hint.gameObject();
  platform::Image& help = art::Pill(
      scene, ar, "Help",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -36}, .size = {1180, 64}, .pivot = {0.5f, 1}});
  widgets::Label(scene, &help.transform(), "Keys", widgets::kFill,
                 "Look: right-drag or arrow keys     Walk: W A S D     Closer: wheel", 28,
                 platform::Alignment::MiddleCenter, {1, 1, 1, 0.9f});
  parts.help = &help.gameObject();
  // With the pivot on the right edge, the offset of -70 is the gap between the button and its
  // parent's right side.
  parts.cameraButton = &RoundButton(
      scene, ar, "CameraButton",
      {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-70, 0}, .size = {170, 170}, .pivot = {1, 0.5f}},
      art::CameraIcon());
  parts.home = &RoundButton(
      scene, c, "HomeButton",
      {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {40, -40}, .size = {130, 130}, .pivot = {0, 1}},
      art::HomeIcon());
  platform::GameObject& alerts = widgets::Rect(scene, c, "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();
  return parts;
}

// This camera supplies the plain background colour, since the AR camera clears nothing itself.
void BuildBackdrop(platform::Scene& scene) {
  auto& backdrop = scene.CreateGameObject("Backdrop Camera").AddComponent<platform::Camera>();
  backdrop.SetClearColor(kNoPicture);
}

// The camera is a child of the origin, so moving the origin carries it along. It also bears the
// main camera tag, which the backdrop camera does not.
platform::Camera& BuildArCamera(platform::Scene& scene, platform::GameObject& origin) {
  platform::GameObject& object = scene.CreateGameObject("AR Camera", &origin.transform());
  object.SetTag(platform::Camera::kMainCameraTag);
  auto& camera = object.AddComponent<platform::Camera>();
  // The camera picture has drawn the room and its depth already.
  camera.SetClearFlags(platform::Camera::ClearFlags::Nothing);
  camera.SetFieldOfView(kPhoneFieldOfView);
  camera.SetClipPlanes(0.05f, 40.0f);
  object.AddComponent<platform::ArCameraPose>();
  return camera;
}

void WirePuppy(PlaceAndControl& place, const Interface& ui, platform::Camera& camera) {
  // Each breed name serves twice, to make the template and as the id stored beside it.
  for (const std::string& breed : art::PuppyBreeds()) place.puppies.push_back({art::ArPuppy(breed), breed});
  place.ARCameraObject = camera.gameObject();
  place.puppyMarker = art::ArMarker();
  place.cameraButton = ui.cameraButton;
  place.Home = ui.home;
  place.noticeBoard = ui.noticeBoard;
  place.notice = ui.notice;
  // The key help is listed here so that it can be left out of photos.
  place.hiddenInPhotos.emplace_back(ui.help);
  // The puppy's barks and its happy yips, from the clips the home's puppy uses too.
  place.audioBark = platform::AudioClip::Find("pet_play");
  place.audioPet = platform::AudioClip::Find("pet_pat");
}

}  // namespace

void BuildARScene(platform::Scene& scene) {
  BuildBackdrop(scene);
  platform::GameObject& sessionObject = scene.CreateGameObject("AR Session");
  auto& session = sessionObject.AddComponent<platform::ArSession>();
  // The session is created switched off and is not enabled anywhere in this builder; the
  // SupportChecker receives it below.
  session.SetEnabled(false);

  platform::GameObject& origin = scene.CreateGameObject("AR Session Origin");
  platform::Camera& camera = BuildArCamera(scene, origin);
  auto& planes = origin.AddComponent<platform::ArPlaneManager>();
  planes.planePrefab = art::ArPlanePiece();
  planes.arCamera = camera;
  auto& raycasts = origin.AddComponent<platform::ArRaycastManager>();
  // Raycasts refer to the plane manager, so that has to be added first; both share the one AR
  // camera.
  raycasts.planes = planes;
  raycasts.arCamera = camera;

  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  const Interface ui = BuildInterface(scene, canvas);
  // PlaceAndControl joins the managers on the origin object, and it needs the finished interface
  // and camera.
  WirePuppy(origin.AddComponent<PlaceAndControl>(), ui, camera);

  templates::Sound(scene);
  templates::Fade(scene);
  templates::Exit(scene);
  auto& checker = scene.CreateGameObject("SupportChecker").AddComponent<SupportChecker>();
  checker.m_Session = session;
  // The checker's notice is the entire ARInterface, not the hint text that PlaceAndControl knows
  // as its notice.
  checker.notice = ui.arInterface;
  // Likewise its camera field takes the origin, the parent of the AR camera and the holder of the
  // managers and PlaceAndControl.
  checker.camera = origin;
  checker.m_LogText = *ui.log;
}

}  // namespace scenes
