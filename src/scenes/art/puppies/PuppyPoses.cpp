#include "scenes/art/puppies/PuppyPoses.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kTau = 6.28318531f;

float Wave(float t, float cycles, float phase = 0.0f) { return std::sin(kTau * (cycles * t + phase)); }
float Smooth(float x) {
  const float c = std::clamp(x, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}
// 0 at the ends of the loop, 1 held from `in` to `out`, eased in between.
float Hold(float t, float in, float out) { return Smooth(t / in) * (1.0f - Smooth((t - out) / (1.0f - out))); }
// One quick rise and fall inside [start, start + span], 0 elsewhere.
float Burst(float t, float start, float span) {
  const float x = (t - start) / span;
  return x <= 0.0f || x >= 1.0f ? 0.0f : std::sin(kTau * 0.5f * x);
}

bool IsFront(int leg) { return leg == kFrontLeft || leg == kFrontRight; }
bool IsLeft(int leg) { return leg == kFrontLeft || leg == kBackLeft; }

glm::vec3 RestHip(const RigMetrics& rig, int leg) {
  return {IsLeft(leg) ? -rig.hipX : rig.hipX, rig.legLength, IsFront(leg) ? rig.frontHipZ : rig.backHipZ};
}

// Where the hip would be if the leg were fixed to the body as the pose moves it.
glm::vec3 HipOnBody(const RigPose& pose, const RigMetrics& rig, int leg) {
  const glm::vec3 centre{0.0f, rig.bodyCentreY, 0.0f};
  return centre + pose.bodyOffset + EulerRotation(pose.bodyTurn) * (RestHip(rig, leg) - centre);
}

// Moves the body up or down until that leg's hip is at `height`.
void SetHipHeight(RigPose& pose, const RigMetrics& rig, int leg, float height) {
  pose.bodyOffset.y += height - HipOnBody(pose, rig, leg).y;
}

// A hip height between a leg folded flat (0) and standing straight (1).
float HipHeight(const RigMetrics& rig, float share) { return rig.pawRadius + share * (rig.legLength - rig.pawRadius); }

enum class Plant { Stretch, FoldForward, FoldBack };

// Takes the leg along with the body and stretches it, or folds it at the hip,
// so that its paw rests on the floor.
void PlantLeg(RigPose& pose, const RigMetrics& rig, int leg, Plant plant) {
  const glm::vec3 hip = HipOnBody(pose, rig, leg);
  LegPose& out = pose.legs[static_cast<std::size_t>(leg)];
  out.hipOffset = hip - RestHip(rig, leg);
  if (plant == Plant::Stretch || hip.y >= rig.legLength) {
    out.stretch = std::max(hip.y / rig.legLength, 0.2f);
    return;
  }
  const float reach = std::clamp((hip.y - rig.pawRadius) / (rig.legLength - rig.pawRadius), 0.0f, 1.0f);
  const float angle = glm::degrees(std::acos(reach));
  out.swing = plant == Plant::FoldForward ? -angle : angle;
}

void PlantLegs(RigPose& pose, const RigMetrics& rig, Plant front, Plant back) {
  PlantLeg(pose, rig, kFrontLeft, front);
  PlantLeg(pose, rig, kFrontRight, front);
  PlantLeg(pose, rig, kBackLeft, back);
  PlantLeg(pose, rig, kBackRight, back);
}

// A tail that the body's tilt would push into the floor is lifted back to lying flat.
float TailClear(const RigMetrics& rig, float bodyPitchUp) {
  return std::max(0.0f, rig.tailAngle + bodyPitchUp - 95.0f);
}

// Chest down and rump up, the front legs flat on the floor; `amount` 0 is standing.
void Bow(RigPose& pose, const RigMetrics& rig, float amount) {
  pose.bodyTurn.x += 18.0f * amount;
  pose.bodyOffset.z -= 0.03f * amount;
  const float standing = HipOnBody(pose, rig, kFrontLeft).y;
  pose.bodyOffset.y += amount * (HipHeight(rig, 0.3f) - standing);
  pose.headTurn.x -= 26.0f * amount;
  PlantLegs(pose, rig, Plant::FoldForward, Plant::Stretch);
}

// Swings a pair of legs; the leg coming forward is shortened so its paw clears the floor.
void Stride(RigPose& pose, int leg, float amplitude, float phase) {
  LegPose& out = pose.legs[static_cast<std::size_t>(leg)];
  out.swing = amplitude * std::sin(kTau * phase);
  out.stretch = 1.0f - 0.16f * std::max(0.0f, -std::cos(kTau * phase));
}

// How high the lowest point of a leg's paw stands over the floor, its hip carried by the pose.
float PawClearance(const RigPose& pose, const RigMetrics& rig, int leg) {
  const LegPose& out = pose.legs[static_cast<std::size_t>(leg)];
  const float swing = glm::radians(out.swing);
  const float shin = rig.legLength - rig.pawRadius;
  const float hip = rig.legLength + out.hipOffset.y;
  const float centre = hip - shin * out.stretch * std::cos(swing);
  const float reach = rig.pawRadius * std::hypot(std::sin(swing), out.stretch * std::cos(swing));
  return centre - reach;
}

// Lowers the whole puppy, body and legs together, until its lowest paw rests on the floor: swinging legs are
// shorter from hip to floor than standing ones, and a stride that left all four paws in the air would float.
void Ground(RigPose& pose, const RigMetrics& rig) {
  float lowest = PawClearance(pose, rig, kFrontLeft);
  for (int leg : {kFrontRight, kBackLeft, kBackRight}) lowest = std::min(lowest, PawClearance(pose, rig, leg));
  pose.bodyOffset.y -= lowest;
  for (LegPose& leg : pose.legs) leg.hipOffset.y -= lowest;
}

RigPose Idle(float t, const RigMetrics&) {
  RigPose pose;
  pose.bodyOffset.y = 0.004f * Wave(t, 1.0f);
  pose.headTurn.x = 3.0f * Wave(t, 1.0f, 0.25f);
  pose.tailTurn.y = 18.0f * Wave(t, 2.0f);
  pose.earLiftLeft = pose.earLiftRight = 3.0f * Wave(t, 1.0f);
  return pose;
}

// Scratches behind the right ear with the right hind paw.
RigPose Scratch(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn = {-8.0f, 0.0f, -6.0f};
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  LegPose& paw = pose.legs[kBackRight];
  paw.swing = -62.0f + 14.0f * Wave(t, 6.0f);
  paw.stretch = 0.8f;
  paw.hipOffset.y += 0.02f;
  pose.headTurn = {12.0f, 30.0f, 22.0f};
  pose.earLiftRight = 25.0f * std::abs(Wave(t, 6.0f));
  pose.eyesOpen = 0.45f;
  return pose;
}

RigPose LookAround(float t, const RigMetrics&) {
  RigPose pose;
  pose.headTurn = {-8.0f, 48.0f * std::sin(kTau * t) * Hold(t, 0.1f, 0.9f), 0.0f};
  pose.bodyTurn.y = 6.0f * std::sin(kTau * t);
  pose.earLiftLeft = pose.earLiftRight = 10.0f;
  pose.tailTurn.y = 10.0f * Wave(t, 3.0f);
  return pose;
}

// A slow play-bow stretch with a yawn.
RigPose Stretch(float t, const RigMetrics& rig) {
  RigPose pose;
  const float amount = Hold(t, 0.35f, 0.7f);
  Bow(pose, rig, amount);
  pose.jawOpen = 30.0f * Burst(t, 0.35f, 0.35f);
  pose.eyesOpen = 1.0f - 0.7f * amount;
  pose.tailTurn.x = 15.0f * amount;
  return pose;
}

// Shakes itself off from the head down, eyes screwed shut.
RigPose Shake(float t, const RigMetrics& rig) {
  RigPose pose;
  const float strength = Hold(t, 0.15f, 0.75f);
  pose.bodyTurn.z = 14.0f * strength * Wave(t, 7.0f);
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  pose.headTurn.z = 24.0f * strength * Wave(t, 7.0f, 0.1f);
  pose.earLiftLeft = pose.earLiftRight = 35.0f * strength * std::abs(Wave(t, 7.0f, 0.1f));
  pose.tailTurn.y = 22.0f * strength * Wave(t, 7.0f, 0.3f);
  pose.eyesOpen = 1.0f - 0.75f * strength;
  return pose;
}

RigPose TiltHead(float t, const RigMetrics&) {
  RigPose pose;
  const float tilt = std::sin(kTau * t);
  pose.headTurn = {-6.0f, 0.0f, 26.0f * tilt};
  pose.earLiftLeft = 15.0f * std::max(0.0f, tilt);
  pose.earLiftRight = 15.0f * std::max(0.0f, -tilt);
  pose.tailTurn.y = 8.0f * Wave(t, 2.0f);
  return pose;
}

// A trot: diagonal legs swing together, the body riding lowest where the paws are furthest apart.
RigPose Walk(float t, const RigMetrics& rig) {
  RigPose pose;
  Stride(pose, kFrontLeft, 24.0f, t);
  Stride(pose, kBackRight, 24.0f, t);
  Stride(pose, kFrontRight, 24.0f, t + 0.5f);
  Stride(pose, kBackLeft, 24.0f, t + 0.5f);
  Ground(pose, rig);
  pose.headTurn.x = 5.0f * Wave(t, 2.0f);
  pose.tailTurn.y = 15.0f * Wave(t, 1.0f);
  pose.earLiftLeft = pose.earLiftRight = 6.0f * Wave(t, 2.0f);
  return pose;
}

// A bounding gallop: the front pair reaches while the back pair pushes. Run on the spot, as a puppy on a stand
// does, it must never leave the ground, so a paw stays on the floor all through the stride.
RigPose Run(float t, const RigMetrics& rig) {
  RigPose pose;
  Stride(pose, kFrontLeft, 42.0f, t + 0.5f);
  Stride(pose, kFrontRight, 42.0f, t + 0.45f);
  Stride(pose, kBackLeft, 42.0f, t + 0.15f);
  Stride(pose, kBackRight, 42.0f, t + 0.1f);
  Ground(pose, rig);
  pose.bodyTurn.x = 7.0f * Wave(t, 1.0f, 0.6f);
  pose.headTurn.x = 8.0f * Wave(t, 1.0f);
  pose.tailTurn = {-30.0f, 6.0f * Wave(t, 2.0f), 0.0f};
  pose.earLiftLeft = pose.earLiftRight = 20.0f * (0.5f + 0.5f * Wave(t, 1.0f));
  return pose;
}

// Low in the water, head up, the front paws paddling and the back ones kicking.
RigPose Swim(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn.x = -12.0f;
  pose.bodyOffset.y = -0.3f * rig.legLength;
  pose.headTurn.x = -16.0f;
  PlantLegs(pose, rig, Plant::FoldForward, Plant::FoldBack);
  pose.legs[kFrontLeft].swing -= 20.0f + 20.0f * Wave(t, 1.0f);
  pose.legs[kFrontRight].swing -= 20.0f + 20.0f * Wave(t, 1.0f, 0.5f);
  pose.legs[kBackLeft].swing += 10.0f + 10.0f * Wave(t, 1.0f, 0.25f);
  pose.legs[kBackRight].swing += 10.0f + 10.0f * Wave(t, 1.0f, 0.75f);
  // The tail floats out straight behind.
  pose.tailTurn = {rig.tailAngle + 12.0f - 90.0f, 10.0f * Wave(t, 1.0f), 0.0f};
  pose.earLiftLeft = pose.earLiftRight = -8.0f;
  return pose;
}

// Lying down with the head turned back along its side, the tail wrapped round, eyes shut.
RigPose Sleep(float t, const RigMetrics& rig) {
  RigPose pose;
  const float onTheFloor = rig.bodyHalfHeight + 0.01f - rig.bodyCentreY;
  const float pawsFlat = rig.pawRadius + 0.005f - rig.legLength;
  pose.bodyOffset.y = std::max(onTheFloor, pawsFlat) + 0.006f * (0.5f + 0.5f * Wave(t, 1.0f));
  PlantLegs(pose, rig, Plant::FoldForward, Plant::FoldForward);
  // Head to the left and tail to the right: lying facing across the room, it shows the player its face.
  pose.headTurn = {18.0f, -55.0f, 10.0f};
  pose.tailTurn = {rig.tailAngle - 90.0f, -110.0f, 0.0f};
  pose.earLiftLeft = pose.earLiftRight = -10.0f;
  pose.eyesOpen = 0.0f;
  return pose;
}

RigPose Toilet(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn.x = -15.0f;
  pose.bodyOffset.z = -0.02f;
  SetHipHeight(pose, rig, kBackLeft, HipHeight(rig, 0.4f));
  PlantLegs(pose, rig, Plant::Stretch, Plant::FoldForward);
  pose.headTurn.x = 10.0f + 2.0f * Wave(t, 8.0f);
  // Tail held high and out of the way.
  pose.tailTurn.x = 30.0f;
  pose.eyesOpen = 0.6f;
  pose.earLiftLeft = pose.earLiftRight = -5.0f;
  return pose;
}

RigPose Sit(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn.x = -35.0f;
  SetHipHeight(pose, rig, kBackLeft, HipHeight(rig, 0.3f));
  pose.bodyOffset.y += 0.003f * Wave(t, 1.0f);
  PlantLegs(pose, rig, Plant::Stretch, Plant::FoldForward);
  pose.headTurn.x = 28.0f;
  pose.tailTurn = {TailClear(rig, 35.0f), 12.0f * Wave(t, 1.0f), 0.0f};
  return pose;
}

RigPose LookAtFood(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn.x = 6.0f;
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  pose.headTurn.x = 40.0f + 4.0f * Wave(t, 1.0f);
  pose.earLiftLeft = pose.earLiftRight = 8.0f;
  pose.tailTurn.y = 20.0f * Wave(t, 3.0f);
  return pose;
}

// Two mouthfuls a pass: the head dips to the bowl and the jaw works.
RigPose Eat(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyTurn.x = 8.0f;
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  const float dip = 0.5f - 0.5f * std::cos(kTau * 2.0f * t);
  pose.headTurn.x = 24.0f + 20.0f * dip;
  pose.jawOpen = 18.0f * dip;
  pose.tailTurn.y = 10.0f * Wave(t, 2.0f);
  return pose;
}

// Crouches, springs up and lands again where it started.
RigPose Jump(float t, const RigMetrics& rig) {
  RigPose pose;
  const float flight = std::clamp((t - 0.25f) / 0.55f, 0.0f, 1.0f);
  const float arc = std::sin(kTau * 0.5f * flight);
  const float crouch = t < 0.25f  ? Smooth(t / 0.25f)
                       : t < 0.8f ? 1.0f - Smooth((t - 0.25f) / 0.08f)
                                  : 0.5f * std::sin(kTau * 0.5f * (t - 0.8f) / 0.2f);
  pose.bodyOffset.y = -0.25f * rig.legLength * crouch + 0.22f * 4.0f * flight * (1.0f - flight);
  pose.bodyTurn.x = -14.0f * std::sin(kTau * flight);
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  for (LegPose& leg : pose.legs) leg.stretch = std::min(leg.stretch, 1.0f);
  pose.legs[kFrontLeft].swing = pose.legs[kFrontRight].swing = -40.0f * arc;
  pose.legs[kBackLeft].swing = pose.legs[kBackRight].swing = 40.0f * arc;
  pose.earLiftLeft = pose.earLiftRight = 25.0f * arc;
  pose.tailTurn.x = 20.0f * arc;
  return pose;
}

// Two barks a second, head up, jaw snapping open.
RigPose Barking(float t, const RigMetrics& rig) {
  RigPose pose;
  const float bark = Burst(t, 0.0f, 0.16f) + Burst(t, 0.3f, 0.16f);
  pose.bodyTurn.x = -3.0f - 4.0f * bark;
  pose.bodyOffset.z = -0.012f * bark;
  PlantLegs(pose, rig, Plant::Stretch, Plant::Stretch);
  pose.headTurn.x = -22.0f - 6.0f * bark;
  pose.jawOpen = 30.0f * bark;
  pose.earLiftLeft = pose.earLiftRight = 12.0f * bark;
  pose.tailTurn.y = 15.0f * Wave(t, 2.0f);
  return pose;
}

// Bouncing in a play-bow, panting and wagging hard.
RigPose Play(float t, const RigMetrics& rig) {
  RigPose pose;
  pose.bodyOffset.y = 0.02f * std::max(0.0f, Wave(t, 2.0f));
  Bow(pose, rig, 0.85f + 0.15f * Wave(t, 2.0f));
  pose.tailTurn = {10.0f, 35.0f * Wave(t, 4.0f), 0.0f};
  pose.headTurn.z = 12.0f * Wave(t, 1.0f);
  pose.jawOpen = 12.0f + 6.0f * Wave(t, 4.0f);
  pose.earLiftLeft = pose.earLiftRight = 10.0f + 8.0f * Wave(t, 2.0f);
  return pose;
}

}  // namespace

