#pragma once
// A fresh engine per test, stepped at a fixed delta. The journal is declared
// first so that it outlives the engine, whose teardown still writes to it.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = 0.1;

  void StepFrames(int count, double delta = kDelta) {
    for (int i = 0; i < count; ++i) engine.Step(delta);
  }
  Scene& scene() { return engine.scenes().GetActiveScene(); }
  GameObject& Make(std::string name, Transform* parent = nullptr) {
    return scene().CreateGameObject(std::move(name), parent);
  }

  std::vector<std::string> journal;
  Engine engine;
};

}  // namespace platform
