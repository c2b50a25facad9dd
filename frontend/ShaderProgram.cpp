/*
 * Builds a GLSL program from two sources and owns its GL handle. The constructor stores the handle
 * only after both stages compile and the link succeeds, so 0 means invalid throughout. Moving
 * hands the handle over, leaving one owner to delete it. Callers look up locations once, then call
 * Use before Set, because the setters write to whichever program is in use. Construction and
 * destruction of a valid program need its GL context current.
 */
#include "frontend/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace frontend {
namespace {

// Returns a shader the caller must delete, or 0 after logging the compiler's message.
GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a zero byte.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // GL may report a length of 0, so at least one byte is kept; c_str() below then stops at the
    // terminator.
    std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    engine::Log::Error("Shader \"{}\" ({}) does not compile: {}", name,
                       stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Checked only after both stages were compiled, so errors in both are logged in one run; the
  // stage that succeeded is freed.
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Only flags the shaders for deletion: they live on while attached and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    engine::Log::Error("Shader \"{}\" does not link: {}", name, log.c_str());
    glDeleteProgram(program);
    return;
  }
  program_ = program;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Without this check a self-move would delete the program and keep its dead handle.
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
  }
  return *this;
}

void ShaderProgram::Use() const {
  // An invalid program binds 0, which means no program at all.
  glUseProgram(program_);
}

int ShaderProgram::Location(const char* name) const {
  // A failed program gives -1 for every name, so callers need no check of their own before Set.
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

void ShaderProgram::Set(int location, int value) const {
  if (location >= 0) glUniform1i(location, value);
}
void ShaderProgram::Set(int location, float value) const {
  if (location >= 0) glUniform1f(location, value);
}
void ShaderProgram::Set(int location, const glm::vec2& v) const {
  if (location >= 0) glUniform2fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const glm::vec3& v) const {
  if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const glm::vec4& v) const {
  if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(v));
}
// glm stores matrices column by column as GL expects, hence no transpose.
void ShaderProgram::Set(int location, const glm::mat4& m) const {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(int location, const glm::mat3& m) const {
  if (location >= 0) glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace frontend
