/*
 * Builds the canvas pieces that show balances, and the currency panel made from them. Picture and
 * Pill wrap a plain panel that ignores taps, and Balance puts an icon and an amount into a pill.
 * CurrencyPanel stacks a dimmed blocker, a card and one row per currency. Each row's amount is
 * tied by Mirror to a text the caller passes in, so the caller's texts remain the source and the
 * panel only follows them. A Purchase component on the blocker handles the reward videos, and
 * WireRewards connects it to the balances, the home and the saved record once both video buttons
 * exist.
 */
#include "scenes/art/HudPieces.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "home/GameController.h"
#include "home/UserAssets.h"
#include "scenes/Palette.h"
#include "scenes/art/ShellIcons.h"
#include "shell/Purchase.h"
#include "shell/TweenScale.h"
#include "startup/CloudUserDatabase.h"

#include <array>
#include <utility>

namespace art {
namespace {

using widgets::Placement;

// Copies a balance into a second text, so the currency panel shows what the top bar shows.
class BalanceEcho : public platform::Component {
 public:
  // Both references are fetched again on every update, and the copy is skipped while either of
  // them gives null.
  platform::Ref<platform::Text> source;
  platform::Ref<platform::Text> target;

 protected:
  // The strings are compared first, so SetText runs only when the balance has really changed and
  // not on every frame.
  void LateUpdate() override {
    const platform::Text* from = source.get();
    platform::Text* to = target.get();
    if (from != nullptr && to != nullptr && to->text() != from->text()) to->SetText(from->text());
  }
};

// A video to watch for a reward, beside the balance it pays into.
platform::Button& AdvertButton(platform::Scene& scene, platform::Transform& card, std::string name, float y, int reward) {
  // The caption starts empty and is filled in below, once the icon is in place.
  platform::Button& button = widgets::TextButton(scene, &card, std::move(name), {.position = {285, y}, .size = {300, 110}},
                                                 "", palette::kGreen, SoundType::ButtonClickStore);
  Picture(scene, &button.transform(), "Icon",
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {16, 0}, .size = {76, 76}, .pivot = {0, 0.5f}},
          AdvertIcon());
  // This relies on TextButton naming its text child "Caption". Neither the child nor its Text is
  // checked for null, so renaming it there would break this line.
  platform::Text& caption = *button.transform().Find("Caption")->gameObject().GetComponent<platform::Text>();
  caption.SetText("+" + std::to_string(reward));
  // The icon covers 76 units starting 16 from the left edge, so the caption is kept out of roughly
  // the first 90.
  caption.SetMargins({90, 0, 10, 0});
  widgets::HoverLook(button);
  return button;
}

// The rewards reach the player's balances, the home's experience (none elsewhere) and the saved record.
void WireRewards(Purchase& purchase, const CurrencyPanelParts& parts) {
  // Purchase knows nothing of where rewards go; it only calls these hooks, so they must be set
  // before a video can pay out.
  purchase.addCoins = [](int amount) { UserAssets::AddCoins(amount); };
  purchase.addBucks = [](int amount) { UserAssets::AddBucks(amount); };
  purchase.addExperience = [](int experience) {
    // The controller is looked up when the reward arrives, not when the panel is built. In a scene
    // without one the experience is dropped, while coins and gems still count.
    if (GameController* home = GameController::instance.get()) home->AddExperience(static_cast<float>(experience), 0);
  };
  purchase.saveRecord = [] {
    // Without a database instance the upload is skipped and nothing reports it.
    if (CloudUserDatabase* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  };
  // The click handlers hold a Ref instead of the plain reference, so a click that comes after the
  // component is gone does nothing.
  const platform::Ref<Purchase> panel(purchase);
  parts.coinAdvert->onClick.Subscribe([panel] {
    if (Purchase* to = panel.get()) to->ViewAdAndEarnCoins();
  });
  parts.gemAdvert->onClick.Subscribe([panel] {
    if (Purchase* to = panel.get()) to->ViewAdAndEarnGems();
  });
}

}  // namespace

// The echo sits on the target's own object. Each call adds another one, so mirroring two different
// sources into the same target would leave two echoes overwriting each other.
void Mirror(platform::Text& source, platform::Text& target) {
  auto& echo = target.gameObject().AddComponent<BalanceEcho>();
  echo.source = source;
  echo.target = target;
}

platform::Image& Picture(platform::Scene& scene, platform::Transform* parent, std::string name, const Placement& at,
                         PictureRef picture) {
  // The panel colour is plain white, so the picture keeps its own colours instead of being tinted.
  platform::Image& image = widgets::Panel(scene, parent, std::move(name), at, glm::vec4(1));
  image.SetSprite(std::move(picture));
  image.SetRaycastTarget(false);
  return image;
}

platform::Image& Pill(platform::Scene& scene, platform::Transform* parent, std::string name, const Placement& at) {
  platform::Image& pill = widgets::Panel(scene, parent, std::move(name), at, palette::kPill);
  pill.SetRaycastTarget(false);
  return pill;
}

platform::Text& Balance(platform::Scene& scene, platform::Transform* parent, std::string name, const Placement& at,
                        PictureRef icon) {
  platform::Image& pill = Pill(scene, parent, std::move(name), at);
  Picture(scene, &pill.transform(), "Icon",
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {6, 0}, .size = {76, 76}, .pivot = {0, 0.5f}},
          std::move(icon));
  // The anchors stretch over the pill, so the size is an offset from the pill's own. Around a
  // centred pivot, -108 wide and shifted by 44 leaves 54 + 44 = 98 units on the left and 54 - 44 =
  // 10 on the right. The icon ends at 6 + 76 = 82, so the digits stay clear of it.
  platform::Text& amount = widgets::Label(scene, &pill.transform(), "Amount",
                                          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {44, 0},
                                           .size = {-108, 0}},
                                          "0", 42, platform::Alignment::MiddleRight);
  // A long balance shrinks from 42 down to 24 at the smallest before it can outgrow the pill.
  amount.SetAutoSize(true);
  amount.SetAutoSizeRange(24, 42);
  return amount;
}

