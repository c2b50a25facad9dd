/*
 * Converts C++ field values to and from JSON, with the codec chosen at compile time by the type of
 * the field. Read checks the JSON and fills an output parameter, logging a failure through the
 * ReadContext; Write does the reverse with a WriteContext. Simple values are handled here, while
 * enums, records, assets and scene references are handed to the context, which knows names and
 * paths. Compound codecs build on others: lists call the codec of their element, rotations and
 * rectangles that of a vector. The specialisations must not overlap, so the one for plain records
 * excludes by trait the families that have their own.
 */
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/render/Rect.h"

namespace engine {

/// Reads and writes one C++ type in the document encoding. Specialised per type family below:
/// bool, integers, floating point, text, enums (by registered name), glm vectors ([x, y, z]),
/// quaternions (Euler degrees [x, y, z]), layer masks (list of layer numbers), assets
/// (`std::shared_ptr<T>` by content path), scene references (`T*` / `Ref<T>` to a component or a
/// GameObject, as {"object": path, "component": type}), `std::vector` of any of these, and
/// registered plain records (JSON objects of their fields).
///
/// `Read` returns false after logging exactly one line through the context; `out` is then unchanged
/// or partly written, and the caller keeps the old value.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
// These traits let the enable_if conditions below tell the type families apart. Without them a
// std::vector would match both its own codec and the one for records, and the compiler would
// report an ambiguity.
template <class T>
struct IsVector : std::false_type {};
// Matches any allocator, while the list codec covers only the default one. A vector with a custom
// allocator therefore has no codec and fails to compile.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// Stays false for glm::quat, which is not a glm::vec and has a full specialisation of its own.
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

// Decides whether a pointer or Ref is written as a scene reference. T must be a complete type,
// since is_base_of inspects its bases. GameObject is compared by exact type.
template <class T>
constexpr bool IsSceneType = std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>;

/// Reads a scene reference to T (a component type or GameObject) into a raw pointer.
template <class T>
bool ReadReference(const nlohmann::json& j, T*& out, ReadContext& ctx) {
  // An explicit null is a valid value that clears the reference; it is not an error.
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  const auto objectIt = j.is_object() ? j.find("object") : j.end();
  // The order of the tests matters: objectIt is dereferenced only once j is known to be an object
  // that has the key.
  if (!j.is_object() || objectIt == j.end() || !objectIt->is_string()) {
    return ctx.Fail(R"(expected a reference {"object": "Path/To/Object", "component": "TypeName"} or null)");
  }
  const std::string& path = objectIt->template get_ref<const std::string&>();
  GameObject* object = ctx.ResolveObject(path);
  // Returns without calling Fail, because the contract is one log line per failed read and
  // ResolveObject is relied on to have written it.
  if (!object) return false;
  if constexpr (std::is_same_v<T, GameObject>) {
    out = object;
    return true;
  } else {
    // "component" is optional. When it is left out, an empty type name is passed on and the search
    // rests on the type test below.
    const auto componentIt = j.find("component");
    if (componentIt != j.end() && !componentIt->is_string())
      return ctx.Fail("\"component\" must be a type name");
    const std::string typeName =
        componentIt != j.end() ? componentIt->template get<std::string>() : std::string();
    // The lambda narrows the search to components that can be held in a T*, so a named component
    // of an unrelated type is not accepted. Types derived from T pass.
    Component* c = ctx.FindComponent(
        *object, typeName,
        [](Component& candidate) {
          // Every candidate is a Component, so there is nothing to test in this case.
          if constexpr (std::is_same_v<T, Component>) {
            (void)candidate;
            return true;
          } else {
            return dynamic_cast<T*>(&candidate) != nullptr;
          }
        },
        path);
    if (!c) return false;
    // Cannot give null, as c has already passed the same cast in the lambda.
    out = dynamic_cast<T*>(c);
    return true;
  }
}

// The kind of reference follows from the static type T at compile time. A null target is passed on
// to the context like any other.
template <class T>
nlohmann::json WriteReference(const T* target, const WriteContext& ctx) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return ctx.ObjectReference(target);
  } else {
    return ctx.ComponentReference(target);
  }
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
    // Strict on purpose of the type: 0, 1 and "true" are all refused.
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json Write(bool v, const WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
    // One wide type holds signed and unsigned input alike, so a single range test serves every V.
    long double value = 0;
    if (j.is_number_integer()) {
      // Unsigned values are fetched as such, because anything above the int64 maximum would turn
      // negative if read as signed.
      value = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                     : static_cast<long double>(j.get<std::int64_t>());
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      // Accepts floats without a fraction: 3.0 reads as 3 and 3.5 is refused. NaN fails the
      // comparison; an infinity passes it and is stopped by the range test.
      value = static_cast<long double>(j.get<double>());
    } else {
      return ctx.Fail("expected an integer");
    }
    // Must come before the cast, which would otherwise change the value. For an 8-bit unsigned
    // field, 255 passes while 256 and -1 are refused.
    if (value < static_cast<long double>(std::numeric_limits<V>::min()) ||
        value > static_cast<long double>(std::numeric_limits<V>::max())) {
      return ctx.Fail("integer out of range");
    }
    out = static_cast<V>(value);
    return true;
  }
  static nlohmann::json Write(V v, const WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    const double d = j.get<double>();
    // Tests the value after narrowing: 1e39 is finite as a double but becomes infinite as a float,
    // so it is refused for a float field.
    if (!std::isfinite(static_cast<V>(d))) return ctx.Fail("number out of range");
    out = static_cast<V>(d);
    return true;
  }
  static nlohmann::json Write(V v, const WriteContext&) {
    if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
    return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
    // Numbers and booleans are not turned into text.
    if (!j.is_string()) return ctx.Fail("expected a text");
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v, const WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
    std::int64_t value = 0;
    // The context finds the name table by the C++ type and logs its own failure. The 64-bit
    // integer in between lets one function serve every enum.
    if (!ctx.ReadEnum(std::type_index(typeid(V)), j, value)) return false;
    out = static_cast<V>(value);
    return true;
  }
  static nlohmann::json Write(V v, const WriteContext& ctx) {
    return ctx.WriteEnum(std::type_index(typeid(V)), static_cast<std::int64_t>(v));
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<detail::IsGlmVec<V>::value>> {
  static constexpr int N = V::length();
  static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
    // The length must match exactly; a vec3 takes neither two nor four numbers.
    if (!j.is_array() || static_cast<int>(j.size()) != N)
      return ctx.Fail(fmt::format("expected an array of {} numbers", N));
    // Filled as a local, so out keeps its old value when a later element is bad.
    V v{};
    for (int i = 0; i < N; ++i) {
      const auto& e = j[static_cast<std::size_t>(i)];
      if (!e.is_number()) return ctx.Fail(fmt::format("expected an array of {} numbers", N));
      const double d = e.get<double>();
      if (!std::isfinite(static_cast<typename V::value_type>(d))) return ctx.Fail("number out of range");
      v[i] = static_cast<typename V::value_type>(d);
    }
    out = v;
    return true;
  }
  static nlohmann::json Write(const V& v, const WriteContext&) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

/// Rotations as Euler angles in degrees [x, y, z] (z first, then x, then y).
template <>
struct FieldCodec<glm::quat> {
  static bool Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx) {
    // Reads through the vec3 codec, so a malformed rotation gives the same message as a malformed
    // vector.
    glm::vec3 euler{0.0f};
    if (!FieldCodec<glm::vec3>::Read(j, euler, ctx)) return false;
    out = Quat::Euler(euler);
    return true;
  }
  static nlohmann::json Write(const glm::quat& q, const WriteContext& ctx) {
    // Several angle triples describe the same rotation, so the written angles can differ from
    // those once read.
    return FieldCodec<glm::vec3>::Write(Quat::EulerAngles(q), ctx);
  }
};

