/*
 * Presses buttons, shows panels and plays pointer events by hand, then checks the scales,
 * positions, outlines and colours that follow. The tween tests build their objects in the engine's
 * active scene and move time on in fixed frames, because the tweens progress as the engine steps.
 * The three-look tests call the controllers' handlers directly and read the colours at once, with
 * no frame in between. Where buttons form a group, its list is filled first, then SetupButtons
 * runs, and only then is a button pressed.
 */
#include "shell/ButtonSelect.h"
#include "shell/ButtonUIChangeController.h"
#include "shell/ButtonUIChangeMainController.h"
#include "shell/TweenButtonClick.h"
#include "shell/TweenPosition.h"
#include "shell/TweenScale.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

using platform::GameObject;

class ButtonEffects : public ::testing::Test {
 protected:
  // Seconds per frame. Half a second is ten frames, and an event timed by frames can be seen up to
  // 0.05 seconds late.
  static constexpr double kDelta = 0.05;

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return engine.scenes().GetActiveScene().CreateGameObject(name, parent != nullptr ? &parent->transform() : nullptr);
  }
  // Adding 0.5 before the cast rounds to the nearest frame count. Without it a quotient that lands
  // just under a whole number loses a frame: 0.6 / 0.05 comes out a hair below 12 and would be cut
  // to 11.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) engine.Step(kDelta);
  }
  static float ScaleOf(const GameObject& object) { return object.transform().localScale().x; }
  // The smallest and largest scale `object` shows over that much time.
  std::pair<float, float> ScaleRange(const GameObject& object, double seconds) {
    // Both ends begin at the scale before the first step, so a plain dip from full size reports 1
    // as its high even if no later frame reaches it.
    float low = ScaleOf(object);
    float high = low;
    for (int i = 0; i < static_cast<int>(seconds / kDelta + 0.5); ++i) {
      engine.Step(kDelta);
      low = std::min(low, ScaleOf(object));
      high = std::max(high, ScaleOf(object));
    }
    return {low, high};
  }

  platform::Engine engine;
};

// The tween is handed no button here, so it has to answer to the one on its own object.
TEST_F(ButtonEffects, APressDipsTheButtonTowardsFourFifthsAndBackWithinHalfASecond) {
  GameObject& object = Make("Button");
  auto& button = object.AddComponent<platform::Button>();
  object.AddComponent<TweenButtonClick>();
  engine.Step(kDelta);
  button.OnPointerClick({});
  const auto [low, high] = ScaleRange(object, 0.5);
  // The scale is sampled only every 0.05 seconds, so the tolerance allows for frames that fall
  // beside the lowest point.
  EXPECT_NEAR(low, 0.8f, 0.01f);
  EXPECT_FLOAT_EQ(high, 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(object), 1.0f) << "back to full size within half a second";
}

// The second press comes four frames in, at 0.2 of the dip's 0.5 seconds. The event at tweening is
// raised for both presses, while the interrupted dip never reports an end, so the later event
// comes once.
TEST_F(ButtonEffects, ASecondPressRestartsTheDipAndFiresTheLaterEventOnceAfterIt) {
  GameObject& object = Make("Button");
  auto& button = object.AddComponent<platform::Button>();
  auto& press = object.AddComponent<TweenButtonClick>();
  std::vector<std::string> heard;
  press.OnClickAtTweening.Subscribe([&] { heard.push_back("at " + std::to_string(engine.clock().time())); });
  int after = 0;
  double afterAt = 0;
  press.OnClickAfterTweening.Subscribe([&] {
    ++after;
    afterAt = engine.clock().time();
  });
  engine.Step(kDelta);
  button.OnPointerClick({});
  Seconds(0.2);
  const double second = engine.clock().time();
  button.OnPointerClick({});
  EXPECT_FLOAT_EQ(ScaleOf(object), 1.0f) << "the dip starts again from full size";
  Seconds(1.0);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(after, 1);
  // The wait counts from the second press, not the first. The end is noticed on a frame, hence one
  // frame of tolerance; the 1e-9 absorbs rounding in the clock's sum.
  EXPECT_NEAR(afterAt - second, 0.5, kDelta + 1e-9);
}

// With no Button on the object, ClickButton is called directly; the dip must not depend on
// interactable, but both events must.
TEST_F(ButtonEffects, ANonInteractablePressStillDipsButRunsNothing) {
  GameObject& object = Make("Button");
  auto& press = object.AddComponent<TweenButtonClick>();
  press.interactable = false;
  int heard = 0;
  press.OnClickAtTweening.Subscribe([&] { ++heard; });
  press.OnClickAfterTweening.Subscribe([&] { ++heard; });
  engine.Step(kDelta);
  press.ClickButton();
  EXPECT_LT(ScaleRange(object, 0.5).first, 0.85f);
  // A further half second, so that an event arriving after the dip would still be counted.
  Seconds(0.5);
  EXPECT_EQ(heard, 0);
}

