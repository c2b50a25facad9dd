#pragma once

// The engine's value types. They are plain glm types, so game code may use glm functions on them
// directly. Conventions shared by every helper in engine/math:
// - Space is left-handed: +X right, +Y up, +Z forward. Angles at interfaces are in degrees.
// - Quaternions rotate vectors with glm's `q * v`; `q1 * q2` applies q2 first, then q1.
// - Matrices are glm's column-major `mat4`; `m * vec4(p, 1)` transforms a point.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// Names used by the data of parallel jobs. They are the same glm types as above, so job code and
/// component code exchange values without conversion.
namespace simd {
using float2 = glm::vec2;
using float3 = glm::vec3;
using float4 = glm::vec4;
using int2 = glm::ivec2;
using int3 = glm::ivec3;
using int4 = glm::ivec4;
using float3x3 = glm::mat3;
using float4x4 = glm::mat4;
using quaternion = glm::quat;
}  // namespace simd

}  // namespace engine
