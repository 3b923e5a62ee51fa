#include "scenes/art/HudPieces.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "scenes/Palette.h"

#include <array>
#include <utility>

namespace art {
namespace {

using widgets::Placement;

// Copies a balance into a second text, so the currency panel shows what the top bar shows.
class BalanceEcho : public platform::Component {
 public:
  platform::Ref<platform::Text> source;
  platform::Ref<platform::Text> target;

 protected:
  void LateUpdate() override {
    const platform::Text* from = source.get();
    platform::Text* to = target.get();
    if (from != nullptr && to != nullptr && to->text() != from->text()) to->SetText(from->text());
  }
};

}  // namespace

platform::Image& Picture(platform::Scene& scene, platform::Transform* parent, std::string name, const Placement& at,
                         PictureRef picture) {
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
  platform::Text& amount = widgets::Label(scene, &pill.transform(), "Amount",
                                          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {44, 0},
                                           .size = {-108, 0}},
                                          "0", 42, platform::Alignment::MiddleRight);
  amount.SetAutoSize(true);
  amount.SetAutoSizeRange(24, 42);
  return amount;
}

CurrencyPanelParts CurrencyPanel(platform::Scene& scene, platform::Transform* parent, platform::Text& coinsText,
                                 platform::Text& bucksText) {
  // The blocker takes every tap, so nothing behind the panel reacts.
  platform::Image& blocker = widgets::Panel(scene, parent, "CurrencyPanel", widgets::kFill, palette::kDim);
  CurrencyPanelParts parts;
  parts.panel = &blocker.gameObject();
  platform::Image& card = widgets::Panel(scene, &blocker.transform(), "Card", {.size = {820, 460}}, palette::kCard);
  widgets::Label(scene, &card.transform(), "Title",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -40}, .size = {-120, 80}, .pivot = {0.5f, 1}},
                 "Coins and Gems", 56, platform::Alignment::MiddleCenter, palette::kInk);
  const std::array<std::pair<PictureRef, platform::Text*>, 2> rows = {std::pair{CoinIcon(), &coinsText},
                                                                     std::pair{GemIcon(), &bucksText}};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const float y = 20.0f - 130.0f * static_cast<float>(k);
    platform::Image& row = widgets::Panel(scene, &card.transform(), k == 0 ? "CoinBalance" : "GemBalance",
                                          {.position = {0, y}, .size = {520, 110}}, palette::kSlot);
    row.SetRaycastTarget(false);
    Picture(scene, &row.transform(), "Icon",
            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {14, 0}, .size = {90, 90}, .pivot = {0, 0.5f}},
            rows[k].first);
    platform::Text& amount = widgets::Label(scene, &row.transform(), "Amount",
                                            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 0},
                                             .size = {-160, 0}},
                                            rows[k].second->text(), 52, platform::Alignment::MiddleRight,
                                            palette::kInk);
    auto& echo = row.gameObject().AddComponent<BalanceEcho>();
    echo.source = rows[k].second;
    echo.target = amount;
  }
  parts.close = &widgets::TextButton(
      scene, &card.transform(), "CloseCurrencyPanel",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-20, -20}, .size = {90, 90}, .pivot = {1, 1}}, "X",
      palette::kRed, SoundType::ButtonClickClose);
  blocker.gameObject().SetActive(false);
  return parts;
}

}  // namespace art
