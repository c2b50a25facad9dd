/*
 * Turns a template into live objects. The public functions go through MakeInstance, which builds
 * the roots with a DocumentBuilder and guarantees at least one, so taking front() is valid. The
 * overload with a pose wraps the build, the move and the parenting in one CreationBatch, which
 * closes before the function returns.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/AssetCache.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/content/CreationBatch.h"
#include "engine/content/DocumentBuilder.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
std::vector<GameObject*> InstantiateRoots(const Template& original, Transform* parent, BuildState* state) {
  const ComponentRegistry* registry = original.registry();
  if (!registry) {
    Log::Error("{}: cannot instantiate without a component registry (install the content module)",
               original.path());
    return {};
  }
  BuildState own;
  BuildState& shared = state ? *state : own;
  // A nested build continues the state of the document that places it, while a top-level one
  // starts fresh. The template stays on the `templates` stack just while its objects are built, so
  // push and pop must stay paired.
  shared.templates.push_back(&original);
  DocumentBuilder builder(*registry, original.assets(), original.path(), &shared);
  std::vector<GameObject*> roots = builder.Build(original.objects(), parent);
  shared.templates.pop_back();
  return roots;
}
}  // namespace detail

namespace {
/// The instance's roots; never empty (a template whose objects all failed gives an empty object).
std::vector<GameObject*> MakeInstance(const Template& original, Transform* parent) {
  std::vector<GameObject*> roots = detail::InstantiateRoots(original, parent, nullptr);
  // Also reached without a component registry, since InstantiateRoots then returns an empty list.
  if (roots.empty()) {
    Log::Error("{}: the template built no object; an empty object stands in", original.path());
    const std::string name =
        original.name().empty() ? ContentPath::AssetName(original.path()) : original.name();
    roots.push_back(&Runtime::Current().world().CreateObject(name, parent));
  }
  return roots;
}
}  // namespace

std::vector<GameObject*> InstantiateAll(const Template& original, Transform* parent) {
  return MakeInstance(original, parent);
}

GameObject& Instantiate(const Template& original, Transform* parent) {
  return *MakeInstance(original, parent).front();
}

GameObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  std::vector<GameObject*> roots;
  {
    // Placed before Awake runs, so creation callbacks already see the final pose.
    CreationBatch batch(Runtime::Current().world());
    // Built without a parent, so the poses below are world poses; the parent is attached last.
    roots = MakeInstance(original, nullptr);
    const Transform& first = roots.front()->transform();
    // Copied before the loop, because its first pass moves this very root. With roots at x = 1 and
    // x = 3, both unrotated, a target of x = 10 and a half turn about y, the first lands at 10 and
    // the second at 10 - 2 = 8.
    const glm::vec3 p0 = first.position();
    const glm::quat turn = rotation * glm::inverse(first.rotation());
    for (GameObject* root : roots) {
      Transform& t = root->transform();
      t.SetPositionAndRotation(position + turn * (t.position() - p0), glm::normalize(turn * t.rotation()));
      if (parent) t.SetParent(parent, true);
    }
  }
  return *roots.front();
}

}  // namespace engine
