/*
 * Leads a new player through a list of general sessions and, inside some of them, through the
 * steps of one activity. ClickNext shows a general session and may then wait; opening an activity
 * starts a sequence that shows its hints one by one, and the report that ends the activity leads
 * back to ClickNext. The flag followedStoreInstruction joins the two: false means the player still
 * has to act, true lets the flow move on. One interface element at a time is lifted out of its
 * place to stand out, and it has to be put back before another is lifted or its holder is hidden.
 */
#include "tutorial/TutorialController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "home/HomeEnums.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectLayout.h"
#include "puppy/PlayerController.h"
#include "shell/FadeController.h"
#include "shell/NotificationAlertController.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudUserDatabase.h"
#include "startup/LoadingScreen.h"

#include <algorithm>

namespace {

constexpr const char* kCompleteTitle = "Tutorial Complete!";
constexpr const char* kCompleteBody = "Good Job!!\nSwipe on the puppy to pat him, he worked hard!";

// The fraction of `to`'s rectangle at which `anchor` of `from`'s rectangle lies on screen.
glm::vec2 SameSpotIn(const platform::RectPlacement& from, const platform::RectPlacement& to, glm::vec2 anchor) {
  // With the old parent 200 wide at offset 100 and the new one 400 wide at offset 0, both at scale
  // 1 and starting at 0, anchor 0.5 lies at 200 on the canvas and becomes 0.5 again, while anchor
  // 0 becomes 0.25. A parent of no size gives 0 instead of a division by zero.
  const glm::vec2 onCanvas = from.frame.Apply(from.layout.min + anchor * from.layout.size());
  const glm::vec2 inTo = (onCanvas - to.frame.offset) / to.frame.scale;
  const glm::vec2 size = to.layout.size();
  return {size.x != 0 ? (inTo.x - to.layout.min.x) / size.x : 0.0f,
          size.y != 0 ? (inTo.y - to.layout.min.y) / size.y : 0.0f};
}

// Moves `rect` under `newParent` where it is on screen now. Only its anchors
// change: its anchored position and size keep their meaning, so a panel that
// slides while it is lifted still comes to rest where it should.
void MoveKeepingScreenPlace(platform::RectTransform& rect, platform::Transform& newParent) {
  platform::Transform* oldParent = rect.transform().parent();
  if (oldParent != nullptr) {
    const platform::RectPlacement from = platform::RectLayout::Locate(oldParent->gameObject());
    const platform::RectPlacement to = platform::RectLayout::Locate(newParent.gameObject());
    rect.SetAnchorMin(SameSpotIn(from, to, rect.anchorMin()));
    rect.SetAnchorMax(SameSpotIn(from, to, rect.anchorMax()));
  }
  rect.transform().SetParent(&newParent, false);
}

// May be null, so each caller tests it before logging.
CloudUserDatabase* Database() { return CloudUserDatabase::instance.get(); }

}  // namespace

void TutorialController::Awake() {
  if (!instance) instance = this;
}

void TutorialController::Start() {
  GameController* home = GameController::instance.get();
  if (home != nullptr) home->tutorial = this;
  // Only the key's presence counts, not its value: HideTutorialPanel writes it and
  // ClickShowTutorial deletes it.
  if (platform::Prefs::HasKey(PrefStrings::TutorialID)) {
    isOnTutorial = false;
    SetShown(tutorialPanel, false);
    SetShown(buttonBlocker, false);
    return;
  }
  isOnTutorial = true;
  StartSequence(ShowTutorial());
  // Relies on the index and the flag that ShowTutorial sets ahead of its first wait.
  ClickNext();
}

// The alert queue may outlive this controller, so the subscription is taken back here.
void TutorialController::OnDestroy() {
  if (NotificationAlertController* alerts = NotificationAlertController::instance.get())
    alerts->OnClosedButtonClicked.Unsubscribe(skipOnClose_);
}

platform::Sequence TutorialController::ShowTutorial() {
  if (UserInfo::instance) UserInfo::Instance().isAtIdleActivity = false;
  currentActivitySession = nullptr;
  currentSession = nullptr;
  currentSessionIndexInParent = 0;
  currentSessionIndex = 0;
  isOnTutorial = true;
  SetShown(tutorialPanel, true);
  SetShown(buttonBlocker, true);
  followedStoreInstruction = true;
  SetCoinBucksOldSiblingIndex();
  if (GameController* home = GameController::instance.get()) home->OpenEnvironment(Room::None);
  // The puppy may not exist yet when the tutorial begins; hiding the extra objects and logging the
  // start wait for it.
  co_await platform::Until{[] { return static_cast<bool>(PlayerController::instance); }};
  if (GameController* home = GameController::instance.get()) home->ShowExtraObjects(ObjectTypeID::None);
  if (CloudUserDatabase* database = Database()) database->LogEvent(AnalyticsEventNames::EVENT_TUTORIAL_START);
}

