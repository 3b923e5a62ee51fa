#pragma once
// While a BuildScope is open, Awake and OnEnable wait: a scene or template
// builder wires its objects first. When the outermost scope ends they run in
// creation order, for what is still active by then.

namespace platform {

class Engine;

class BuildScope {
 public:
  // On the live engine; with none it does nothing but log.
  BuildScope();
  explicit BuildScope(Engine& engine);
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  ~BuildScope();

 private:
  Engine* engine_;
};

}  // namespace platform
