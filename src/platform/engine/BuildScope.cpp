/*
 * Pairs one BeginBuild with one EndBuild on the engine's life cycle, so leaving the block by
 * return or exception still ends the build; the engine must outlive the scope.
 */
#include "platform/engine/BuildScope.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace platform {

BuildScope::BuildScope() : engine_(Engine::Current()) {
  if (engine_ == nullptr) {
    log::Error("BuildScope opened with no engine running; Awake is not deferred.");
    return;
  }
  engine_->life_.BeginBuild();
}

BuildScope::BuildScope(Engine& engine) : engine_(&engine) { engine_->life_.BeginBuild(); }

BuildScope::~BuildScope() {
  if (engine_ != nullptr) engine_->life_.EndBuild();
}

}  // namespace platform
