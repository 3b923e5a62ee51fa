/*
 * Shows the registry's options as a list of rows and keeps their values current. Opening the panel
 * activates it, rebuilds the rows from OptionsRegistry and fits the card to them. A click on a row
 * asks the registry for the next value, and the subscription made in Awake redraws the rows whose
 * key changed. The values stay in the registry; the built list holds only keys and references to
 * the widgets.
 */
#include "shell/OptionsPanelController.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "shell/OptionsRegistry.h"

#include <algorithm>

namespace {

// Gives the first text whose object has this name, or null, so callers must allow for a row
// template without that part.
platform::Text* ChildText(platform::GameObject& row, const std::string& name) {
  for (platform::Text* text : row.GetComponentsInChildren<platform::Text>()) {
    if (text->gameObject().name() == name) return text;
  }
  return nullptr;
}

// The label fills the row's height alone, or shares it with the hint under it.
void ShowLabel(platform::GameObject& row, const OptionEntry& entry) {
  platform::Text* label = ChildText(row, "Label");
  platform::Text* hint = ChildText(row, "Hint");
  if (label != nullptr) label->SetText(entry.label);
  if (hint == nullptr) return;
  hint->SetText(entry.hint);
  hint->gameObject().SetActive(!entry.hint.empty());
  if (entry.hint.empty() || label == nullptr) return;
  // The label's bottom edge sits at 40% of the row's height and the hint's top edge at 46%, so the
  // two boxes overlap by 6%. Without a hint the label keeps the template's anchors.
  if (auto* rect = label->GetComponent<platform::RectTransform>()) rect->SetAnchorMin({0, 0.40f});
  if (auto* rect = hint->GetComponent<platform::RectTransform>()) rect->SetAnchorMax({1, 0.46f});
}

}  // namespace

void OptionsPanelController::Awake() {
  instance = *this;
  const platform::Ref<OptionsPanelController> self(*this);
  // The registry's event is shared and not owned by this panel, so the handler holds a Ref and
  // checks it, and OnDestroy unsubscribes.
  changedToken = OptionsRegistry::Changed().Subscribe([self](const std::string& key, int) {
    OptionsPanelController* options = self.get();
    if (options == nullptr) return;
    for (const Row& row : options->built) {
      if (row.key == key) options->ShowValue(row);
    }
  });
}

void OptionsPanelController::OnDestroy() {
  OptionsRegistry::Changed().Unsubscribe(changedToken);
  if (instance.get() == this) instance = nullptr;
}

bool OptionsPanelController::shown() const {
  const platform::GameObject* object = panel.get();
  return object != nullptr && object->activeSelf();
}

void OptionsPanelController::OnClickOptions() {
  platform::GameObject* object = panel.get();
  if (object == nullptr) return;
  // Active first: the rows' texts are found among the active objects.
  object->SetActive(true);
  BuildRows();
  FitCard();
}

void OptionsPanelController::OnClickClose() {
  if (platform::GameObject* object = panel.get()) object->SetActive(false);
}

void OptionsPanelController::Update() {
  // The back key closes the panel, as it would any dialog.
  if (shown() && platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnClickClose();
}

void OptionsPanelController::LateUpdate() {
  // The window may change shape while the panel is open.
  if (shown()) FitCard();
}

// Runs at each opening, so options registered since the last one appear. Without a list or a row
// template the old rows are left as they are.
void OptionsPanelController::BuildRows() {
  platform::GameObject* list = rows.get();
  if (list == nullptr || !rowPrefab) return;
  for (int i = 0; i < list->transform().childCount(); ++i) {
    platform::GameObject& old = list->transform().GetChild(i)->gameObject();
    // Out of the layout now; gone at the end of the frame.
    old.SetActive(false);
    Destroy(old);
  }
  // These entries refer to the rows just discarded, so they go before new ones are added.
  built.clear();
  for (const OptionEntry& entry : OptionsRegistry::Entries()) {
    platform::GameObject* row = Instantiate(rowPrefab, &list->transform());
    if (row == nullptr) continue;
    row->SetName(entry.label);
    ShowLabel(*row, entry);
    platform::Text* value = ChildText(*row, "Value");
    // The pill is the image on the object that directly holds the value text.
    platform::Image* pill = value != nullptr ? value->transform().parent()->gameObject().GetComponent<platform::Image>()
                                             : nullptr;
    // Both references start empty, and ShowValue skips whichever part the template lacks.
    Row made{entry.key, {}, {}};
    if (value != nullptr) made.value = *value;
    if (pill != nullptr) made.pill = *pill;
    ShowValue(made);
    built.push_back(std::move(made));
    if (auto* button = row->GetComponent<platform::Button>()) {
      // The key is copied into the handler, so a later click does not depend on the loop's
      // reference to the entry.
      const std::string key = entry.key;
      button->onClick.Subscribe([key] { OptionsRegistry::Next(key); });
    }
  }
}

// Reads the current value from the registry by key, which lets the first drawing and later changes
// share this code. A key no longer listed leaves the row as it was.
void OptionsPanelController::ShowValue(const Row& row) const {
  const OptionEntry* entry = OptionsRegistry::Find(row.key);
  if (entry == nullptr) return;
  if (platform::Text* value = row.value.get()) value->SetText(OptionsRegistry::Text(row.key));
  if (platform::Image* pill = row.pill.get(); pill != nullptr && paintValue)
    paintValue(*pill, entry->isSwitch(), OptionsRegistry::On(row.key));
}

void OptionsPanelController::FitCard() {
  platform::RectTransform* rect = card.get();
  platform::GameObject* object = panel.get();
  if (rect == nullptr || object == nullptr) return;
  // Three rows ask for chrome plus three row pitches. An empty list counts as one row, so the card
  // does not shrink to its chrome.
  const float wanted = chrome + rowPitch * static_cast<float>(std::max<std::size_t>(built.size(), 1));
  // The panel's laid-out height, less a margin above and below the card.
  const float room = platform::RectLayout::Locate(*object).layout.size().y - 2 * margin;
  // Rows past the room scroll in the card's list.
  rect->SetSizeDelta({rect->sizeDelta().x, std::max(chrome + rowPitch, std::min(wanted, room))});
}
