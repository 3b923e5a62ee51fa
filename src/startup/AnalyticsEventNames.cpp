/*
 * Picks the name builder that matches the event type, so callers holding a type value need no
 * switch of their own.
 */
#include "startup/AnalyticsEventNames.h"

std::string AnalyticsEventNames::GetActivityEvent(const std::string& activityId, ActivityEventType type) {
  switch (type) {
    case ActivityEventType::ActivityClick: return GetEventActivityClick(activityId);
    case ActivityEventType::TutorialStep: return GetEventTutorialStep(activityId);
    case ActivityEventType::ActivityAction: return GetEventActivityAction(activityId);
  }
  return {};
}
