/*
 * Gives the soft-body components, a snap record and its enum their document names and field
 * bindings, and ties the truss file ending to a loader. The two functions share no state: one
 * fills a component registry, the other a content module. The bindings are pointers to members, so
 * they describe a class and hold no instance of it. When a truss is loaded, its bytes go through
 * ParseTruss and come back as a generic engine object.
 */
#include "game/softbody/SoftbodyRegistration.h"

#include <memory>
#include <string>

#include "engine/content/AssetLoaders.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyConstraint.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/softbody/TrussFile.h"

using Norvane::QB_ConstraintsManager;
using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyConstraint;
using Norvane::QB_SoftBodyManager;
using Norvane::QB_SoftBodySkinning;
using Norvane::QB_SoftBodySkinningManager;

void RegisterSoftbodyComponents(engine::ComponentRegistry& registry) {
  // The quoted names are spelled apart from the member pointers, so renaming a C++ member leaves
  // the registered name as it was, while editing a string changes the name that documents have to
  // use.
  registry.Register<QB_SoftBody>("Norvane::QB_SoftBody")
      .Field("meshes", &QB_SoftBody::meshes)
      .Field("truss", &QB_SoftBody::truss)
      .Field("stiffnessModifier", &QB_SoftBody::stiffnessModifier)
      .Field("useNodeSets", &QB_SoftBody::useNodeSets)
      .Field("nodeBindsLayer", &QB_SoftBody::nodeBindsLayer)
      .Field("selectedNodeSets", &QB_SoftBody::selectedNodeSets);

  registry.Register<QB_SoftBodyManager>("Norvane::QB_SoftBodyManager")
      .Field("solverIterations", &QB_SoftBodyManager::solverIterations)
      .Field("collisionIterations", &QB_SoftBodyManager::collisionIterations)
      .Field("friction", &QB_SoftBodyManager::friction)
      .Field("collisionLayers", &QB_SoftBodyManager::collisionLayers);

  registry.Register<QB_ConstraintsManager>("Norvane::QB_ConstraintsManager")
      .Field("breakForceMultiplier", &QB_ConstraintsManager::breakForceMultiplier);

  // Ties the texts "Node" and "Edge" to the enumerators. An enumerator added to SnapType has no
  // text until it is listed here too.
  registry.Enum<QB_SoftBodyConstraint::SnapType>(
      {{"Node", QB_SoftBodyConstraint::SnapType::Node}, {"Edge", QB_SoftBodyConstraint::SnapType::Edge}});
  registry.Record<QB_SoftBodyConstraint::Snap>("Norvane::QB_SoftBodyConstraint::Snap")
      .Field("type", &QB_SoftBodyConstraint::Snap::type)
      .Field("nodeAName", &QB_SoftBodyConstraint::Snap::nodeAName)
      .Field("nodeBName", &QB_SoftBodyConstraint::Snap::nodeBName)
      .Field("minLimit", &QB_SoftBodyConstraint::Snap::minLimit)
      .Field("maxLimit", &QB_SoftBodyConstraint::Snap::maxLimit)
      .Field("strength", &QB_SoftBodyConstraint::Snap::strength)
      .Field("master", &QB_SoftBodyConstraint::Snap::master)
      .Field("isBroken", &QB_SoftBodyConstraint::Snap::isBroken);
  registry.Register<QB_SoftBodyConstraint>("Norvane::QB_SoftBodyConstraint")
      .Field("snaps", &QB_SoftBodyConstraint::snaps)
      .Field("baseBody", &QB_SoftBodyConstraint::baseBody)
      .Field("softBody", &QB_SoftBodyConstraint::softBody);

  registry.Register<QB_SoftBodySkinning>("Norvane::QB_SoftBodySkinning")
      .Field("skinningLinks", &QB_SoftBodySkinning::skinningLinks);
  registry.Register<QB_SoftBodySkinningManager>("Norvane::QB_SoftBodySkinningManager")
      .Field("updateFrequency", &QB_SoftBodySkinningManager::updateFrequency)
      .Field("batchSize", &QB_SoftBodySkinningManager::batchSize)
      .Field("minNodeDistance", &QB_SoftBodySkinningManager::minNodeDistance);
}

void RegisterSoftbodyLoaders(engine::ContentModule& content) {
  // The lambda captures nothing, so it stays valid however long the content module keeps it.
  content.RegisterLoader(std::string(kTrussFileExtension),
                         [](engine::AssetLoadContext& ctx) -> std::shared_ptr<engine::Object> {
                           // The path serves both as the prefix of log lines and as the source of
                           // the asset's name: "trusses/car.truss.json" yields an asset called
                           // "car". ParseTruss has already logged the exact fault when it returns
                           // null, so ctx.error holds only a general reason.
                           std::shared_ptr<OvTruss> truss = ParseTruss(ctx.bytes, ctx.path);
                           if (!truss) ctx.error = "not a usable truss file";
                           return truss;
                         });
}
