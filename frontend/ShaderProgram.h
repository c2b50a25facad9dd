#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace frontend {

/// A linked GLSL program (vertex + fragment) with uniform setters. Compile and link errors are
/// logged with the shader's name; a failed program is invalid and draws nothing.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  unsigned id() const { return program_; }
  void Use() const;

  /// -1 for a uniform the program does not have (setters then do nothing).
  int Location(const char* name) const;
  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, const glm::vec2& v) const;
  void Set(int location, const glm::vec3& v) const;
  void Set(int location, const glm::vec4& v) const;
  void Set(int location, const glm::mat4& m) const;
  void Set(int location, const glm::mat3& m) const;

 private:
  unsigned program_ = 0;
};

}  // namespace frontend
