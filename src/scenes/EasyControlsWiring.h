#pragma once
// Each scene's gestures as keys and easy-controls buttons, wired to the
// handlers the gestures' own recognisers call. The bar goes into the
// interface just before `drawnBefore`, so the panels from there on cover it.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

class GameController;
class SwipeController;

namespace scenes {

// The player's switch for the bar, in the Options panel of the settings fan: there from the game's start, in
// every scene, like the switch it stands for.
void AddEasyControlsOption();

// The home: pat (P), tap into or out of the activity (T), throw (Space, held), feed (F).
void WireHomeEasyControls(platform::Scene& scene, platform::GameObject& drawnBefore, GameController& game);
// The puppy selection: the carousel left and right (the arrow keys), as the swipes move it.
void WireSelectionEasyControls(platform::Scene& scene, platform::GameObject& drawnBefore, SwipeController& swipes);

}  // namespace scenes
