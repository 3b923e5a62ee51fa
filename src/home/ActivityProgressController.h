#pragma once
// One care activity's bar on its button. Care banks what the bar shows now
// plus the care amount and restarts a six-hour linear decay; sleep, bath and
// toilet also fill by themselves while the puppy stays at them, including the
// time the game was closed, and pay experience once per cool-down when full.

#include "data/ActivityProgress.h"
#include "data/AssetInfo.h"
#include "home/HomeEnums.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"
#include "puppy/ActivityBar.h"

#include <string>

class ActivityProgressController : public ActivityBar {
 public:
  platform::Ref<platform::Image> progressBar;
  ObjectTypeID activityID = ObjectTypeID::None;
  std::string id;
  // The default moment lies far enough back that any decay or cool-down has run out.
  platform::DateTime lastTimeActivityDone{};
  bool isIdleActivity = false;
  float idleProgressInSecondsToFill = 21600;
  float lastUpdated = 0;
  bool shownFilledNotification = false;
  platform::DateTime lastTimeRewarded{};
  bool canGrantReward = false;

  // The activity id of an activity kind; empty for None.
  static std::string IdFor(ObjectTypeID type);
  // Hours between two experience rewards of an activity.
  static float RewardCooldownHours(const std::string& activityId);

  void UpdateActivity(float progressFillAmount);
  void OnClickActivity();
  void Tween(bool isClicked);
  ItemAssetInfo GetItemAssetInfo() const;

  // What the bar shows now (0 without a bar).
  float ShownFill() const override;
  // The banked level the decay works from.
  float StoredLevel() const { return currentFillAmount; }
  // The level the bar is easing towards: the banked level less its decay so far. Unlike what the bar shows,
  // it holds from the first frame the record is in, when the bar still eases from where it started.
  float Level() const override;
  bool CanGrantIdleActivityReward() const { return canGrantIdleActivityReward; }
  bool IsIdleActivity() const override { return isIdleActivity; }
  void SetIdleActivity(bool idle) override { isIdleActivity = idle; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  platform::Sequence ResumeActivity();
  // One care event banked on `base`: what the bar shows, or the stored level while the idle fill runs.
  void Care(float base, float progressFillAmount);
  // Start-up: the cool-down as the record left it.
  void ArmRewardFromRecord(const ActivityProgress& entry);
  // Start-up: the saved level and moment; false when the moment does not read.
  bool RestoreLevel(const ActivityProgress& entry);
  // Start-up: the puppy was left at this idle activity when the game closed.
  bool PuppyStayedHere() const;
  void CreditTimeAway(float savedLevel);
  void PersistLevel();
  void ShowInterstitialOnceFilled();
  void PayReward();
  void IdleTick();
  void ShowDecayedLevel();
  // What is left of the banked level after the decay so far, 1 just after care and 0 six hours on;
  // 1 while the idle fill runs.
  float DecayFactor() const;
  double SecondsSinceCare() const;

  float activityLimitMinute = 21600;
  float lastActivityMinutesAgo = 0;
  float currentFillAmount = 0;
  float speed = 5;
  bool canGrantIdleActivityReward = false;
  // The idle fill is running: the bar neither decays nor re-banks its decayed level meanwhile.
  bool idleFilling = false;
};