/// Layer masks as the list of their layer numbers.
template <>
struct FieldCodec<LayerMask> {
  static bool Read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of layer numbers 0..31");
    LayerMask m{0u};
    for (const auto& e : j) {
      // The type is tested before the value is fetched. The limit of 31 also keeps the shift below
      // within the 32 bits of the mask.
      if (!e.is_number_integer() || e.get<std::int64_t>() < 0 || e.get<std::int64_t>() > 31) {
        return ctx.Fail("expected a list of layer numbers 0..31");
      }
      // Sets one bit per layer: [0, 5] gives 1 | 32 = 33. Duplicates change nothing, and an empty
      // list gives an empty mask.
      m.value |= 1u << e.get<int>();
    }
    out = m;
    return true;
  }
  static nlohmann::json Write(LayerMask m, const WriteContext&) {
    nlohmann::json a = nlohmann::json::array();
    // Goes through the bits in ascending order, so a list read as [5, 0, 5] is written back as [0,
    // 5].
    for (int l = 0; l < 32; ++l) {
      if (m.Contains(l)) a.push_back(l);
    }
    return a;
  }
};

/// Colours as [r, g, b, a] ([r, g, b] reads with alpha 1).
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.Fail("expected a colour [r, g, b, a]");
    // The last entry is the default alpha, which stays 1 when the document gives only three
    // numbers. Values above 1 are not clamped.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Fail("expected a colour [r, g, b, a]");
      c[i] = j[i].get<float>();
      if (!std::isfinite(c[i])) return ctx.Fail("number out of range");
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
  }
  static nlohmann::json Write(const Color& c, const WriteContext&) {
    // Always writes four numbers, so a colour read from three comes back with its alpha spelled
    // out.
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
  }
};

