#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Color.h"

/// What the authoring components draw in the debug-drawing pass: a current colour and solid
/// spheres, wire spheres and lines in world space. The components draw through this interface so
/// the same drawing code serves the engine's debug drawing and the tests' recorders.
class GizmoPainter {
 public:
  virtual ~GizmoPainter() = default;

  virtual void SetColor(const engine::Color& color) = 0;
  virtual void DrawSphere(const glm::vec3& center, float radius) = 0;
  virtual void DrawWireSphere(const glm::vec3& center, float radius) = 0;
  virtual void DrawLine(const glm::vec3& from, const glm::vec3& to) = 0;
};