// The icon is a child of the face, and local scales are compared, so a dip of the face could not
// pass for one of the icon.
TEST_F(ButtonEffects, ThePressCanDipAnotherObjectThanTheButton) {
  GameObject& face = Make("Face");
  auto& button = face.AddComponent<platform::Button>();
  GameObject& icon = Make("Icon", &face);
  icon.AddComponent<TweenButtonClick>().button = button;
  engine.Step(kDelta);
  button.OnPointerClick({});
  EXPECT_LT(ScaleRange(icon, 0.5).first, 0.85f);
  EXPECT_FLOAT_EQ(ScaleOf(face), 1.0f);
}

// Time runs to 0.25 seconds for the rise and to 0.65 for the return. The offset is added to the
// panel's own place: y swings out and comes back to 0 while x stays at 10.
TEST_F(ButtonEffects, AnEntranceByPositionPlaysOnceAtStartAndAgainAtEachShowing) {
  GameObject& panel = Make("Panel");
  panel.transform().SetPosition({10, 0, 0});
  auto& entrance = panel.AddComponent<TweenPosition>();
  entrance.tweenPos = {0, 100, 0};
  engine.Step(kDelta);
  Seconds(0.2);
  const float risen = panel.transform().position().y;
  EXPECT_GT(risen, 50.0f);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(panel.transform().position().y, 0.0f) << "one punch, not two stacked";
  EXPECT_FLOAT_EQ(panel.transform().position().x, 10.0f);
  // Hiding and showing again is what replays the entrance. The five frames that follow match the
  // one plus four before the first check, so both rises are looked at after 0.25 seconds.
  panel.SetActive(false);
  panel.SetActive(true);
  Seconds(0.25);
  EXPECT_GT(panel.transform().position().y, 50.0f);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(panel.transform().position().y, 0.0f);
}

TEST_F(ButtonEffects, AnEntranceByScalePopsFromTheDefaultScaleAndShrinkPlaysItBackwards) {
  GameObject& panel = Make("Panel");
  // The component is added while the panel is hidden, so the pop begins with the showing and
  // ScaleRange catches it from its start.
  panel.SetActive(false);
  auto& pop = panel.AddComponent<TweenScale>();
  panel.SetActive(true);
  EXPECT_NEAR(ScaleRange(panel, 0.6).second, 1.5f, 0.02f);
  EXPECT_FLOAT_EQ(ScaleOf(panel), 1.0f);
  pop.Shrink();
  // No frame has passed since Shrink, so the call itself must put the scale at 0.5. Twelve frames
  // later it has to rest there again instead of going back to 1.
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0.5f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0.5f);
}

// ButtonSelect gets no reference to its outline or to the other buttons, so it must find both
// through the hierarchy.
TEST_F(ButtonEffects, TheLastPressedButtonAmongItsKinShowsItsOutline) {
  GameObject& row = Make("Row");
  std::vector<platform::Button*> buttons;
  std::vector<GameObject*> outlines;
  for (int k = 0; k < 3; ++k) {
    GameObject& slot = Make("Slot" + std::to_string(k), &row);
    GameObject& holder = Make("Holder", &slot);  // kin at any depth under the same parent
    // Buttons 0 and 1 sit directly under the row; button 2 sits at Row, Slot2, Holder, Button. The
    // kin therefore differ in depth.
    GameObject& button = Make("Button", k == 2 ? &holder : &row);
    outlines.push_back(&Make("Outline", &button));
    outlines.back()->SetActive(false);
    buttons.push_back(&button.AddComponent<platform::Button>());
    button.AddComponent<ButtonSelect>();
  }
  engine.Step(kDelta);
  buttons[0]->OnPointerClick({});
  EXPECT_TRUE(outlines[0]->activeSelf());
  buttons[1]->OnPointerClick({});
  EXPECT_FALSE(outlines[0]->activeSelf());
  EXPECT_TRUE(outlines[1]->activeSelf());
  buttons[1]->gameObject().GetComponent<ButtonSelect>()->SetEnabled(false);
  EXPECT_FALSE(outlines[1]->activeSelf()) << "a disabled one hides its outline";
}

// A three-look button in colour mode with a title, as the item panels make them.
struct LookedButton {
  // These are borrowed pointers into the engine's scene, usable only while the fixture's engine
  // and the objects live.
  GameObject* object;
  ButtonUIChangeController* look;
  platform::Image* slot;
  platform::Text* title;
};

class ThreeLooks : public ButtonEffects {
 protected:
  // The three colours differ from one another, so a check on one tells exactly which look is
  // showing.
  static constexpr glm::vec4 kNormal{1, 1, 1, 1};
  static constexpr glm::vec4 kOver{0.9f, 0.9f, 0.5f, 1};
  static constexpr glm::vec4 kSelected{0.2f, 0.8f, 0.2f, 1};

