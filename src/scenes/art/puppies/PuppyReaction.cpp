/*
 * Plays a short timed reaction on a puppy: a pose overlay given to the rig, and hearts or puffs
 * rising over the head towards which the camera looks on. Pat and Tap pick a mood and call Begin,
 * which clears the last reaction, stamps the start time and switches on the marks that mood wants.
 * Update then works out pose and marks afresh from the seconds since the start, so a late frame
 * leaves no error behind. When the mood's time is up, or the component is disabled, End hides the
 * marks and clears the overlay. Marks are built once, in Add, and reused.
 */
#include "scenes/art/puppies/PuppyReaction.h"

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "scenes/art/Shapes.h"
#include "scenes/art/puppies/PuppyRig.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using platform::PrimitiveShape;

constexpr float kTau = 6.28318531f;
constexpr int kHearts = 5;
constexpr int kPuffs = 3;
// Metres across a heart and a puff, and how far over the head they start and rise.
constexpr float kHeartSize = 0.19f;
constexpr float kPuffSize = 0.13f;
constexpr float kMarkStart = 0.22f;
constexpr float kMarkRise = 0.75f;
// Seconds each mark lives, and between one mark and the next.
constexpr float kMarkLife = 1.0f;
constexpr float kMarkStagger = 0.12f;

