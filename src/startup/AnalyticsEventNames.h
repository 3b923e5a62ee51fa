/*
 * Fixed event names are shared string constants, while names that depend on an activity are put
 * together on demand from its id. GetActivityEvent chooses among the three builders by
 * ActivityEventType; a caller that knows the kind can call a builder directly.
 */
#pragma once
// Every analytics event name the game logs, and the builders of the per-activity names.

#include <string>

// A new kind needs its own case in GetActivityEvent, or its name comes out empty.
enum class ActivityEventType { ActivityClick = 0, TutorialStep = 1, ActivityAction = 2 };

class AnalyticsEventNames {
 public:
  // Everything here is static, so no object can be made.
  AnalyticsEventNames() = delete;

  inline static const std::string EVENT_LOGIN_GOOGLE = "login_google_tap";
  inline static const std::string EVENT_LOGIN_GOOGLE_SUCCESS = "login_google_success";
  inline static const std::string EVENT_LOGIN_FACEBOOK = "login_facebook_tap";
  inline static const std::string EVENT_LOGIN_FACEBOOK_SUCCESS = "login_facebook_success";
  inline static const std::string EVENT_LOGIN_GUEST = "login_guest";
  inline static const std::string EVENT_LOGIN_GUEST_SIGNUP = "login_signup_guest";
  inline static const std::string EVENT_LOGIN_SIGNUP = "login_signup";
  inline static const std::string EVENT_LOGIN_SIGNUP_SUCCESS = "login_signup_success";
  inline static const std::string EVENT_LOGIN_SIGNIN = "login_signin";
  inline static const std::string EVENT_LOGIN_SIGNIN_SUCCESS = "login_signin_success";
  inline static const std::string EVENT_TUTORIAL_START = "tutorial_start";
  inline static const std::string EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
  inline static const std::string EVENT_LOG_AR_SCENE = "activity_ARScene";
  inline static const std::string EVENT_LOG_AR_SUPPORT = "AR_support";
  inline static const std::string PARAMETER_LOG_AR_IS_SUPPORTED = "is_supported";

  // The id goes in unchanged: "ball" gives "activity_ball_click", and an empty id gives
  // "activity__click".
  static std::string GetEventActivityClick(const std::string& activityId) { return "activity_" + activityId + "_click"; }
  static std::string GetEventActivityAction(const std::string& activityId) {
    return "activity_" + activityId + "_action";
  }
  // The id comes last here, unlike in the activity names: "ball" gives "tutorial_step_ball".
  static std::string GetEventTutorialStep(const std::string& activityId) { return "tutorial_step_" + activityId; }
  // The empty text for a type outside the enumeration.
  static std::string GetActivityEvent(const std::string& activityId, ActivityEventType type);
};
