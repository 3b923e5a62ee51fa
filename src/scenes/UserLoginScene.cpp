/*
 * Assembles the sign-in screen as one object tree: a canvas holding a backdrop, a full-size
 * rectangle with the sign-in card, and a rectangle for the alert controller. The card carries the
 * UserLoginController, which is handed the e-mail field and the message text; both buttons call
 * into it, so the code here only lays out and wires. Objects are created in drawing order, and
 * each control exists before the component that refers to it is pointed at it.
 */
#include "scenes/UserLoginScene.h"

#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/ShellIcons.h"
#include "scenes/templates/AlertPanel.h"
#include "scenes/templates/Exit.h"
#include "scenes/templates/Fade.h"
#include "scenes/templates/Sound.h"
#include "shell/NotificationAlertController.h"
#include "shell/ScreenResolutionFixWithScale.h"
#include "shell/TweenPosition.h"
#include "startup/UserLoginController.h"

namespace scenes {
namespace {

using widgets::Placement;

constexpr glm::vec4 kBackdrop{0.98f, 0.80f, 0.55f, 1};
constexpr glm::vec4 kField{1, 1, 1, 1};
constexpr glm::vec4 kHint{0.62f, 0.55f, 0.48f, 1};
constexpr glm::vec4 kWarning{0.80f, 0.30f, 0.25f, 1};
// Longer is no address anyone receives mail at.
constexpr std::size_t kLongestEmail = 254;

// Offsets count down from the card's top edge, since anchors and pivot sit at y 1. The label
// covers 200 to 250 and the box 256 to 366, which leaves 14 before the message at 380. The label's
// width is the card's 1040 minus 160, that is 880, the same as the box, so their left edges line
// up.
platform::InputField& EmailField(platform::Scene& scene, platform::Transform* card) {
  widgets::Label(scene, card, "EmailLabel",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -200}, .size = {-160, 50}, .pivot = {0.5f, 1}},
                 "Your e-mail", 36, platform::Alignment::MiddleLeft, palette::kInk);
  platform::Image& box = widgets::Panel(scene, card, "EmailField",
                                        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -256},
                                         .size = {880, 110}, .pivot = {0.5f, 1}},
                                        kField);
  // Hint and typed text share this placement, which fills the box, so one lies exactly over the
  // other.
  const Placement inside{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
  platform::Text& hint = widgets::Label(scene, &box.transform(), "Placeholder", inside, "player@example.com", 44,
                                        platform::Alignment::MiddleLeft, kHint);
  hint.SetMargins({30, 0, 30, 0});
  platform::Text& typed =
      widgets::Label(scene, &box.transform(), "Text", inside, "", 44, platform::Alignment::MiddleLeft, palette::kInk);
  // Same margins, size and alignment as the hint, so the first typed character appears where the
  // hint began.
  typed.SetMargins({30, 0, 30, 0});
  // The component sits on the box itself and is pointed at the two child texts, so both have to be
  // built before this.
  auto& field = box.gameObject().AddComponent<platform::InputField>();
  field.textComponent = typed;
  field.placeholder = hint.gameObject();
  field.characterLimit = kLongestEmail;
  // This is a copy: the caret colour takes effect only through SetEditing, and the other editing
  // settings go back as they were read.
  platform::Text::Editing look = typed.editing();
  look.caretColour = palette::kInk;
  typed.SetEditing(look);
  return field;
}

// The upper rows hang from the card's top edge and the two buttons stand on its bottom edge. In a
// card 760 high the message ends 440 below the top, which is 320 above the bottom, and "Sign in"
// reaches up to 300, so 20 units stay free. A change to the card's height shifts that gap by the
// same amount.
UserLoginController& SignInCard(platform::Scene& scene, platform::Transform* root) {
  platform::Image& card = widgets::Panel(scene, root, "SignInCard", {.size = {1040, 760}}, palette::kCard);
  // It drops in as the screen opens.
  card.gameObject().AddComponent<TweenPosition>().tweenPos = {0, -40, 0};
  platform::Transform* c = &card.transform();
  // Centred at -125 and 90 wide, the paw covers -170 to -80 from the card's middle, 20 short of
  // the title's left edge at -60.
  art::Picture(scene, c, "Paw",
               {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {-125, -40}, .size = {90, 90},
                .pivot = {0.5f, 1}},
               art::PawIcon());
  // The title starts just right of the paw and grows away from it with a larger text size.
  widgets::Label(scene, c, "Title",
                 {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {-60, -40}, .size = {420, 90},
                  .pivot = {0, 1}},
                 "Sign in", 64, platform::Alignment::MiddleLeft, palette::kInk);
  widgets::Label(scene, c, "Why",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -132}, .size = {-140, 50}, .pivot = {0.5f, 1}},
                 "Keep your puppy safe, and take it to any device.", 34, platform::Alignment::MiddleCenter,
                 palette::kInk);
  auto& login = card.gameObject().AddComponent<UserLoginController>();
  login.emailField = EmailField(scene, c);
  // Empty at first, but built now so that the controller has a text to write to.
  login.messageText = widgets::Label(scene, c, "Message",
                                     {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -380}, .size = {-60, 60},
                                      .pivot = {0.5f, 1}},
                                     "", 30, platform::Alignment::MiddleCenter, kWarning);
  // Both click handlers hold their own copy of this Ref and ask it again at each click; when it
  // yields null, the click does nothing.
  const platform::Ref<UserLoginController> controller(login);
  platform::Button& signIn = widgets::TextButton(scene, c, "SignIn",
                                                 {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 180},
                                                  .size = {520, 120}, .pivot = {0.5f, 0}},
                                                 "Sign in", palette::kGreen, SoundType::ButtonClickOk);
  // Has to follow TextButton, because the hover colours are worked out from the face and caption
  // as they are at this moment.
  widgets::HoverLook(signIn);
  signIn.onClick.Subscribe([controller] {
    if (UserLoginController* to = controller.get()) to->OnClickSignIn();
  });
  // Stands 44 to 154 above the card's bottom edge; "Sign in" starts at 180, leaving 26 between the
  // two.
  platform::Button& guest = widgets::TextButton(scene, c, "PlayAsGuest",
                                                {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 44},
                                                 .size = {520, 110}, .pivot = {0.5f, 0}},
                                                "Play as guest", palette::kOrange, SoundType::ButtonClickScene);
  widgets::HoverLook(guest);
  guest.onClick.Subscribe([controller] {
    if (UserLoginController* to = controller.get()) to->OnClickGuest();
  });
  return login;
}

}  // namespace

void BuildUserLoginScene(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
  // Not a raycast target, so pointer hits pass through this purely decorative panel.
  widgets::Panel(scene, &canvas.transform(), "Backdrop", widgets::kFill, kBackdrop).SetRaycastTarget(false);
  // The card gets its own full-size parent because the resolution fix below is pointed at it; the
  // backdrop and the alerts hang from the canvas instead and stay outside that rectangle.
  platform::GameObject& root = widgets::Rect(scene, &canvas.transform(), "SignIn", widgets::kFill);
  SignInCard(scene, &root.transform());
  root.AddComponent<ScreenResolutionFixWithScale>().screenRectTransform = root;
  // Created after the card's rectangle, so it comes later among the canvas's children and its
  // content lies above the card.
  platform::GameObject& alerts =
      widgets::Rect(scene, &canvas.transform(), "NotificationAlertController", widgets::kFill);
  alerts.AddComponent<NotificationAlertController>().NotificationAlertPanelPrefab = templates::AlertPanel();
  templates::Sound(scene);
  templates::Fade(scene);
  templates::Exit(scene);
}

}  // namespace scenes