CurrencyPanelParts CurrencyPanel(platform::Scene& scene, platform::Transform* parent, platform::Text& coinsText,
                                 platform::Text& bucksText) {
  // The blocker takes every tap, so nothing behind the panel reacts.
  platform::Image& blocker = widgets::Panel(scene, parent, "CurrencyPanel", widgets::kFill, palette::kDim);
  widgets::ShadePastEdges(scene, blocker);
  CurrencyPanelParts parts;
  // The blocker is the root of the panel, so switching this one object on or off takes the
  // backdrop and the card with it.
  parts.panel = &blocker.gameObject();
  platform::Image& card = widgets::Panel(scene, &blocker.transform(), "Card", {.size = {960, 500}}, palette::kCard);
  // It pops in each time it opens.
  card.gameObject().AddComponent<TweenScale>().startScale = glm::vec3(0.12f);
  widgets::Label(scene, &card.transform(), "Title",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -40}, .size = {-120, 80}, .pivot = {0.5f, 1}},
                 "Coins and Gems", 56, platform::Alignment::MiddleCenter, palette::kInk);
  widgets::Label(scene, &card.transform(), "Hint",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -118}, .size = {-120, 50}, .pivot = {0.5f, 1}},
                 "A short video pays a reward once every six hours.", 30, platform::Alignment::MiddleCenter,
                 palette::kInk);
  // The order matters: index 0 is coins and index 1 is gems, and each "k == 0" choice in the loop
  // depends on it.
  const std::array<std::pair<PictureRef, platform::Text*>, 2> rows = {std::pair{CoinIcon(), &coinsText},
                                                                     std::pair{GemIcon(), &bucksText}};
  // Added before the loop, because the loop stores each row's amount text in it.
  auto& purchase = blocker.gameObject().AddComponent<Purchase>();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Coins sit at 10 and gems at 10 - 140 = -130. With rows 110 high, that leaves a gap of 30
    // between them.
    const float y = 10.0f - 140.0f * static_cast<float>(k);
    platform::Image& row = widgets::Panel(scene, &card.transform(), k == 0 ? "CoinBalance" : "GemBalance",
                                          {.position = {-150, y}, .size = {520, 110}}, palette::kSlot);
    row.SetRaycastTarget(false);
    Picture(scene, &row.transform(), "Icon",
            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {14, 0}, .size = {90, 90}, .pivot = {0, 0.5f}},
            rows[k].first);
    // Starts with the source's current text, so the row is right even before its echo has run.
    platform::Text& amount = widgets::Label(scene, &row.transform(), "Amount",
                                            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 0},
                                             .size = {-160, 0}},
                                            rows[k].second->text(), 52, platform::Alignment::MiddleRight,
                                            palette::kInk);
    // From here on the echo decides what this text shows. Purchase is handed the same text, and
    // anything put there that differs from the source is replaced at the echo's next update.
    Mirror(*rows[k].second, amount);
    (k == 0 ? purchase.coinsText : purchase.bucksText) = amount;
    // Shares the row's y, so each video button lines up with the balance it pays into.
    platform::Button& advert = AdvertButton(scene, card.transform(), k == 0 ? "WatchAdForCoins" : "WatchAdForGems",
                                            y, k == 0 ? Purchase::kCoinReward : Purchase::kGemReward);
    (k == 0 ? parts.coinAdvert : parts.gemAdvert) = &advert;
  }
  // Must come after the loop, since it uses both advert pointers without checking them.
  WireRewards(purchase, parts);
  parts.close = &widgets::TextButton(
      scene, &card.transform(), "CloseCurrencyPanel",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-20, -20}, .size = {90, 90}, .pivot = {1, 1}}, "X",
      palette::kRed, SoundType::ButtonClickClose);
  // Hidden only after everything is built; the caller opens it through the returned panel object.
  blocker.gameObject().SetActive(false);
  return parts;
}

}  // namespace art
