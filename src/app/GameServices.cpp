/*
 * Registers one input-phase hook that polls web transfers before cloud tasks, then passes the
 * frame's unscaled time to the AR check and the adverts.
 */
#include "app/GameServices.h"

#include "platform/ads/Ads.h"
#include "platform/ar/ArSupport.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Time.h"
#include "platform/web/Web.h"

namespace GameServices {

void Attach(platform::Engine& engine) {
  engine.AddFrameHook(platform::FramePhase::Input, [](double unscaledDelta) {
    platform::Web::Poll();
    platform::Cloud::Poll();
    platform::ArSupport::Update(unscaledDelta);
    platform::Ads::Provider().Update(unscaledDelta);
  });
}

}  // namespace GameServices
