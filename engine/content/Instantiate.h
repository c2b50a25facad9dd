#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class GameObject;
class Template;
class Transform;

/// Instantiates a template at its own pose, given relative to `parent` when there is one, and
/// returns its (first) root object. All of the template's objects and components are created in one
/// creation batch: Awake and OnEnable run before this returns, after every field was set. Objects
/// keep the names the template gives them.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);

/// Instantiates a template with its first root at the world pose (position, rotation), then places
/// it under `parent` keeping that world pose. A template with several roots moves them together:
/// every root keeps its pose relative to the first root.
GameObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

/// Every root object of a new instance (templates with several roots), at the template's own pose.
std::vector<GameObject*> InstantiateAll(const Template& original, Transform* parent = nullptr);

struct BuildState;
namespace detail {
/// The roots of a new instance; `state` is the build of the document that places it (or null).
std::vector<GameObject*> InstantiateRoots(const Template& original, Transform* parent, BuildState* state);
}  // namespace detail

}  // namespace engine
