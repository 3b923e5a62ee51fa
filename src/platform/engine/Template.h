#pragma once
// Object templates are builder functions: they make one object tree in `scene`
// under `parent` (nullptr: a root of the scene) and return its root. The
// builder runs inside a BuildScope, so the tree is fully wired before any Awake.

#include <functional>

namespace platform {

class GameObject;
class Scene;
class Transform;

using Template = std::function<GameObject&(Scene& scene, Transform* parent)>;

}  // namespace platform
