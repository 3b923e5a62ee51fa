#pragma once
// The Options panel: a dimmed screen with a card listing one row per entry of
// OptionsRegistry, built afresh each time it opens, so entries added by any
// module show up. A press on a row flips its switch or steps its choice; a row
// follows changes made elsewhere while the panel is open. Close, or the back
// key, hides it.
//
// The component sits on an object that stays active; `panel` (the dim and the
// card) is what shows and hides. `rowPrefab` makes one row: a button with
// texts named "Label", "Hint" (under the label, hidden when the entry has no
// hint) and "Value" (on its pill); the row is renamed after its label, so the
// script driver's `click LABEL` presses it.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

class OptionsPanelController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::RectTransform> card;
  platform::Ref<platform::GameObject> rows;
  platform::Template rowPrefab;
  // The card's height above and below its rows, and one row's height with its gap.
  float chrome = 320;
  float rowPitch = 126;
  // Kept clear between the card and the screen's top and bottom edges.
  float margin = 40;
  // How a row's value pill looks for a value: on, off, or a choice.
  std::function<void(platform::Image& pill, bool isSwitch, bool on)> paintValue;

  inline static platform::Ref<OptionsPanelController> instance;

  void OnClickOptions();
  void OnClickClose();
  bool shown() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Row {
    std::string key;
    platform::Ref<platform::Text> value;
    platform::Ref<platform::Image> pill;
  };

  void BuildRows();
  void ShowValue(const Row& row) const;
  void FitCard();

  std::vector<Row> built;
  platform::EventToken changedToken;
};
