/*
 * Gives UI tests an engine they step by hand and short ways to build a widget tree under a canvas.
 * A test makes the canvas first, hangs widgets below it, steps frames and then reads rectangles in
 * canvas coordinates. Time moves only through StepFrames, so results do not depend on the clock.
 */
#pragma once
// A fresh engine with one canvas at the default 1920x1080 screen, and
// builders for widgets placed by their anchors.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {

// The defaults give a 100x100 widget in the centre of its parent. Keep the field order: kStretch
// fills the fields by position, and designated initialisers must follow it too.
struct Placing {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

class UiTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 1.0 / 60.0;

  void StepFrames(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(kDelta);
  }
  Scene& scene() { return engine.scenes().GetActiveScene(); }

  GameObject& MakeCanvas(std::string name = "Canvas") {
    GameObject& object = scene().CreateGameObject(std::move(name));
    object.AddComponent<Canvas>();
    return object;
  }

  // The parent is passed at creation, so the object is in the tree before its rectangle is set.
  GameObject& Widget(std::string name, GameObject& parent, const Placing& placing = {}) {
    GameObject& object = scene().CreateGameObject(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(placing.anchorMin);
    rect.SetAnchorMax(placing.anchorMax);
    rect.SetPivot(placing.pivot);
    rect.SetAnchoredPosition(placing.anchoredPosition);
    rect.SetSizeDelta(placing.sizeDelta);
    return object;
  }

  // A widget with an image, so that the pointer can hit it.
  GameObject& Picture(std::string name, GameObject& parent, const Placing& placing = {}) {
    GameObject& object = Widget(std::move(name), parent, placing);
    object.AddComponent<Image>();
    return object;
  }

  // The object must have a RectTransform, as those made by Widget and Picture do.
  static Rect RectOf(GameObject& object) { return object.GetComponent<RectTransform>()->canvasRect(); }

  // Being in the base class, it exists before the members of a derived fixture, whose initialisers
  // may therefore build widgets.
  Engine engine;
};

// Fills the whole of its parent.
inline const Placing kStretch{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f)};

inline void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

}  // namespace platform
