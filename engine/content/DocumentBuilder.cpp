/*
 * Turns a parsed document into game objects in two passes. BuildEntry walks the entries depth
 * first, creates objects and components, and queues each component in pending_. SetComponentFields
 * then fills the queued components, when roots_ is complete and Resolve can find objects placed
 * later in the document. Entries with a "template" key are instantiated with the same BuildState,
 * so limits and fault counts span nested documents. Problems go to ctx_, whose Key and Index
 * scopes track the place in the document.
 */
#include "engine/content/DocumentBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/AssetCache.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/CreationBatch.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Keys that raise no "unknown key" warning. A new object key needs an entry here as well as the
// code that reads it.
constexpr const char* kObjectKeys[] = {"name",   "position",   "rotation", "scale",    "layer", "tag",
                                       "active", "components", "children", "template", "static"};

bool IsObjectKey(std::string_view key) {
  for (const char* k : kObjectKeys) {
    if (key == k) return true;
  }
  return false;
}
}  // namespace

// Without a given state, state_ refers to the builder's own ownState_. The resolver captures
// `this`, so the builder must stay at its address while ctx_ is in use.
DocumentBuilder::DocumentBuilder(const ComponentRegistry& registry, std::shared_ptr<AssetCache> assets,
                                 std::string file, BuildState* state)
    : registry_(registry),
      assets_(std::move(assets)),
      ctx_(registry, std::move(file)),
      state_(state ? *state : ownState_) {
  ctx_.SetAssets(assets_.get());
  ctx_.SetResolver([this](std::string_view path) { return Resolve(path); });
}

std::vector<GameObject*> DocumentBuilder::Build(const nlohmann::json& objects, Transform* parent) {
  // Declared first so that it closes last: fields are set before any Awake runs, also when the
  // function is left early.
  CreationBatch batch(Runtime::Current().world());
  roots_.clear();
  pending_.clear();
  // ctx_ keeps counting across calls, so only the difference is added to the shared total. Two
  // Build calls with 2 and 3 faults add 5, not 2 + 5.
  const std::size_t failuresBefore = ctx_.failures();
  if (!objects.is_array()) {
    ctx_.Fail("expected an \"objects\" list");
  } else {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      auto key = ctx_.Key("objects");
      auto index = ctx_.Index(i);
      BuildEntry(objects[i], parent, 0, roots_);
    }
    SetComponentFields();
  }
  state_.faults += ctx_.failures() - failuresBefore;
  return roots_;
}

void DocumentBuilder::BuildEntry(const nlohmann::json& entry, Transform* parent, int depth,
                                 std::vector<GameObject*>& made) {
  if (!entry.is_object()) {
    ctx_.Fail("expected an object");
    return;
  }
  // Roots have depth 0, so an entry at depth 128 is still built and one at 129 is refused with
  // everything below it.
  if (depth > kMaxChildDepth) {
    ctx_.Fail(fmt::format("objects are nested deeper than {} levels", kMaxChildDepth));
    return;
  }
  // Tested before the object budget: the entry itself makes no object of its own and is not
  // counted.
  if (entry.contains("template")) {
    BuildTemplateEntry(entry, parent, made);
    return;
  }
  // With 100,000 objects made, the next entry is refused along with its components and children.
  // The flag lives in the shared state, so the limit is logged once for the whole build rather
  // than once per entry.
  if (state_.objects >= kMaxObjects) {
    if (!state_.overBudgetReported)
      ctx_.Fail(fmt::format("the document makes more than {} objects; the rest is left out", kMaxObjects));
    state_.overBudgetReported = true;
    return;
  }
  ++state_.objects;
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    auto scope = ctx_.Key("name");
    FieldCodec<std::string>::Read(*it, name, ctx_);
  }
  GameObject& go = Runtime::Current().world().CreateObject(std::move(name), parent);
  made.push_back(&go);
  ApplyObjectFields(entry, go, false);
  if (auto it = entry.find("components"); it != entry.end()) {
    auto scope = ctx_.Key("components");
    AddComponents(*it, go);
  }
  if (auto it = entry.find("children"); it != entry.end()) {
    auto scope = ctx_.Key("children");
    if (!it->is_array()) {
      ctx_.Fail("expected a list of objects");
      return;
    }
    // Collected only because BuildEntry needs a list. Children hang under their parent's transform
    // and are not reported as roots.
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto index = ctx_.Index(i);
      BuildEntry((*it)[i], &go.transform(), depth + 1, children);
    }
  }
}

void DocumentBuilder::BuildTemplateEntry(const nlohmann::json& entry, Transform* parent,
                                         std::vector<GameObject*>& made) {
  std::shared_ptr<Template> tmpl;
  {
    auto scope = ctx_.Key("template");
    // Together with the self-placement test below, this ends template recursion before anything is
    // instantiated. If A places B and B places A, the list holds A and B when the inner entry
    // names A, and that entry is refused.
    if (state_.templates.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
      ctx_.Fail(fmt::format("templates are nested deeper than {} levels", kMaxTemplateDepth));
      return;
    }
    if (!FieldCodec<std::shared_ptr<Template>>::Read(entry.at("template"), tmpl, ctx_)) return;
    if (!tmpl) {
      ctx_.Fail("expected a template path");
      return;
    }
    if (std::find(state_.templates.begin(), state_.templates.end(), tmpl.get()) != state_.templates.end()) {
      ctx_.Fail(fmt::format("template \"{}\" places itself", tmpl->path()));
      return;
    }
  }
  const std::vector<GameObject*> roots = detail::InstantiateRoots(*tmpl, parent, &state_);
  if (roots.empty()) return;
  made.insert(made.end(), roots.begin(), roots.end());
  // A template may have several roots. The entry's name, pose and other fields go to the first one
  // only, while all of them are returned to the caller.
  GameObject& first = *roots.front();
  if (auto it = entry.find("name"); it != entry.end()) {
    auto scope = ctx_.Key("name");
    std::string name = first.name();
    if (FieldCodec<std::string>::Read(*it, name, ctx_)) first.SetName(std::move(name));
  }
  ApplyObjectFields(entry, first, true);
}