void TutorialController::ClickNext() {
  // While the player still has an action to carry out, pressing Next does nothing.
  if (!followedStoreInstruction) return;
  if (currentSessionIndex >= static_cast<int>(generalTutorialSessions.size())) return;
  SetShown(tutorialPanel, true);
  const Sessions& session = generalTutorialSessions[static_cast<std::size_t>(currentSessionIndex)];
  if (platform::RectTransform* element = session.elementRT.get()) {
    UpdateSessionTransform(element, nullptr);
    // Up to this index a session only shows its element and Next leads on. Beyond it the player
    // must use the element itself, so the flag goes down and Next is taken away; a session without
    // an element never waits.
    if (currentSessionIndex > MAX_GENERAL_SESSIONS) {
      followedStoreInstruction = false;
      // Hidden once this frame's press is over: the press of Next itself may still be playing on it.
      const platform::Ref<platform::Button> next = buttonNext;
      Invoke("HideNext", 0, [next] {
        if (platform::Button* button = next.get()) button->gameObject().SetActive(false);
      });
    }
  }
  SetContentText(session.content);
  // Raised last, because UpdateSessionTransform reads it as the index of the session being shown.
  ++currentSessionIndex;
}

void TutorialController::UpdateSessionTransform(platform::RectTransform* sessionRT, platform::Transform* newParent) {
  if (sessionRT == nullptr) return;
  const int index = currentSessionIndex;
  if (newParent == nullptr) {
    platform::RectTransform* panel = tutorialPanel.get();
    if (panel == nullptr) return;
    newParent = &panel->transform();
  }
  // There is room to remember one lifted element only. Putting it back first keeps its home from
  // being overwritten, and if the same element is lifted again, its real parent is recorded and
  // not the overlay.
  PutBackLifted();
  platform::Transform& element = sessionRT->transform();
  currentSessionParent = element.parent();
  currentSessionIndexInParent = element.GetSiblingIndex();
  currentSessionAnchorMin = sessionRT->anchorMin();
  currentSessionAnchorMax = sessionRT->anchorMax();
  currentSession = element;
  MoveKeepingScreenPlace(*sessionRT, *newParent);
  // Shown, not pressed: behind the overlay's glass, which keeps it from the player's taps.
  if (index <= MAX_GENERAL_SESSIONS) element.SetAsFirstSibling();
}

// Undoes UpdateSessionTransform: parent, then sibling index, which only has meaning under that
// parent, then anchors. Position and size were never changed by the lift. The reference is cleared
// first, so a repeated call does nothing.
void TutorialController::PutBackLifted() {
  platform::Transform* element = currentSession.get();
  currentSession = nullptr;
  if (element == nullptr) return;
  platform::Transform* home = currentSessionParent.get();
  if (home == nullptr) {
    platform::log::Warning("TutorialController: the lifted '" + element->gameObject().name() +
                           "' has lost its own parent and stays where it is.");
    return;
  }
  element->SetParent(home, false);
  element->SetSiblingIndex(currentSessionIndexInParent);
  if (auto* rect = element->gameObject().GetComponent<platform::RectTransform>()) {
    rect->SetAnchorMin(currentSessionAnchorMin);
    rect->SetAnchorMax(currentSessionAnchorMax);
  }
}

// Points at a member list, which lets the step sequence keep using it across its waits. An unknown
// id gives null.
const TutorialController::StepList* TutorialController::StepsFor(const std::string& activityID) const {
  if (activityID == PrefStrings::StoreID) return &storeActivityTutorialSessons;
  if (activityID == PrefStrings::EatID) return &eatActivityTutorialSessons;
  if (activityID == PrefStrings::SleepID) return &sleepActivityTutorialSessons;
  if (activityID == PrefStrings::BathID) return &bathActivityTutorialSessons;
  if (activityID == PrefStrings::ToiletID) return &toiletActivityTutorialSessons;
  if (activityID == PrefStrings::PlayID) return &playActivityTutorialSessons;
  return nullptr;
}

