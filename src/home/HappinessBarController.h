#pragma once
// The puppy's happiness: a weighted sum of the five activity bars, eased
// towards every frame, shown with a mood icon, and paid out in coins when it
// is full, at most once every eight hours.

#include "home/ActivityProgressController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace platform {
struct Picture;
}

class HappinessBarController : public platform::Component {
 public:
  using Picture = std::shared_ptr<const platform::Picture>;

  platform::Ref<platform::Image> happinessBar;
  platform::Ref<platform::Image> icon;
  Picture loveEmot;
  Picture happyEmot;
  Picture sadEmot;
  platform::Ref<ActivityProgressController> eatActivityController;
  platform::Ref<ActivityProgressController> sleepActivityController;
  platform::Ref<ActivityProgressController> bathActivityController;
  platform::Ref<ActivityProgressController> toiletActivityController;
  platform::Ref<ActivityProgressController> playActivityController;
  platform::Ref<platform::Image> eatProgressBar;
  platform::Ref<platform::Image> sleepProgressBar;
  platform::Ref<platform::Image> bathProgressBar;
  platform::Ref<platform::Image> toiletProgressBar;
  platform::Ref<platform::Image> playProgressBar;
  float eatPriority = 0.25f;
  float sleepPriority = 0.25f;
  float bathPriority = 0.15f;
  float toiletPriority = 0.15f;
  float playPriority = 0.2f;
  bool showProgressFillNotication = false;
  float speed = 5;
  inline static platform::Ref<HappinessBarController> instance;
  bool canReward = false;

  // The controller of an activity id; nullptr for any other id, the empty one too.
  ActivityProgressController* GetActivityController(const std::string& id) const;
  // Whether the open activity's bar is not yet full (true with no activity open).
  bool IsExperienceGrantable() const;
  void ChangeIcon(float progress);
  void AddDailyHappinessReward();
  void Reward();

  // The shown happiness (0 without a bar).
  float Happiness() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // The bar field of an activity id; nullptr for any other id.
  const platform::Ref<platform::Image>* ProgressBarFor(const std::string& id) const;
  float TargetHappiness() const;
};
