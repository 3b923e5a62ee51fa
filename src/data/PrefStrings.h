#pragma once
// Every name shared between the game's components: files, preference keys,
// scene names, activity ids, and the tween values of the button punch.

#include <glm/vec3.hpp>

#include <string>

class PrefStrings {
 public:
  PrefStrings() = delete;

  inline static const std::string DB_FILENAME = "Woofden_UserDB.json";
  // Root of the realtime database; set from the settings at start (empty: the embedded store).
  inline static std::string CloudAPI;
  // Folder of the catalog files on the catalog host; set from the settings at start (empty: none).
  inline static std::string KestrelDBURL;
  inline static const std::string SleepID = "Sleep";
  inline static const std::string BathID = "Bath";
  inline static const std::string ToiletID = "Toilet";
  inline static const std::string PlayID = "Play";
  inline static const std::string EatID = "Food";
  inline static const std::string StoreID = "Store";
  inline static const std::string TutorialID = "TutorialAllComplete";
  inline static const std::string SoundID = "SoundOn";
  inline static const std::string MusicID = "MusicOn";
  inline static const std::string DailyLoginID = "DailyLogin";
  inline static const std::string DailyLoginReward = "DailyLoginReward";
  inline static const std::string LastTimeRegistrationAlertID = "LastTimeRegistrationAlert";
  inline static const std::string GuestRegisterDailyTImeID = "LastRegisterNotifiedTime";
  inline static const std::string UserLoginScene = "UserLogin";
  inline static const std::string MainScene = "MainScene";
  inline static const std::string ARScene = "ARScene";
  inline static const std::string PuppySelectionScene = "PuppySelectionScene";
  inline static const std::string IsARSupported = "IsARSupported";
  inline static const std::string ARSupport = "ARSupport";
  inline static const std::string GuestModeEnabled = "GuestModeEnabled";
  inline static const std::string GuestSignIn = "GuestSignIn";
  inline static const std::string RegistrationEmailSent = "RegistrationEmailSent";
  inline static const std::string LastActivityIdOnAd = "LastActivityIdOnAd";
  inline static const std::string LastRewardAdDate = "LastRewardAdDate";
  inline static const std::string PlayerUUID = "PlayerUUID";
  inline static const std::string ShowNextButton = "ShowNextButton";
  // A bar counts as full here, not at 1.
  static constexpr float MaxProgressFillAmount = 0.98f;

  inline static std::string UUID = "test";
  inline static std::string Email;
  // The data folder the game would use inside an editor; this build has none,
  // so it names the installed streaming assets and nothing writes there.
  inline static std::string OfflineBackupDataPath;

  inline static const glm::vec3 TWEEN_BUTTON_PUNCH_SCALE{-0.2f, -0.2f, -0.2f};
  inline static float TWEEN_DURATION = 0.5f;
  inline static int TWEEN_VIBRATO = 0;
  inline static float TWEEN_ELASTICITY = 0.0f;

  // Fills the settings-made names: the cloud database's base URL and the catalog
  // host's base URL (each may be empty), and the editor data folder.
  static void Configure(const std::string& cloudDatabaseUrl, const std::string& catalogHostUrl,
                        const std::string& streamingAssetsFolder);
};
