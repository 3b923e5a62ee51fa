#pragma once
// Shows a returning player the "While you were away" card once per home
// start: after the record has loaded, the loading screen has gone and the
// start-up's alerts (the daily reward and the others), adverts and the rating
// prompt have all been answered and none has come for a moment. While the card is up the alert queue holds
// its next alert, so nothing is drawn over it; OK (or the back key) closes it
// and lets the queue go on. The card is made by AwayReport from the record as loaded, the record
// now and the clock, and the card itself writes nothing.

#include "away/AwayReport.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class AwayCardController : public platform::Component {
 public:
  using TextRef = platform::Ref<platform::Text>;
  using ImageRef = platform::Ref<platform::Image>;

  // The dim and the card, hidden until there is something to tell.
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::RectTransform> card;
  TextRef goneText;
  TextRef idleText;
  TextRef rewardsText;
  TextRef moodText;
  TextRef needText;
  // Food, Sleep, Bath, Toilet, Play: the ring of now, the thin ring of then, and their numbers.
  std::array<ImageRef, 5> rings{};
  std::array<ImageRef, 5> thenRings{};
  std::array<TextRef, 5> numbers{};
  std::array<TextRef, 5> thenNumbers{};
  // The home's own rings, whose colours the card's follow.
  std::array<ImageRef, 5> homeRings{};
  ImageRef moodIcon;
  std::function<void(platform::Image& icon, const std::string& mood)> paintMood;
  // Something else over the home the card waits for as it waits for an alert (the scene sets it: the store,
  // which this module does not know); none when empty.
  std::function<bool()> alsoBusy;
  // How long the queue must stay quiet before the card comes, so an alert queued a moment late still goes
  // first and the idle activity's first tick after the resume (its reward) is in the record.
  double quietSeconds = 3;
  // Kept clear between the card and the screen's edges.
  float margin = 24;

  inline static platform::Ref<AwayCardController> instance;

  void OnClickOk();
  bool shown() const;
  // The card on screen (its `show` is false while none is).
  const AwayReport& report() const { return report_; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool ReadyToDecide();
  void Show(const AwayReport& report);
  void FitCard();

  std::string dailyStampBefore;
  std::optional<platform::DateTime> returnedAt;
  bool decided = false;
  double quietFor = 0;
  AwayReport report_;
};
