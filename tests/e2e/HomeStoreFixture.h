#pragma once
// The real home of a returning player, for the store, the food table and the
// item panels: buying by the store's buttons, serving by the food buttons,
// tapping served food where it shows on screen, as a player would.

#include "GameHarness.h"

#include "home/GameController.h"
#include "home/PetUIController.h"
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HomeStore : public ::testing::Test {
 protected:
  HomeStore();

  // Writes `record` as the player file and steps into the home until it is ready for the player.
  void EnterHome();
  // The app closed and opened again.
  void RestartHome();

  static GameController& Home() { return *GameController::instance; }
  static PetUIController* Store();
  static bool StoreShown();
  void Seconds(double seconds);

  // Opens the store on a category and waits until its items are listed.
  bool OpenStore(const std::string& category);
  bool Buy(const std::string& item) { return game.Click("Buy " + item); }
  bool CloseStore();
  // Opens the food activity and lets the food panel slide in.
  bool OpenFood();
  // Opens sleep and answers the alert that tells a new sleeper it takes a while, when it comes.
  bool OpenSleep();
  bool Serve(const std::string& food) { return game.Click(food); }
  // A press on a served food where it shows on screen, then long enough for a single tap.
  void TapServed(const std::string& food);
  void AnswerAlert(const std::string& button);

  static int Count(const std::string& food);
  static std::vector<std::string> Table() { return Home().foodInventory.FoodOnTable(); }
  bool AlertQueuedOrShown(const std::string& title);
  // The food counts the player file holds now, by id.
  platform::JsonWriter SavedFood() const;

  // A food bar that gives no "Go to shop" and lets the puppy eat, and a few foods in the record.
  void GiveFood(const std::string& food, int count);

  GameHarness game;
  platform::JsonWriter record;
};
