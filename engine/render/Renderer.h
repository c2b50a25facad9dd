#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;

/// Base of the components that draw something: an enable flag (the component's), a list of
/// material slots and shadow flags. The shared materials are the ones handed in, possibly used
/// by other renderers too; `materials()` swaps each slot for a private copy on first use, so
/// changes through it affect this renderer only.
class Renderer : public Component {
 public:
  ~Renderer() override = default;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// Slot 0, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Replaces slot 0 (adds it to an empty list).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  /// The slots with every shared material replaced by this renderer's own copy (made once).
  const std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> material();
  /// Sets the slots and counts them as this renderer's own (no copies are made later).
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  /// World-space box of what is drawn.
  virtual Bounds bounds() const = 0;

  /// Moves whenever the material list changes.
  std::uint64_t materialsVersion() const { return materialsVersion_; }

 protected:
  Renderer();

 private:
  bool IsOwn(const Material* m) const;
  void PruneOwn();

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<const Material*> own_;  // copies this renderer made or was given as its own
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  std::uint64_t materialsVersion_ = 1;
};

}  // namespace engine
