#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/Color.h"
#include "game/authoring/GizmoPainter.h"

namespace authoring_test {

/// Records what a component draws in the debug-drawing pass, each shape with the colour current
/// when it was drawn.
class GizmoRecorder : public GizmoPainter {
 public:
  enum class Kind { Sphere, WireSphere, Line };
  struct Shape {
    Kind kind;
    engine::Color color;
    glm::vec3 a;
    glm::vec3 b;  ///< a line's end
    float radius = 0.0f;
  };

  void SetColor(const engine::Color& c) override { color_ = c; }
  void DrawSphere(const glm::vec3& c, float r) override { shapes.push_back({Kind::Sphere, color_, c, c, r}); }
  void DrawWireSphere(const glm::vec3& c, float r) override {
    shapes.push_back({Kind::WireSphere, color_, c, c, r});
  }
  void DrawLine(const glm::vec3& from, const glm::vec3& to) override {
    shapes.push_back({Kind::Line, color_, from, to, 0.0f});
  }

  std::vector<Shape> Of(Kind kind) const {
    std::vector<Shape> out;
    for (const Shape& s : shapes) {
      if (s.kind == kind) out.push_back(s);
    }
    return out;
  }

  std::vector<Shape> shapes;

 private:
  engine::Color color_{1, 1, 1, 1};
};

}  // namespace authoring_test
