/*
 * One shared reference names the session that tracks: OnEnable puts this session there if the
 * device can run AR, OnDisable takes it out, and Update adds up the time that OnEnable set to
 * zero.
 */
#include "platform/ar/ArSession.h"

#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace platform {
namespace {

Ref<ArSession>& Tracking() {
  static Ref<ArSession> session;
  return session;
}

}  // namespace

ArSession* ArSession::Current() {
  ArSession* session = Tracking().get();
  return session != nullptr && session->tracking() && session->isActiveAndEnabled() ? session : nullptr;
}

void ArSession::OnEnable() {
  if (!ArSupport::DeviceRunsAr()) {
    state_ = ArSessionState::Unsupported;
    log::Warning("ArSession: this device cannot run AR, so the session does not start.");
    return;
  }
  state_ = ArSessionState::SessionTracking;
  trackingTime_ = 0.0;
  Tracking() = *this;
}

void ArSession::OnDisable() {
  if (state_ == ArSessionState::SessionTracking) state_ = ArSessionState::None;
  // A session enabled later may hold the reference by now, and disabling this one must not clear
  // it.
  if (Tracking().get() == this) Tracking() = nullptr;
}

void ArSession::Update() {
  if (tracking()) trackingTime_ += Time::deltaTime();
}

}  // namespace platform
