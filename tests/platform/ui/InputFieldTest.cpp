/*
 * Checks how a text field gains and loses the keyboard, takes typed text, submits it and shows its
 * caret. The fixture builds one field with its text and placeholder and a second picture to press
 * instead; Press and Type queue input and step one frame, after which the field's own state and
 * the Text it drives can be compared. Text reaches the field only after a press on it or a call to
 * ActivateInputField.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include "UiTest.h"

#include <string>
#include <vector>

namespace platform {
namespace {

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    GameObject& canvas = MakeCanvas();
    // The field's box spans 560 to 1360 across and 690 to 790 up, and the other picture sits well
    // below it, so the two press points used by the tests are their centres.
    GameObject& box = Picture("Field", canvas, {.anchoredPosition = {0, 200}, .sizeDelta = {800, 100}});
    Picture("Elsewhere", canvas, {.anchoredPosition = {0, -300}, .sizeDelta = {200, 100}});
    shown = &scene().CreateGameObject("Text", &box.transform()).AddComponent<Text>();
    hint = &scene().CreateGameObject("Placeholder", &box.transform());
    field = &box.AddComponent<InputField>();
    field->textComponent = *shown;
    field->placeholder = *hint;
    field->onSubmit.Subscribe([this](const std::string& text) { submitted.push_back(text); });
    StepFrames();
  }
  // Runs before the UiTest base is torn down, while the field still exists, so the focus that
  // Focused() reports without an instance is given up and does not reach the next test.
  ~InputFieldTest() override { field->DeactivateInputField(); }

  // The same press goes both to the pointer events and to the raw mouse button queue, so whichever
  // of them the field consults sees it in the same frame.
  void Press(glm::vec2 at) {
    EventSystem::PointerDown(at);
    Input::QueueMouseButton(0, true, at);
    EventSystem::PointerUp(at);
    Input::QueueMouseButton(0, false, at);
    StepFrames();
  }
  void Type(const std::string& text) {
    Input::QueueTextEdit({.kind = TextEdit::Kind::Type, .text = text});
    StepFrames();
  }

  static constexpr glm::vec2 kOnField{960, 740};
  static constexpr glm::vec2 kOffField{960, 240};
  Text* shown = nullptr;
  GameObject* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, TypingReachesTheFieldOnlyWhileItHasTheKeyboard) {
  // Nothing has the keyboard yet, so this text is dropped and not kept for when the field is
  // focused.
  Type("lost");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->activeSelf()) << "the placeholder shows while it is empty";
  Press(kOnField);
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::Focused(), field);
  Type("pup@example.com");
  EXPECT_EQ(field->text(), "pup@example.com");
  EXPECT_EQ(shown->text(), "pup@example.com");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(shown->editing().field);
  EXPECT_TRUE(shown->editing().focused);
  // The caret stands after the last of the 15 characters typed.
  EXPECT_EQ(shown->editing().caret, 15);
  Press(kOffField);
  EXPECT_FALSE(field->isFocused()) << "a press elsewhere takes the keyboard away";
  EXPECT_FALSE(shown->editing().focused);
  Type("more");
  EXPECT_EQ(field->text(), "pup@example.com");
}

TEST_F(InputFieldTest, EnterSubmitsTheText) {
  // Takes the keyboard directly, without a pointer press, so the test depends on typing alone.
  field->ActivateInputField();
  Type("a@b.cd");
  Input::QueueTextEdit({.kind = TextEdit::Kind::Submit});
  StepFrames();
  // Exactly one entry: typing does not submit, and one submit edit calls the handler once.
  EXPECT_EQ(submitted, (std::vector<std::string>{"a@b.cd"}));
}

TEST_F(InputFieldTest, APressPutsTheCaretAtTheNearestCharacterOnceDrawn) {
  field->ActivateInputField();
  Type("abcd");
  // As the renderer would leave them: a character every 20 pixels from x 600.
  shown->SetCaretStops({600, 620, 640, 660, 680});
  // Four characters have five stops, counting both ends. 645 is 5 away from 640 and 15 from 660,
  // so the caret goes to index 2, between b and c.
  Press({645, 740});
  EXPECT_EQ(field->state().caret(), 2);
}

TEST_F(InputFieldTest, TheCaretBlinksAndLightsUpAtEachKey) {
  field->ActivateInputField();
  // The cast drops any fraction of a frame, so two more frames carry the time safely past one
  // blink interval and into the hidden half.
  StepFrames(static_cast<int>(InputField::kBlinkSeconds / kDelta) + 2);
  EXPECT_FALSE(shown->editing().caretShown);
  // A key restarts the blink, so the caret is visible straight after typing even though it was
  // hidden a moment before.
  Type("x");
  EXPECT_TRUE(shown->editing().caretShown);
}

}  // namespace
}  // namespace platform
