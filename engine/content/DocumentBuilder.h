#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ReadContext.h"

namespace engine {

class AssetCache;
class Component;
class ComponentRegistry;
class GameObject;
class Template;
class Transform;
struct TypeInfo;

/// Builds the objects of one scene or template document in the current runtime's world:
///   {"name", "position", "rotation", "scale", "layer", "tag", "active", "components": [{"type", ...}],
///    "children": [...]}  or  {"template": "Cars/Sedan/Base", "name", "position", ...}.
/// Everything is created inside one creation batch: first every object and component (template
/// instances included), then every field is set, so references to objects later in the document
/// resolve; Awake and OnEnable run when the batch closes. A bad entry, component or field gives one
/// log line naming the file and the place and is skipped; the rest of the document still loads.
/// What the builders of one document and of the templates it places share: the templates being
/// instantiated (a template that places itself is refused) and the count of objects made, so that
/// content from outside cannot make a document grow without bound.
struct BuildState {
  std::vector<const Template*> templates;
  std::size_t objects = 0;
  bool overBudgetReported = false;
  /// Faults logged while building (by this document and every template it placed).
  std::size_t faults = 0;
};

class DocumentBuilder {
 public:
  static constexpr int kMaxTemplateDepth = 16;
  static constexpr int kMaxChildDepth = 128;
  static constexpr std::size_t kMaxObjects = 100'000;

  /// `state` is shared with the builder of the document that places this one (null: a new build).
  DocumentBuilder(const ComponentRegistry& registry, std::shared_ptr<AssetCache> assets, std::string file,
                  BuildState* state = nullptr);

  /// Creates the document's objects (`objects` is its "objects" list) under `parent` (null: as
  /// root objects with their poses in world space). Returns the root objects made, in order.
  std::vector<GameObject*> Build(const nlohmann::json& objects, Transform* parent);
  /// Faults logged by Build, here and in the templates it placed: 0 when the document loaded whole.
  std::size_t faults() const { return state_.faults; }

 private:
  struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    const nlohmann::json* fields;
    std::string path;
  };

  void BuildEntry(const nlohmann::json& entry, Transform* parent, int depth, std::vector<GameObject*>& made);
  void BuildTemplateEntry(const nlohmann::json& entry, Transform* parent, std::vector<GameObject*>& made);
  void ApplyObjectFields(const nlohmann::json& entry, GameObject& go, bool isTemplate);
  void AddComponents(const nlohmann::json& list, GameObject& go);
  void SetComponentFields();
  GameObject* Resolve(std::string_view path) const;

  const ComponentRegistry& registry_;
  std::shared_ptr<AssetCache> assets_;
  ReadContext ctx_;
  BuildState ownState_;
  BuildState& state_;
  std::vector<GameObject*> roots_;
  std::vector<PendingComponent> pending_;
};

}  // namespace engine
