/*
 * Passes a mesh and its driving nodes to the skinning manager and withdraws the mesh on
 * destruction. The manager found in Init is kept in _manager, and OnDestroy goes back to that one
 * without a new search.
 */
#include "game/softbody/QB_SoftBodySkinning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace Norvane {

QB_SoftBodySkinning::QB_SoftBodySkinning() {
  SetReceivesCallbacks(false);
}
QB_SoftBodySkinning::~QB_SoftBodySkinning() = default;

void QB_SoftBodySkinning::Init(std::span<engine::Transform* const> softBodyNodes) {
  _drivingNodes.assign(softBodyNodes.begin(), softBodyNodes.end());
  engine::MeshFilter* meshFilter = GetComponent<engine::MeshFilter>();
  _manager = QB_SoftBodySkinningManager::Instance();
  if (!_manager) {
    engine::Log::Warning("Skinned mesh \"{}\": no skinning manager in the scene; the mesh stays rigid",
                         gameObject().name());
    return;
  }
  _manager->RegisterSoftBody(*this, softBodyNodes, meshFilter);
}

void QB_SoftBodySkinning::OnDestroy() {
  // Null as well when Init found no manager; nothing was registered then.
  if (QB_SoftBodySkinningManager* manager = _manager.get()) manager->UnregisterSoftBody(this);
}

}  // namespace Norvane