/// Rectangles as [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static bool Read(const nlohmann::json& j, Rect& out, ReadContext& ctx) {
    glm::vec4 v{0.0f};
    if (!FieldCodec<glm::vec4>::Read(j, v, ctx)) return false;
    // The vector's z and w carry the width and height.
    out = Rect(v.x, v.y, v.z, v.w);
    return true;
  }
  static nlohmann::json Write(const Rect& r, const WriteContext&) {
    return nlohmann::json::array({r.x, r.y, r.width, r.height});
  }
};

/// Curves as {"keys": [[time, value, inTangent, outTangent], ...]}; a tangent may be "Infinity" or
/// "-Infinity" (a stepped key), and [time, value] alone has flat tangents.
template <>
struct FieldCodec<AnimationCurve> {
  // Logs nothing itself, so that the caller can report a bad key once. out may have been written
  // even when the result is false.
  static bool ReadNumber(const nlohmann::json& j, float& out, bool allowInfinite) {
    if (j.is_number()) {
      out = j.get<float>();
      return std::isfinite(out);
    }
    if (allowInfinite && j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s == "Infinity" || s == "-Infinity") {
        out = s[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
      }
    }
    return false;
  }
  static bool Read(const nlohmann::json& j, AnimationCurve& out, ReadContext& ctx) {
    constexpr const char* kShape =
        R"(expected a curve {"keys": [[time, value, inTangent, outTangent], ...]})";
    const auto keysIt = j.is_object() ? j.find("keys") : j.end();
    // As with references, the iterator is used only after j is known to be an object with the key.
    if (!j.is_object() || keysIt == j.end() || !keysIt->is_array()) return ctx.Fail(kShape);
    std::vector<Keyframe> keys;
    keys.reserve(keysIt->size());
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
      const nlohmann::json& k = (*keysIt)[i];
      Keyframe key;
      // The size is checked before any element is accessed. With two entries the tangents keep the
      // defaults of Keyframe; infinite values are allowed for tangents but not for time or value.
      if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !ReadNumber(k[0], key.time, false) ||
          !ReadNumber(k[1], key.value, false) ||
          (k.size() == 4 &&
           (!ReadNumber(k[2], key.inTangent, true) || !ReadNumber(k[3], key.outTangent, true)))) {
        // Both scopes must be named variables: they add "keys" and the index to the logged
        // location and have to live until Fail has run. They are opened only here because nothing
        // earlier in the loop logs.
        auto scope = ctx.Key("keys");
        auto index = ctx.Index(i);
        return ctx.Fail("expected a key [time, value, inTangent, outTangent]");
      }
      keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
    return true;
  }
  static nlohmann::json WriteTangent(float t) {
    // JSON numbers cannot be infinite, so a stepped tangent is written as the text that ReadNumber
    // accepts.
    if (std::isfinite(t)) return t;
    return t > 0 ? "Infinity" : "-Infinity";
  }
  static nlohmann::json Write(const AnimationCurve& curve, const WriteContext&) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.keys()) {
      // Always the four-entry form, so a key read as [time, value] is written with its tangents.
      keys.push_back(
          nlohmann::json::array({k.time, k.value, WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
    }
    return nlohmann::json{{"keys", std::move(keys)}};
  }
};

/// Assets by content path (null or "" for none).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  // T has to be complete here and for the cast in Read, so code that uses an asset field must
  // include the header of the asset's class.
  static_assert(std::is_base_of_v<Object, T>, "asset fields hold engine objects");
  static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
      out.reset();
      return true;
    }
    if (!j.is_string()) return ctx.Fail("expected an asset path");
    const std::type_index type(typeid(T));
    std::shared_ptr<Object> asset = ctx.LoadAsset(j.get_ref<const std::string&>(), type);
    if (!asset) return false;
    // LoadAsset returns the Object base, so the requested type is confirmed before out is touched.
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
      return ctx.Fail(
          fmt::format("\"{}\" is not of type {}", j.get_ref<const std::string&>(), ctx.TypeLabel(type)));
    out = std::move(typed);
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<T>& v, const WriteContext& ctx) {
    return ctx.AssetPath(v.get());
  }
};

