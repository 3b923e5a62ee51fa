#pragma once
// Leads a new player through the home. An overlay with a text and a Next
// button steps through the general sessions, each of which may lift one
// interface element above the screen-wide blocker so that it stands out;
// from the first session that waits for an action, the player presses the
// lifted element and an activity tutorial takes over: a chain of hints (a
// pointing finger and a line of text each) that advance as the game reports
// what the player did. When the last one closes, "Tutorial Complete!".
// While it runs, care gives no experience and moves no bar, and nothing can
// be paid for; other components ask `IsTutorialOn` before they act. Done is
// remembered in the preferences, so a returning player never sees it again
// unless they ask for it from the settings.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class TutorialController : public platform::Component {
 public:
  using RectRef = platform::Ref<platform::RectTransform>;

  // One general session: what the overlay says, and the element it lifts (may be none).
  struct Sessions {
    RectRef elementRT;
    std::string content;
  };
  // One step of an activity tutorial: the element lifted under the step's hint.
  struct ActivityTutorialSessions {
    RectRef elementRT;
    RectRef tutorial;
  };
  using StepList = std::vector<ActivityTutorialSessions>;

  std::vector<Sessions> generalTutorialSessions;
  RectRef coinPanelRT;
  RectRef bucksPanelRT;
  StepList storeActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialStoreSessions;
  StepList eatActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialEatSessions;
  StepList sleepActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialSleepSessions;
  StepList bathActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialBathSessions;
  StepList toiletActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialToiletSessions;
  StepList playActivityTutorialSessons;
  platform::Ref<platform::GameObject> tutorialPlaySessions;
  RectRef tutorialPanel;
  platform::Ref<platform::Text> contentText;
  platform::Ref<platform::Button> buttonNext;
  // True until the start has decided, so that nothing that starts before it grants or spends meanwhile.
  bool isOnTutorial = true;
  // The player has done what the current step asks; a step that waits on the player clears it.
  bool followedStoreInstruction = true;
  platform::Ref<platform::GameObject> buttonBlocker;
  int currentSessionIndex = 0;
  static constexpr int MAX_GENERAL_SESSIONS = 11;
  static constexpr float TUTORIAL_SESSION_CLOSE_DELAY = 3.0f;
  static constexpr float TUTORIAL_SESSION_CLOSE_DELAY_EAT = 1.0f;
  inline static platform::Ref<TutorialController> instance;
  // The food the tutorial had the player buy; only it can be served while the tutorial runs.
  std::string itemIDBought;


  // The scene has a tutorial and it is running.
  static bool IsTutorialOn() {
    const TutorialController* tutorial = instance.get();
    return tutorial != nullptr && tutorial->isOnTutorial;
  }

  // Bound to the interface.
  void ClickNext();
  void ClickSkipTutorial();
  void ShowActivityTutorials(const std::string& activityID);
  void ClickedToFollowInstruction() { followedStoreInstruction = true; }
  void SetCoinBucksIndex();
  void SetContentText(const std::string& text);
  // The settings' tutorial button: forget that the tutorial was done and open
  // the home again, under its loading screen, so it starts from the beginning.
  void ClickShowTutorial();
  // The store's close button. The store tutorial ends once the tutorial's food
  // is bought; a store closed before that takes the player back to the session
  // that sends them to the shop, so the tutorial never waits on a closed store.
  void StoreClosed();

  // Game actions report here; `closeSessionId` names the activity whose tutorial
  // the action completes, or is empty.
  void MoveToNextSessionIfOnTutorial(const std::string& closeSessionId);
  void CloseActivityTutorialSessons(const std::string& activityID);

  // What the player sees now, for the script driver and tests.
  struct Shown {
    bool on = false;
    int session = 0;  // the general session shown last
    const std::string* text = nullptr;  // null while the overlay is hidden
    std::string activity;               // empty while no activity tutorial runs
    int step = 0;
    bool waiting = false;
    platform::GameObject* lifted = nullptr;
    platform::GameObject* hint = nullptr;  // the activity step's hint on screen, or null
  };
  Shown State() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Sequence ShowTutorial();
  platform::Sequence ShowActivityTutorialSessons(const StepList* steps);
  platform::Sequence CloseActivitySession(std::string activityID);
  static void PrepareTutorialSessions(const StepList& steps);
  void UpdateSessionTransform(platform::RectTransform* sessionRT, platform::Transform* newParent);
  void HideTutorialPanel();
  void SetCoinBucksOldSiblingIndex();
  void ShowTutorialCompleteNotification();

  // The activity's steps and the object that holds its hints; null for an id outside the six.
  const StepList* StepsFor(const std::string& activityID) const;
  platform::GameObject* ContainerFor(const std::string& activityID) const;
  // Puts the lifted element back under its own parent, at its sibling index, with its own anchors.
  void PutBackLifted();
  // Ends the activity tutorial that is open: its hints and container hidden, its element back home.
  void CloseOpenActivity();
  void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) const;
  void SetShown(const RectRef& rect, bool shown) const;

  platform::Ref<platform::Transform> currentSession;
  platform::Ref<platform::Transform> currentSessionParent;
  int currentSessionIndexInParent = 0;
  glm::vec2 currentSessionAnchorMin{0.5f};
  glm::vec2 currentSessionAnchorMax{0.5f};
  platform::Ref<platform::GameObject> currentActivitySession;
  bool isTutorialCompleted = false;

  std::string openActivity_;
  int activityStep_ = 0;
  // The open activity's last hint is up: only the action that closes it counts now.
  bool lastStepShown_ = false;
  platform::SequenceHandle stepsSequence_;
  platform::EventToken skipOnClose_;
};
