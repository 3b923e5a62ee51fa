#pragma once
// How a puppy shows that it was patted or tapped, at once and from anywhere in
// the room: little hearts rising over its head, a wag, ears up and a happy hop,
// laid over whatever pose it is in. A pat's mood follows the reaction the
// puppy drew, two of whose six are sulky and sound so: those ruffle it instead
// of pleasing it. A tap, which the puppy only notices, gets a smaller one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <vector>

namespace art {

class PuppyRig;

class PuppyReaction : public platform::Component {
 public:
  enum class Mood { None, Happy, Playful, Sulky, Noticed };

  // Gives the puppy model under `root` its reaction and the marks it shows; `rig` is the model's.
  static PuppyReaction& Add(platform::Scene& scene, platform::GameObject& root, std::shared_ptr<PuppyRig> rig);
  // The mood of a pat whose reaction drew `reaction` (0 to 5).
  static Mood PatMood(int reaction);

  void Pat(int reaction);
  void Tap();

  // The reaction playing now, None when there is none.
  Mood mood() const { return mood_; }
  // The hearts or puffs over the puppy's head that show now.
  std::vector<const platform::GameObject*> ShownMarks() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Mark {
    platform::Ref<platform::GameObject> object;
    bool heart = true;
  };

  void Begin(Mood mood);
  void End();
  void PlaceMarks(float t) const;

  std::shared_ptr<PuppyRig> rig_;
  platform::Ref<platform::Transform> head_;
  std::vector<Mark> marks_;
  Mood mood_ = Mood::None;
  double started_ = 0;
};

}  // namespace art
