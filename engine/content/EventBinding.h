#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/content/ReadContext.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
template <class P>
constexpr std::size_t ArgIndex() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) return 1;
  if constexpr (std::is_same_v<D, int>) return 2;
  if constexpr (std::is_same_v<D, float>) return 3;
  if constexpr (std::is_same_v<D, std::string>) return 4;
  return 0;
}

/// One binding {"target": {"object": path, "component": type}, "method": name, "argument": value}:
/// the component and method it names, and the fixed argument (when the method takes one that the
/// event does not give). False after one log line.
bool ResolveBinding(const nlohmann::json& j, std::size_t eventArg, ReadContext& ctx, Component*& target,
                    const TypeInfo*& type, const MethodInfo*& method, MethodArg& fixed);

template <class... A>
MethodArg EventArg(A... args) {
  if constexpr (sizeof...(A) == 1) {
    if constexpr (ArgIndex<A...>() != 0) {
      return MethodArg(std::in_place_index<ArgIndex<A...>()>, args...);
    } else {
      ((void)args, ...);
      return MethodArg();
    }
  } else {
    return MethodArg();
  }
}
}  // namespace detail

/// Adds the persistent listeners written in a document to a UI event (a UiEvent<A...> or anything
/// with AddListener(std::function<void(A...)>)): a list of {"target": {"object": "Path",
/// "component": "Type"}, "method": "Name"} entries, optionally with "argument": a fixed value for
/// a method with one parameter. A method without parameters can follow any event; a method with
/// one parameter takes the event's value when the types agree, else the fixed argument. Bindings
/// call nothing once their target is destroyed.
template <class... A, class Ev>
bool ReadEventBindings(const nlohmann::json& j, Ev& event, ReadContext& ctx) {
  static_assert(sizeof...(A) <= 1, "events carry at most one value");
  constexpr std::size_t eventArg = [] {
    if constexpr (sizeof...(A) == 1) {
      return detail::ArgIndex<A...>();
    } else {
      return std::size_t{0};
    }
  }();
  if (j.is_null()) return true;
  if (!j.is_array()) return ctx.Fail(R"(expected a list of {"target": {...}, "method": name} bindings)");
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto index = ctx.Index(i);
    Component* target = nullptr;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    MethodArg fixed;
    if (!detail::ResolveBinding(j[i], eventArg, ctx, target, type, method, fixed)) {
      ok = false;
      continue;
    }
    const bool passEventValue = method->parameter != 0 && method->parameter == eventArg && fixed.index() == 0;
    event.AddListener(
        [ref = Ref<Component>(target), method, fixed, passEventValue, cast = type->cast](A... args) {
          Component* c = ref.get();
          if (!c) return;
          method->call(cast(*c), passEventValue ? detail::EventArg<A...>(args...) : fixed);
        });
  }
  return ok;
}

}  // namespace engine
