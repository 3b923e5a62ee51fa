/*
 * Decides whether the rating prompt may come up and tracks it with two flags per engine session
 * and a star count in Prefs. Request sets both flags once Refusal finds no objection. Rate and
 * NotNow work only while showing is set and clear it through Close, but asked stays set, which
 * blocks a second request in that session.
 */
#include "platform/rating/RatingPrompt.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"
#include "platform/prefs/Prefs.h"

#include <string>

namespace platform {
namespace {

struct Session {
  bool asked = false;
  bool showing = false;
};

// A harness that makes a fresh engine starts a fresh session, so the
// once-per-session rule never leaks from one test's run into the next.
EngineBound<Session>& Sessions() {
  static EngineBound<Session> sessions(FramePhase::Input);
  return sessions;
}

bool Showing() {
  const Session* session = Sessions().Find();
  return session != nullptr && session->showing;
}

void Close() {
  if (Session* session = Sessions().Find()) session->showing = false;
}

}  // namespace

const char* RatingPrompt::Refusal() {
  // Checked before the session, so a stored rating is the reason given even without a running
  // engine.
  if (GivenStars() > 0) return "the player has already rated the game";
  const Session* session = Sessions().Get();
  if (session == nullptr) return "there is no running engine to show it in";
  if (session->asked) return "it has already been asked for in this session";
  return nullptr;
}

bool RatingPrompt::Request() {
  if (const char* refusal = Refusal()) {
    log::Info(std::string("RatingPrompt: not shown, ") + refusal + ".");
    return false;
  }
  // Refusal has already ruled out a null session, so the pointer is dereferenced directly.
  Session& session = *Sessions().Get();
  session.asked = true;
  session.showing = true;
  return true;
}

bool RatingPrompt::IsShowing() { return Showing(); }

void RatingPrompt::Rate(int stars) {
  if (!Showing()) {
    log::Warning("RatingPrompt::Rate: no rating prompt is showing; the answer is ignored.");
    return;
  }
  // Returning before Close keeps the prompt open: 0 or 6 stores nothing, and a later valid call
  // still counts.
  if (stars < 1 || stars > kMaxStars) {
    log::Warning("RatingPrompt::Rate: " + std::to_string(stars) + " stars is outside 1.." +
                 std::to_string(kMaxStars) + "; the prompt stays up for a real answer.");
    return;
  }
  Prefs::SetInt(kStarsKey, stars);
  Close();
  log::Info("RatingPrompt: the player rated the game " + std::to_string(stars) + " stars.");
}

void RatingPrompt::NotNow() {
  if (!Showing()) {
    log::Warning("RatingPrompt::NotNow: no rating prompt is showing; the answer is ignored.");
    return;
  }
  Close();
}

int RatingPrompt::GivenStars() {
  const int stars = Prefs::GetInt(kStarsKey, 0);
  // A stored value outside the range, such as 9, reads as 0, so Request treats the game as
  // unrated.
  return stars >= 1 && stars <= kMaxStars ? stars : 0;
}

}  // namespace platform