  // Slot and title get the same three colours, so either can be checked against one constant.
  // Colour mode is the controller's default; the picture test switches it off through
  // changeSlotColor.
  LookedButton Add(const std::string& id) {
    GameObject& object = Make("Item" + id);
    auto& slot = object.AddComponent<platform::Image>();
    auto& title = Make("Title", &object).AddComponent<platform::Text>();
    auto& look = object.AddComponent<ButtonUIChangeController>();
    look.buttonID = id;
    look.buttonSlotImageView = slot;
    look.titleText = title;
    look.slotNormalColor = kNormal;
    look.slotMouseOverColor = kOver;
    look.slotSelectedColor = kSelected;
    look.textNormalColor = kNormal;
    look.textMouseOverColor = kOver;
    look.textSelectedColor = kSelected;
    return {&object, &look, &slot, &title};
  }
};

TEST_F(ThreeLooks, ASelectedButtonOfAGroupKeepsItsLookWhenLeftAndOneWithoutAGroupDoesNot) {
  LookedButton grouped = Add("bed1");
  LookedButton other = Add("bed2");
  LookedButton alone = Add("single");
  auto& group = Make("Group").AddComponent<ButtonUIChangeMainController>();
  group.buttonControllers = {*grouped.look, *other.look};
  // Builds buttonIDs from the controllers, in list order.
  group.SetupButtons();
  EXPECT_EQ(group.buttonIDs, (std::vector<std::string>{"bed1", "bed2"}));

  grouped.look->OnClickSelectButton();
  EXPECT_EQ(grouped.slot->color(), kOver) << "selected, then focused under the pointer";
  grouped.look->OnPointerExit({});
  EXPECT_EQ(grouped.slot->color(), kSelected);
  EXPECT_EQ(grouped.title->color(), kSelected);
  EXPECT_EQ(other.slot->color(), kNormal);

  // The same round of select, enter and leave, but with no group to hold the selection: leaving
  // brings back the normal colour and buttonSelected stays false.
  alone.look->OnSelect();
  alone.look->OnPointerEnter({});
  alone.look->OnPointerExit({});
  EXPECT_EQ(alone.slot->color(), kNormal);
  EXPECT_FALSE(alone.look->buttonSelected);
}

// Ids need not be unique: a and b share one and are both selected.
TEST_F(ThreeLooks, SelectingByIdSelectsEveryMatchAndTheRestGoNormal) {
  LookedButton a = Add("toy");
  LookedButton b = Add("toy");
  LookedButton c = Add("ball");
  auto& group = Make("Group").AddComponent<ButtonUIChangeMainController>();
  group.buttonControllers = {*a.look, *b.look, *c.look};
  group.SetupButtons();
  c.look->OnClickSelectButton();
  group.SelectButton(std::string("toy"));
  EXPECT_TRUE(a.look->buttonSelected);
  EXPECT_TRUE(b.look->buttonSelected);
  EXPECT_FALSE(c.look->buttonSelected);
  // c was clicked and the pointer never left it, so losing the selection must also clear the
  // pointed-at colour.
  EXPECT_EQ(c.slot->color(), kNormal);
}

TEST_F(ThreeLooks, APointedAtSelectedButtonShowsTheSelectedColourWhenItTakesPriority) {
  LookedButton a = Add("a");
  a.look->priotizeSelectedColor = true;
  a.look->SelectButton();
  a.look->OnPointerEnter({});
  EXPECT_EQ(a.slot->color(), kSelected);
  a.look->priotizeSelectedColor = false;
  // The pointer enters again without leaving, as the colour is chosen when the handler runs and
  // not when the flag changes.
  a.look->OnPointerEnter({});
  EXPECT_EQ(a.slot->color(), kOver);
}

// Clear means alpha 0: an image with no picture would otherwise show as a plain block.
TEST_F(ThreeLooks, InPictureModeAButtonWithoutASelectedPictureGoesClearWhenFirstSelected) {
  LookedButton a = Add("a");
  a.look->changeSlotColor = false;
  a.look->SelectButton();
  EXPECT_EQ(a.slot->color().a, 0.0f);
  auto picture = std::make_shared<platform::Picture>();
  a.look->buttonSelectedSlotSprite = picture;
  // Going through unselect and select applies the look afresh with the picture now in place;
  // opaque white then shows it untinted.
  a.look->UnselectButton();
  a.look->SelectButton();
  EXPECT_EQ(a.slot->color(), glm::vec4(1));
  EXPECT_EQ(a.slot->sprite(), picture);
  a.look->UnselectButton();
  EXPECT_EQ(a.slot->color().a, 0.0f) << "normal in picture mode is clear";
}

}  // namespace
