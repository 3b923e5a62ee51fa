/*
 * Turns a pose into the placement of the model's parts. Bind records each part's rest, then Apply
 * lays the stored overlay over the played pose and hands every joint to Place, which writes rest
 * plus offset. Nothing is read back from the parts after binding, so repeated calls don't add up.
 */
#include "scenes/art/puppies/PuppyRig.h"

#include <algorithm>

namespace art {
namespace {

// Shut eyes keep a sliver, so a closed eye still reads as a line.
constexpr float kShutEye = 0.12f;

// In the order of the Leg enum, because the same index picks the leg's pose.
constexpr std::array<Joint, 4> kLegs = {Joint::LegFL, Joint::LegFR, Joint::LegBL, Joint::LegBR};

std::size_t IndexOf(Joint joint) { return static_cast<std::size_t>(joint); }

}  // namespace

// Call it while the part stands at rest: wherever it is now becomes the zero of every later pose.
void PuppyRig::Bind(Joint joint, platform::Transform& part) {
  joints_[IndexOf(joint)] = {part, part.localPosition(), part.localRotation(), part.localScale()};
}

void PuppyRig::Apply(const RigPose& played) const {
  const RigPose pose = Combined(played, overlay_);
  Place(Joint::Body, pose.bodyOffset, pose.bodyTurn, glm::vec3(1.0f));
  Place(Joint::Head, glm::vec3(0.0f), pose.headTurn, glm::vec3(1.0f));
  Place(Joint::Jaw, glm::vec3(0.0f), {pose.jawOpen, 0.0f, 0.0f}, glm::vec3(1.0f));
  Place(Joint::Tail, glm::vec3(0.0f), pose.tailTurn, glm::vec3(1.0f));
  // The left ear sits at -x, so lifting it away from the head is the opposite roll.
  Place(Joint::EarL, glm::vec3(0.0f), {0.0f, 0.0f, -pose.earLiftLeft}, glm::vec3(1.0f));
  Place(Joint::EarR, glm::vec3(0.0f), {0.0f, 0.0f, pose.earLiftRight}, glm::vec3(1.0f));
  for (std::size_t leg = 0; leg < kLegs.size(); ++leg) {
    const LegPose& legPose = pose.legs[leg];
    Place(kLegs[leg], legPose.hipOffset, {legPose.swing, 0.0f, 0.0f}, {1.0f, legPose.stretch, 1.0f});
  }
  // Clamped after combining: 0.2 played under an overlay of 0.4 gives 0.08, which is raised to
  // 0.12.
  const float eyes = std::clamp(pose.eyesOpen, kShutEye, 1.0f);
  Place(Joint::EyeL, glm::vec3(0.0f), glm::vec3(0.0f), {1.0f, eyes, 1.0f});
  Place(Joint::EyeR, glm::vec3(0.0f), glm::vec3(0.0f), {1.0f, eyes, 1.0f});
}

void PuppyRig::Place(Joint joint, glm::vec3 offset, glm::vec3 turn, glm::vec3 scale) const {
  const Rest& rest = joints_[IndexOf(joint)];
  platform::Transform* part = rest.part.get();
  if (part == nullptr) return;
  part->SetLocalPosition(rest.position + offset);
  // The rest rotation goes on the left, so the turn is about the part's own resting axes.
  part->SetLocalRotation(rest.rotation * EulerRotation(turn));
  part->SetLocalScale(rest.scale * scale);
}

}  // namespace art
