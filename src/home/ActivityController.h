#pragma once
// Sits on the parent of the activity buttons and knows each button's bar by
// its activity id.

#include "home/ActivityProgressController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <map>
#include <string>

class ActivityController : public platform::Component {
 public:
  inline static std::map<std::string, platform::Ref<ActivityProgressController>> progressControllers;

  static void UpdateActivityProgress(const std::string& activityID, float progressAmount);

 protected:
  void Start() override;
};