// Eases from 0 to 1 with a level start and finish. The clamp matters to callers, which pass values
// well outside 0 to 1 and count on getting exactly 0 or 1 back.
float Smooth(float x) {
  const float c = std::clamp(x, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}

// Happy has to outlast its marks: the fifth heart starts at 4 * 0.12 = 0.48 s and lives one
// second, so it is gone at 1.48 s, just inside 1.5. Raising the number of hearts or the stagger
// means raising this too.
float Duration(PuppyReaction::Mood mood) {
  switch (mood) {
    case PuppyReaction::Mood::Happy: return 1.5f;
    case PuppyReaction::Mood::Playful: return 1.1f;
    case PuppyReaction::Mood::Sulky: return 1.2f;
    case PuppyReaction::Mood::Noticed: return 0.7f;
    case PuppyReaction::Mood::None: break;
  }
  return 0.0f;
}

// How many hearts (or, sulking, puffs) a mood sends up.
int MarksOf(PuppyReaction::Mood mood) {
  switch (mood) {
    case PuppyReaction::Mood::Happy: return kHearts;
    case PuppyReaction::Mood::Playful: return 2;
    case PuppyReaction::Mood::Sulky: return kPuffs;
    case PuppyReaction::Mood::Noticed: return 1;
    case PuppyReaction::Mood::None: break;
  }
  return 0;
}

// In from nothing, held, and out again by the end.
float Envelope(float t, float duration) { return Smooth(t / 0.12f) * Smooth((duration - t) / 0.3f); }

// Body and hips take the same lift, so the pose keeps the gap between them and the legs need no
// stretch.
void Hop(RigPose& pose, float lift) {
  pose.bodyOffset.y += lift;
  for (LegPose& leg : pose.legs) leg.hipOffset.y += lift;
}

// What the mood does to the puppy's body `t` seconds in.
RigPose Overlay(PuppyReaction::Mood mood, float t) {
  RigPose pose;
  // Zero at both ends, so the overlay comes and goes without a jump. For Happy it is full from
  // 0.12 s to 1.2 s.
  const float env = Envelope(t, Duration(mood));
  switch (mood) {
    case PuppyReaction::Mood::Happy:
      // The absolute value folds a 1.5 Hz wave into three hops a second and keeps the lift from
      // going below the floor.
      Hop(pose, 0.035f * std::abs(std::sin(kTau * 1.5f * t)) * env);
      pose.tailTurn.y = 45.0f * std::sin(kTau * 6.0f * t) * env;
      pose.earLiftLeft = pose.earLiftRight = 24.0f * env;
      pose.headTurn.z = 12.0f * std::sin(kTau * 1.2f * t) * env;
      // Open eyes multiply when poses are combined, so this narrows the eyes to 0.4 of what the
      // animator plays and still lets a blink through.
      pose.eyesOpen = 1.0f - 0.6f * env;
      pose.jawOpen = 12.0f * env;
      break;
    case PuppyReaction::Mood::Playful: {
      // Half a sine wave between 0.1 s and 0.4 s: one snap of the jaw, widest at 0.25 s. It is
      // zero at both ends, so it needs no envelope.
      const float snap = t > 0.1f && t < 0.4f ? std::sin(kTau * 0.5f * (t - 0.1f) / 0.3f) : 0.0f;
      pose.jawOpen = 28.0f * snap;
      pose.headTurn.x = -10.0f * snap;
      pose.tailTurn.y = 35.0f * std::sin(kTau * 5.0f * t) * env;
      pose.earLiftLeft = pose.earLiftRight = 14.0f * env;
      break;
    }
    case PuppyReaction::Mood::Sulky:
      pose.earLiftLeft = pose.earLiftRight = -28.0f * env;
      pose.headTurn.y = 20.0f * std::sin(kTau * 3.0f * t) * env;
      pose.headTurn.x = 12.0f * env;
      pose.eyesOpen = 1.0f - 0.35f * env;
      break;
    case PuppyReaction::Mood::Noticed:
      pose.earLiftLeft = pose.earLiftRight = 16.0f * env;
      // Half a wave over the whole duration: one tilt that peaks at 14 degrees at 0.35 s and is
      // back at zero by itself, hence no envelope.
      pose.headTurn.z = 14.0f * std::sin(kTau * 0.5f * t / Duration(mood));
      pose.tailTurn.y = 30.0f * std::sin(kTau * 6.0f * t) * env;
      break;
    case PuppyReaction::Mood::None:
      break;
  }
  return pose;
}

// A heart drawn flat, facing along z: two round lobes over a point.
platform::GameObject& Heart(platform::Scene& scene, platform::Transform& parent) {
  platform::GameObject& heart = Group(scene, &parent, "Heart");
  const glm::vec4 red = Rgb(236, 72, 110);
  for (float side : {-1.0f, 1.0f})
    Shape(scene, &heart.transform(), "Lobe", {.shape = PrimitiveShape::Sphere, .position = {side * 0.26f, 0.14f, 0},
                                              .size = {0.58f, 0.58f, 0.3f}, .colour = red});
  Shape(scene, &heart.transform(), "Point",
        {.position = {0, -0.1f, 0}, .size = {0.56f, 0.56f, 0.28f}, .colour = red, .turnDegrees = {0, 0, 45}});
  heart.SetActive(false);
  return heart;
}

// A little grey huff of three balls.
platform::GameObject& Puff(platform::Scene& scene, platform::Transform& parent) {
  platform::GameObject& puff = Group(scene, &parent, "Puff");
  const glm::vec4 grey = Rgb(150, 150, 164);
  for (const glm::vec3& ball : {glm::vec3{-0.3f, 0, 0}, {0.3f, 0.05f, 0}, {0, 0.28f, 0}})
    Shape(scene, &puff.transform(), "Ball",
          {.shape = PrimitiveShape::Sphere, .position = ball, .size = glm::vec3(0.62f), .colour = grey});
  puff.SetActive(false);
  return puff;
}

// A pop up to a little over full size, held, then shrinking away.
float MarkScale(float p) {
  // The pieces meet at 1.25 when p is 0.15 and at 1 when p is 0.3. From there Smooth's clamp holds
  // the last line at 1 until p passes 0.7.
  if (p < 0.15f) return 1.25f * Smooth(p / 0.15f);
  if (p < 0.3f) return 1.25f - 0.25f * Smooth((p - 0.15f) / 0.15f);
  return 1.0f - Smooth((p - 0.7f) / 0.3f);
}

}  // namespace

PuppyReaction& PuppyReaction::Add(platform::Scene& scene, platform::GameObject& root, std::shared_ptr<PuppyRig> rig) {
  auto& reaction = root.AddComponent<PuppyReaction>();
  reaction.rig_ = std::move(rig);
  // Without a body or head the handle stays empty, and the marks rise from the root's position
  // instead.
  if (platform::Transform* body = root.transform().Find("Body")) reaction.head_ = body->Find("Head");
  // One mark for the largest number a mood asks for, of each kind. Begin can only show marks that
  // exist here.
  for (int k = 0; k < kHearts; ++k) reaction.marks_.push_back({Heart(scene, root.transform()), true});
  for (int k = 0; k < kPuffs; ++k) reaction.marks_.push_back({Puff(scene, root.transform()), false});
  return reaction;
}