/// Scene references held by raw pointer.
template <class T>
struct FieldCodec<T*, std::enable_if_t<detail::IsSceneType<T>>> {
  // Only scene types get a pointer codec; a raw pointer to anything else, assets included, does
  // not compile as a field.
  static bool Read(const nlohmann::json& j, T*& out, ReadContext& ctx) {
    return detail::ReadReference<T>(j, out, ctx);
  }
  static nlohmann::json Write(const T* v, const WriteContext& ctx) {
    return detail::WriteReference<T>(v, ctx);
  }
};

/// Weak handles: scene references for components and objects, assets by path otherwise (the asset
/// cache keeps the asset alive).
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
    if constexpr (detail::IsSceneType<T>) {
      T* target = nullptr;
      if (!detail::ReadReference<T>(j, target, ctx)) return false;
      out = Ref<T>(target);
    } else {
      std::shared_ptr<T> asset;
      if (!FieldCodec<std::shared_ptr<T>>::Read(j, asset, ctx)) return false;
      // The shared_ptr is a local and ends with this block, so the handle itself does not own the
      // asset.
      out = Ref<T>(asset.get());
    }
    return true;
  }
  static nlohmann::json Write(const Ref<T>& v, const WriteContext& ctx) {
    if constexpr (detail::IsSceneType<T>) {
      return detail::WriteReference<T>(v.get(), ctx);
    } else {
      return ctx.AssetPath(v.get());
    }
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool Read(const nlohmann::json& j, std::vector<V>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    std::vector<V> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Adds the index to the location of any message from the element's codec and removes it at
      // the end of each pass.
      auto scope = ctx.Index(i);
      V v{};
      // The first bad element fails the whole list, and out is left as it was, since values is
      // moved into it only at the end.
      if (!FieldCodec<V>::Read(j[i], v, ctx)) return false;
      values.push_back(std::move(v));
    }
    out = std::move(values);
    return true;
  }
  static nlohmann::json Write(const std::vector<V>& values, const WriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const V& v : values) a.push_back(FieldCodec<V>::Write(v, ctx));
    return a;
  }
};

/// Plain records registered with `ComponentRegistry::Record<T>(name)`: JSON objects of their fields.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_class_v<V> && !detail::IsGlmVec<V>::value &&
                                      !detail::IsVector<V>::value && !detail::IsSharedPtr<V>::value &&
                                      !detail::IsRef<V>::value && !std::is_base_of_v<Object, V>>> {
  // Covers every class without a codec of its own, so an unregistered struct still compiles and
  // depends on the context at run time. The record is passed by address with its type index, which
  // must be that of V for the fields to be found correctly.
  static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
    return ctx.ReadRecord(std::type_index(typeid(V)), j, &out);
  }
  static nlohmann::json Write(const V& v, const WriteContext& ctx) {
    return ctx.WriteRecord(std::type_index(typeid(V)), &v);
  }
};

}  // namespace engine