// Applies the keys the entry holds, so a missing key leaves the object as it is. For a template
// instance that means the template's own value stays. Each value starts from the current one and
// is set only when its read succeeds.
void DocumentBuilder::ApplyObjectFields(const nlohmann::json& entry, GameObject& go, bool isTemplate) {
  Transform& t = go.transform();
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    auto scope = ctx_.Key(key);
    const nlohmann::json& v = it.value();
    if (key == "position") {
      glm::vec3 p = t.localPosition();
      if (FieldCodec<glm::vec3>::Read(v, p, ctx_)) t.SetLocalPosition(p);
    } else if (key == "rotation") {
      glm::quat q = t.localRotation();
      if (FieldCodec<glm::quat>::Read(v, q, ctx_)) t.SetLocalRotation(q);
    } else if (key == "scale") {
      glm::vec3 s = t.localScale();
      if (FieldCodec<glm::vec3>::Read(v, s, ctx_)) t.SetLocalScale(s);
    } else if (key == "layer") {
      int layer = go.layer();
      if (FieldCodec<int>::Read(v, layer, ctx_)) {
        if (layer < 0 || layer > 31) {
          ctx_.Fail("expected a layer number 0..31");
        } else {
          go.SetLayer(layer);
        }
      }
    } else if (key == "static") {
      bool isStatic = go.isStatic();
      if (FieldCodec<bool>::Read(v, isStatic, ctx_)) go.SetStatic(isStatic);
    } else if (key == "tag") {
      std::string tag = go.tag();
      if (FieldCodec<std::string>::Read(v, tag, ctx_)) go.SetTag(std::move(tag));
    } else if (key == "active") {
      bool active = go.activeSelf();
      // Inside the creation batch nothing has woken yet, so deactivating here runs no callback.
      if (FieldCodec<bool>::Read(v, active, ctx_) && !active) go.SetActive(false);
    } else if (isTemplate && (key == "components" || key == "children")) {
      // For a plain object, BuildEntry handles these two keys itself, and they pass without a
      // warning.
      ctx_.Warn("ignored on a template instance");
    } else if (!IsObjectKey(key)) {
      ctx_.Warn(fmt::format("unknown key \"{}\"", key));
    }
  }
}

void DocumentBuilder::AddComponents(const nlohmann::json& list, GameObject& go) {
  if (!list.is_array()) {
    ctx_.Fail("expected a list of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto index = ctx_.Index(i);
    const nlohmann::json& c = list[i];
    if (!c.is_object()) {
      ctx_.Fail("expected a component object {\"type\": ...}");
      continue;
    }
    const auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) {
      ctx_.Fail("a component needs a \"type\" name");
      continue;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = registry_.Find(typeName);
    if (!type || type->kind != TypeKind::Component) {
      ctx_.Fail(fmt::format("unknown component type \"{}\"", typeName));
      continue;
    }
    // A type can be registered as a component and still have no way to be added from a document.
    if (!type->addTo) {
      ctx_.Fail(fmt::format("{} cannot be added by a document", typeName));
      continue;
    }
    Component& component = type->addTo(go);
    // Keeps a pointer to the JSON entry, not a copy, so the document must stay unchanged until
    // SetComponentFields has run. The path is stored because the scopes that make it up are closed
    // by then.
    pending_.push_back(PendingComponent{&component, type, &c, ctx_.path()});
  }
}

void DocumentBuilder::SetComponentFields() {
  for (const PendingComponent& p : pending_) {
    if (p.component->IsDestroyed()) continue;
    // Puts the stored place back, so that messages from this later pass still name the component's
    // entry.
    auto scope = ctx_.Key(p.path);
    // The registered fields work on an untyped pointer, so the type's own cast has to supply the
    // address.
    void* object = p.type->cast(*p.component);
    // "type" was used up in the first pass and "enabled" is read below; neither is a registered
    // field.
    registry_.ReadFields(*p.type, object, *p.fields, ctx_, {"type", "enabled"});
    if (auto it = p.fields->find("enabled"); it != p.fields->end()) {
      auto key = ctx_.Key("enabled");
      bool enabled = true;
      if (FieldCodec<bool>::Read(*it, enabled, ctx_)) p.component->SetEnabled(enabled);
    }
  }
  pending_.clear();
}

// Finds an object by its path from a root of this document. For "Car/Body/Wheel" it looks for a
// root named "Car" and asks its transform for "Body/Wheel". When several roots share the name, the
// search goes on past those without such a child, and the first match wins. An empty path or no
// match gives null.
GameObject* DocumentBuilder::Resolve(std::string_view path) const {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->IsDestroyed() || root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace engine