// Has to know the same ids as StepsFor; an activity missing here would run its steps without its
// container being switched on.
platform::GameObject* TutorialController::ContainerFor(const std::string& activityID) const {
  if (activityID == PrefStrings::StoreID) return tutorialStoreSessions.get();
  if (activityID == PrefStrings::EatID) return tutorialEatSessions.get();
  if (activityID == PrefStrings::SleepID) return tutorialSleepSessions.get();
  if (activityID == PrefStrings::BathID) return tutorialBathSessions.get();
  if (activityID == PrefStrings::ToiletID) return tutorialToiletSessions.get();
  if (activityID == PrefStrings::PlayID) return tutorialPlaySessions.get();
  return nullptr;
}

void TutorialController::ShowActivityTutorials(const std::string& activityID) {
  if (!isOnTutorial) return;
  // The element lifted by the general session goes home before the panel it sits under is hidden
  // two lines on.
  PutBackLifted();
  SetShown(buttonBlocker, true);
  SetShown(tutorialPanel, false);
  // This also ends a CloseActivitySession that is still in its delay, so its ClickNext cannot
  // break into the activity now opening.
  StopAllSequences();
  // One activity tutorial at a time: one the player left for another takes its hints with it.
  CloseOpenActivity();
  const StepList* steps = StepsFor(activityID);
  platform::GameObject* container = ContainerFor(activityID);
  if (steps == nullptr) {
    platform::log::Warning("TutorialController: there is no activity tutorial '" + activityID + "'.");
    return;
  }
  // The store is used whole: every tab and item may be pressed.
  if (activityID == PrefStrings::StoreID) SetShown(buttonBlocker, false);
  // Set before the sequence starts, which reads the container from here.
  currentActivitySession = container;
  openActivity_ = activityID;
  activityStep_ = 0;
  lastStepShown_ = false;
  stepsSequence_ = StartSequence(ShowActivityTutorialSessons(steps));
}

// Hides every hint, including one still switched on from an earlier visit to the same activity.
void TutorialController::PrepareTutorialSessions(const StepList& steps) {
  for (const ActivityTutorialSessions& step : steps)
    if (platform::RectTransform* hint = step.tutorial.get()) hint->gameObject().SetActive(false);
}

platform::Sequence TutorialController::ShowActivityTutorialSessons(const StepList* steps) {
  if (platform::GameObject* container = currentActivitySession.get()) container->SetActive(true);
  followedStoreInstruction = false;
  PrepareTutorialSessions(*steps);
  const int count = static_cast<int>(steps->size());
  // UpdateSessionTransform leaves the lifted element alone when a step has none of its own, so
  // putting it back cannot be left to that call.
  auto show = [this, steps](int k) {
    const ActivityTutorialSessions& step = (*steps)[static_cast<std::size_t>(k)];
    activityStep_ = k;
    platform::RectTransform* hint = step.tutorial.get();
    // What the step before lifted goes home first: its hint is hidden now, and it would vanish with it.
    PutBackLifted();
    if (hint == nullptr) return;
    hint->gameObject().SetActive(true);
    UpdateSessionTransform(step.elementRT.get(), &hint->transform());
  };
  int i = 0;
  while (i < count) {
    show(i);
    lastStepShown_ = i == count - 1;
    co_await platform::Until{[this] { return followedStoreInstruction; }};
    SetShown((*steps)[static_cast<std::size_t>(i)].tutorial, false);
    // With three steps, the first report hides hint 0 and shows hint 1, and the second shows hint
    // 2. Past the last step, next stays at 2, so the final hint is put up again and remains until
    // the activity closes.
    const int next = i + 1 < count ? i + 1 : i;
    show(next);
    // Lowered only after the next hint is up; left raised, it would let the following wait pass at
    // once and skip a step.
    followedStoreInstruction = false;
    ++i;
    lastStepShown_ = next == count - 1;
  }
}

// Takes the game's reports of what the player did. An empty id only moves on a step, while an
// activity's id also closes that activity if it is the open one.
void TutorialController::MoveToNextSessionIfOnTutorial(const std::string& closeSessionId) {
  if (!isOnTutorial) {
    StopAllSequences();
    return;
  }
  // Either nothing is awaited or an earlier report has not been taken up yet, so two quick reports
  // count as one step.
  if (followedStoreInstruction) return;
  // The last hint waits for the action that ends its activity; a report of anything else leaves it up.
  if (lastStepShown_ && !openActivity_.empty() && closeSessionId.empty()) return;
  followedStoreInstruction = true;
  if (!closeSessionId.empty()) CloseActivityTutorialSessons(closeSessionId);
}

