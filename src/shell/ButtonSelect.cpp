/*
 * A press on the Button beside this component runs Selected, which hides the other outlines under
 * the parent and then shows its own. The group is searched for again on each press, so buttons
 * added later are included without registering.
 */
#include "shell/ButtonSelect.h"

#include "platform/ui/Button.h"

void ButtonSelect::Awake() { Listen(); }

// The scene may add the button after this.
void ButtonSelect::Start() {
  // A subscription already held from Awake is kept, so one press is not handled twice.
  if (!subscription_) Listen();
}

void ButtonSelect::Listen() {
  auto* button = GetComponent<platform::Button>();
  if (button == nullptr) return;
  const platform::Ref<ButtonSelect> self(*this);
  subscription_ = button->onClick.Subscribe([self] {
    if (ButtonSelect* pressed = self.get()) pressed->Selected();
  });
}

void ButtonSelect::OnDestroy() {
  if (auto* button = GetComponent<platform::Button>()) button->onClick.Unsubscribe(subscription_);
}

platform::GameObject* ButtonSelect::Outline() {
  // The first child found is kept in outline for later calls.
  if (!outline && transform().childCount() > 0) outline = transform().GetChild(0)->gameObject();
  return outline.get();
}

void ButtonSelect::Selected() {
  if (platform::Transform* parent = transform().parent()) {
    for (ButtonSelect* other : parent->gameObject().GetComponentsInChildren<ButtonSelect>()) {
      if (other != this) other->UnSelected();
    }
  }
  if (platform::GameObject* shown = Outline()) shown->SetActive(true);
}

void ButtonSelect::UnSelected() {
  if (platform::GameObject* shown = Outline()) shown->SetActive(false);
}

void ButtonSelect::OnDisable() { UnSelected(); }