RigPose Combined(RigPose pose, const RigPose& extra) {
  pose.bodyOffset += extra.bodyOffset;
  pose.bodyTurn += extra.bodyTurn;
  pose.headTurn += extra.headTurn;
  pose.tailTurn += extra.tailTurn;
  pose.earLiftLeft += extra.earLiftLeft;
  pose.earLiftRight += extra.earLiftRight;
  for (std::size_t leg = 0; leg < pose.legs.size(); ++leg) {
    pose.legs[leg].hipOffset += extra.legs[leg].hipOffset;
    pose.legs[leg].swing += extra.legs[leg].swing;
    pose.legs[leg].stretch *= extra.legs[leg].stretch;
  }
  pose.eyesOpen *= extra.eyesOpen;
  pose.jawOpen += extra.jawOpen;
  return pose;
}

glm::quat EulerRotation(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

const std::vector<PoseState>& PuppyPoseStates() {
  static const std::vector<PoseState> states = {
      {"Idle", 2.0f, true, Idle},
      {"Idle1", 1.5f, true, Scratch},
      {"Idle2", 3.0f, true, LookAround},
      {"Idle3", 2.5f, true, Stretch},
      {"Idle4", 1.2f, true, Shake},
      {"Idle5", 2.4f, true, TiltHead},
      {"Walk", 0.8f, true, Walk},
      {"Run", 0.35f, true, Run},
      {"Swim", 1.0f, true, Swim},
      {"Sleep", 3.0f, true, Sleep},
      {"Toilet", 2.0f, true, Toilet},
      {"Sit", 2.0f, true, Sit},
      {"LookAtFood", 2.0f, true, LookAtFood},
      {"Eat", 1.2f, true, Eat},
      {"Jump", 0.8f, false, Jump},
      {"Barking", 1.0f, true, Barking},
      {"Play", 1.0f, true, Play},
  };
  return states;
}

}  // namespace art
