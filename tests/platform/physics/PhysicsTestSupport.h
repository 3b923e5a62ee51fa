#pragma once
// A real engine stepped one fixed physics step per frame, with helpers to make
// bodies and to record the contacts components hear.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {

// Records what its object hears as "<object>: <kind> <other's tag>".
class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(std::vector<std::string>& heard) : heard_(heard) {}

  void OnCollisionEnter(const Contact& contact) override { Record("collision enter", contact); }
  void OnCollisionExit(const Contact& contact) override { Record("collision exit", contact); }
  void OnTriggerEnter(const Contact& contact) override { Record("trigger enter", contact); }
  void OnTriggerExit(const Contact& contact) override { Record("trigger exit", contact); }

 private:
  void Record(const std::string& kind, const Contact& contact) {
    heard_.push_back(gameObject().name() + ": " + kind + " " + contact.otherTag);
  }

  std::vector<std::string>& heard_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kDelta = FrameClock::kFixedDeltaTime;

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDelta);
  }

  GameObject& Make(const std::string& name, glm::vec3 position) {
    GameObject& object = engine.scenes().GetActiveScene().CreateGameObject(name);
    object.SetTag(name);
    object.transform().SetPosition(position);
    object.AddComponent<ContactRecorder>(heard);
    return object;
  }
  GameObject& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
    GameObject& object = Make(name, position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }
  // A ground 10 x 1 x 10 whose top is at y = 0.
  GameObject& MakeFloor() { return MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}); }
  // A dynamic ball of radius 0.5.
  Rigidbody& MakeBall(glm::vec3 position, const std::string& name = "Ball") {
    GameObject& object = Make(name, position);
    object.AddComponent<SphereCollider>();
    return object.AddComponent<Rigidbody>();
  }

  Engine engine;
  std::vector<std::string> heard;
};

}  // namespace platform