void TutorialController::CloseActivityTutorialSessons(const std::string& activityID) {
  if (!isOnTutorial) return;
  const StepList* steps = StepsFor(activityID);
  if (steps == nullptr || steps->empty()) return;
  // Only the tutorial that is open closes: a late report of an activity done
  // before would otherwise skip the session that comes next.
  if (activityID != openActivity_) return;
  // Clears openActivity_ at once, before the delay, so a second report of the same activity is
  // turned away above and cannot advance the tutorial twice.
  CloseOpenActivity();
  StartSequence(CloseActivitySession(activityID));
}

// Does nothing when no activity is open, so callers need not check. Only the last hint is hidden
// by itself; the others go out of sight with the container, and PrepareTutorialSessions resets
// them next time.
void TutorialController::CloseOpenActivity() {
  if (openActivity_.empty()) return;
  if (const StepList* steps = StepsFor(openActivity_); steps != nullptr && !steps->empty())
    SetShown(steps->back().tutorial, false);
  SetShown(currentActivitySession, false);
  // Otherwise the waiting sequence would wake at the next report and show hints of an activity
  // already closed.
  StopSequence(stepsSequence_);
  stepsSequence_ = {};
  // The element goes home with its hint: nothing the tutorial lifted may vanish with a hidden container.
  PutBackLifted();
  openActivity_.clear();
  lastStepShown_ = false;
}

// The id is taken by value because the sequence outlives the call that started it. Eating has a
// delay of its own, the store has none and the rest share one.
platform::Sequence TutorialController::CloseActivitySession(std::string activityID) {
  if (activityID == PrefStrings::EatID)
    co_await platform::Seconds{TUTORIAL_SESSION_CLOSE_DELAY_EAT};
  else if (activityID != PrefStrings::StoreID)
    co_await platform::Seconds{TUTORIAL_SESSION_CLOSE_DELAY};
  if (CloudUserDatabase* database = Database()) database->LogEvent(activityID, ActivityEventType::TutorialStep);
  // Play is the last activity: it ends the tutorial instead of leading to another session, and
  // isTutorialCompleted keeps that to a single time.
  if (activityID != PrefStrings::PlayID) {
    followedStoreInstruction = true;
    ClickNext();
  } else if (!isTutorialCompleted) {
    isTutorialCompleted = true;
    ShowTutorialCompleteNotification();
  }
}

// Leaving the store with something bought closes it like any other activity; leaving with nothing
// repeats the session that sent the player there.
void TutorialController::StoreClosed() {
  if (!isOnTutorial || openActivity_ != PrefStrings::StoreID) return;
  if (!itemIDBought.empty()) {
    followedStoreInstruction = true;
    CloseActivityTutorialSessons(PrefStrings::StoreID);
    return;
  }
  // Back to the session that lifts the shop, which waits for it again.
  CloseOpenActivity();
  StopAllSequences();
  SetShown(buttonBlocker, true);
  // The index already names the following session: if the shop's is 6, it stands at 7, goes back
  // to 6 here, and ClickNext shows 6 and leaves 7 again.
  currentSessionIndex = std::max(0, currentSessionIndex - 1);
  followedStoreInstruction = true;
  ClickNext();
}

// Closing the alert and the alert's own callback lead to the same ending, and running both does no
// more than one. Until one of them runs, the tutorial still counts as on and its key is unwritten,
// so a restart before that begins it again.
void TutorialController::ShowTutorialCompleteNotification() {
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts != nullptr) {
    // Drops an earlier subscription, so the close event holds one handler of this controller.
    alerts->OnClosedButtonClicked.Unsubscribe(skipOnClose_);
    platform::Ref<TutorialController> self(this);
    skipOnClose_ = alerts->OnClosedButtonClicked.Subscribe([self] {
      if (TutorialController* tutorial = self.get()) tutorial->ClickSkipTutorial();
    });
    alerts->AddNotificationAlert(
        kCompleteTitle, kCompleteBody,
        [self] {
          if (TutorialController* tutorial = self.get()) {
            tutorial->HideTutorialPanel();
            tutorial->SetCoinBucksOldSiblingIndex();
          }
        },
        false);
  } else {
    platform::log::Warning("TutorialController: no alert queue in the scene; the tutorial ends without its alert.");
    HideTutorialPanel();
    SetCoinBucksOldSiblingIndex();
  }
  if (GameController* home = GameController::instance.get()) home->SwitchToDifferentEnvironment("");
  if (CloudUserDatabase* database = Database()) database->LogEvent(AnalyticsEventNames::EVENT_TUTORIAL_COMPLETE);
}