// Any value not listed, including one out of range, counts as Happy.
PuppyReaction::Mood PuppyReaction::PatMood(int reaction) {
  switch (reaction) {
    case 3:
    case 5: return Mood::Sulky;
    case 4: return Mood::Playful;
    default: return Mood::Happy;
  }
}

// A pat replaces whatever is playing, even another pat.
void PuppyReaction::Pat(int reaction) { Begin(PatMood(reaction)); }

// A tap never cuts a pat's reaction short.
void PuppyReaction::Tap() {
  if (mood_ == Mood::None || mood_ == Mood::Noticed) Begin(Mood::Noticed);
}

void PuppyReaction::Begin(Mood mood) {
  // Must come before the mood is set, because End resets it. It also hides the last mood's marks,
  // which would otherwise stay up among the new ones.
  End();
  mood_ = mood;
  started_ = platform::Time::time();
  int hearts = mood == Mood::Sulky ? 0 : MarksOf(mood);
  int puffs = mood == Mood::Sulky ? MarksOf(mood) : 0;
  for (const Mark& mark : marks_) {
    int& left = mark.heart ? hearts : puffs;
    if (left <= 0) continue;
    --left;
    if (platform::GameObject* object = mark.object.get()) object->SetActive(true);
  }
  // Places and scales the marks at once, so they don't show for a frame where the last reaction
  // left them.
  Update();
}

void PuppyReaction::End() {
  mood_ = Mood::None;
  for (const Mark& mark : marks_)
    if (platform::GameObject* object = mark.object.get()) object->SetActive(false);
  // The default pose adds zero and multiplies by one, so the animator's pose comes through
  // unchanged.
  if (rig_) rig_->SetOverlay({});
}

void PuppyReaction::OnDisable() { End(); }

void PuppyReaction::Update() {
  if (mood_ == Mood::None) return;
  // Subtracted as doubles and only then narrowed, so the fraction of a second survives a long
  // running time.
  const float t = static_cast<float>(platform::Time::time() - started_);
  if (t >= Duration(mood_)) {
    End();
    return;
  }
  if (rig_) rig_->SetOverlay(Overlay(mood_, t));
  PlaceMarks(t);
}

void PuppyReaction::PlaceMarks(float t) const {
  const platform::Transform* head = head_.get();
  const platform::Camera* camera = platform::Camera::main();
  const glm::vec3 above = head != nullptr ? head->position() : transform().position();
  // Spreading the marks along the camera's right keeps them side by side on screen from any angle.
  const glm::vec3 across = camera != nullptr ? camera->transform().right() : glm::vec3(1, 0, 0);
  int shown = 0;
  for (const Mark& mark : marks_) {
    platform::GameObject* object = mark.object.get();
    // Only active marks are counted in `shown`, so the first puff starts without delay although
    // the hearts come before it in the list.
    if (object == nullptr || !object->activeSelf()) continue;
    // The third mark at t = 0.5 is at 0.5 - 0.24 = 0.26 of its life. Before its turn a mark is
    // clamped to 0, where its scale is 0, so it is active but unseen.
    const float p = std::clamp((t - kMarkStagger * static_cast<float>(shown)) / kMarkLife, 0.0f, 1.0f);
    // Alternate sides, each a little further out, swaying as they rise.
    const float side = (shown % 2 == 0 ? 1.0f : -1.0f) * (0.06f + 0.08f * static_cast<float>(shown)) * (0.4f + p);
    const float sway = 0.04f * std::sin(kTau * 1.5f * p + static_cast<float>(shown));
    platform::Transform& at = object->transform();
    at.SetPosition(above + glm::vec3(0, kMarkStart + kMarkRise * p, 0) + across * (side + sway));
    at.SetLocalScale(glm::vec3((mark.heart ? kHeartSize : kPuffSize) * MarkScale(p) *
                               (mood_ == Mood::Noticed ? 0.75f : 1.0f)));
    // After the position is set, since the direction to the camera depends on it.
    if (camera != nullptr) at.LookAt(camera->transform().position());
    ++shown;
  }
}

// Asks for activity in the hierarchy, not just the mark's own flag, so marks under a hidden puppy
// don't count.
std::vector<const platform::GameObject*> PuppyReaction::ShownMarks() const {
  std::vector<const platform::GameObject*> shown;
  for (const Mark& mark : marks_)
    if (const platform::GameObject* object = mark.object.get(); object != nullptr && object->activeInHierarchy())
      shown.push_back(object);
  return shown;
}

}  // namespace art
