#pragma once
// The interface pieces the home and the puppy selection scene share, so both
// show their balances and the currency panel the same way.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Widgets.h"
#include "scenes/art/Icons.h"

#include <string>

namespace art {

// A picture that lets taps through.
platform::Image& Picture(platform::Scene& scene, platform::Transform* parent, std::string name,
                         const widgets::Placement& at, PictureRef picture);
// A translucent pill laid over the scene, under a badge or a balance.
platform::Image& Pill(platform::Scene& scene, platform::Transform* parent, std::string name,
                      const widgets::Placement& at);
// A balance in its pill with its icon; the returned text is the one the balances are written into.
platform::Text& Balance(platform::Scene& scene, platform::Transform* parent, std::string name,
                        const widgets::Placement& at, PictureRef icon);

// Keeps `target` showing what `source` shows, for a second view of a balance.
void Mirror(platform::Text& source, platform::Text& target);

struct CurrencyPanelParts {
  platform::GameObject* panel = nullptr;
  platform::Button* close = nullptr;
  platform::Button* coinAdvert = nullptr;
  platform::Button* gemAdvert = nullptr;
};

// The currency panel over the whole screen, hidden at start: both balances,
// kept equal to the given balance texts, a rewarded video for each that pays
// once every six hours, and a close button for the caller to bind.
CurrencyPanelParts CurrencyPanel(platform::Scene& scene, platform::Transform* parent, platform::Text& coinsText,
                                 platform::Text& bucksText);

}  // namespace art