// Finishing and skipping both end here, which is why a skipped tutorial does not come back either.
void TutorialController::HideTutorialPanel() {
  isOnTutorial = false;
  platform::Prefs::SetInt(PrefStrings::TutorialID, 1);
  CloseOpenActivity();
  // CloseOpenActivity returns early without an open activity, yet a general session may still have
  // an element lifted under the panel about to be hidden.
  PutBackLifted();
  SetShown(tutorialPanel, false);
  SetShown(buttonBlocker, false);
}

void TutorialController::ClickSkipTutorial() {
  HideTutorialPanel();
  SetCoinBucksOldSiblingIndex();
}

// Gives both balances the tutorial panel's own parent, since sibling order only counts between
// children of one parent.
void TutorialController::SetCoinBucksIndex() {
  platform::RectTransform* panel = tutorialPanel.get();
  platform::Transform* parent = panel != nullptr ? panel->transform().parent() : nullptr;
  if (parent == nullptr) return;
  for (const RectRef& balance : {coinPanelRT, bucksPanelRT}) {
    platform::RectTransform* rect = balance.get();
    if (rect == nullptr) continue;
    rect->transform().SetParent(parent, false);
    rect->transform().SetSiblingIndex(MAX_GENERAL_SESSIONS);
  }
}

void TutorialController::SetCoinBucksOldSiblingIndex() {
  platform::RectTransform* panel = tutorialPanel.get();
  if (panel == nullptr) return;
  for (const RectRef& balance : {coinPanelRT, bucksPanelRT}) {
    platform::RectTransform* rect = balance.get();
    if (rect == nullptr) continue;
    // One place before the panel, which puts the balance behind it. The parent is not changed
    // here, so this works only where the two already share one.
    rect->transform().SetSiblingIndex(panel->transform().GetSiblingIndex() - 1);
  }
}

void TutorialController::SetContentText(const std::string& text) {
  if (platform::Text* shown = contentText.get()) shown->SetText(text);
}

void TutorialController::ClickShowTutorial() {
  // Deleted before the scene is loaded again, because the new controller's Start looks for the key
  // to decide whether to run.
  platform::Prefs::DeleteKey(PrefStrings::TutorialID);
  if (LoadingScreen* loading = LoadingScreen::instance.get())
    if (platform::GameObject* screen = loading->loadingScreen.get()) screen->SetActive(true);
  if (platform::Engine* engine = platform::Engine::Current())
    FadeController::LoadSceneFaded(engine->scenes().GetActiveScene().name());
}

// An unset reference is passed over, so a scene may do without some of these objects.
void TutorialController::SetShown(const platform::Ref<platform::GameObject>& object, bool shown) const {
  if (platform::GameObject* target = object.get()) target->SetActive(shown);
}

void TutorialController::SetShown(const RectRef& rect, bool shown) const {
  if (platform::RectTransform* target = rect.get()) target->gameObject().SetActive(shown);
}

// A snapshot for reading: the text, lifted element and hint are pointers into live objects, so it
// should be used at once and not kept. Those with nothing to show are left as Shown sets them.
TutorialController::Shown TutorialController::State() const {
  Shown shown;
  shown.on = isOnTutorial;
  // The session on screen: the index counts the next one to show.
  shown.session = std::max(0, currentSessionIndex - 1);
  const platform::RectTransform* panel = tutorialPanel.get();
  const platform::Text* text = contentText.get();
  if (isOnTutorial && panel != nullptr && panel->gameObject().activeInHierarchy() && text != nullptr)
    shown.text = &text->text();
  shown.activity = openActivity_;
  shown.step = activityStep_;
  shown.waiting = !followedStoreInstruction;
  if (const platform::Transform* lifted = currentSession.get()) shown.lifted = &lifted->gameObject();
  if (!openActivity_.empty()) {
    const StepList* steps = StepsFor(openActivity_);
    if (steps != nullptr && activityStep_ < static_cast<int>(steps->size()))
      if (platform::RectTransform* hint = (*steps)[static_cast<std::size_t>(activityStep_)].tutorial.get())
        shown.hint = &hint->gameObject();
  }
  return shown;
}

