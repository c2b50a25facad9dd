// check_report REPORT.json CONDITION...
//
// Checks conditions on a run report and prints one line per condition. A condition is
// `path OP value`: path is a dotted key path into the report (array elements by number,
// "car.wheels.0.grounded"), OP one of == != < <= > >=, value a number, true, false, null or a text
// (quotes optional), or another key of the report as `{path}`, optionally scaled: `5*{path}`.
// Numbers compare numerically; texts, booleans and null support == and != only.
// `path?` checks only that the key exists.
// Exit status: 0 when every condition holds, 1 when one fails, 2 for a bad call or an unreadable report.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace {

using json = nlohmann::json;

const json* Lookup(const json& root, std::string_view path) {
  const json* node = &root;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (node->is_object()) {
      const auto it = node->find(key);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      char* end = nullptr;
      const unsigned long index = std::strtoul(key.c_str(), &end, 10);
      if (key.empty() || *end != '\0' || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      return nullptr;
    }
  }
  return node;
}

struct Condition {
  std::string path;
  std::string op;  // empty: existence only
  std::string value;
};

std::optional<Condition> ParseCondition(std::string_view text) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
  };
  if (!text.empty() && text.back() == '?') return Condition{trim(text.substr(0, text.size() - 1)), "", ""};
  const std::size_t at = text.find_first_of("=!<>");
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::size_t opLength = at + 1 < text.size() && text[at + 1] == '=' ? 2 : 1;
  const std::string op(text.substr(at, opLength));
  if (op == "=" || op == "!") return std::nullopt;
  std::string value = trim(text.substr(at + opLength));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return Condition{trim(text.substr(0, at)), op, value};
}

std::optional<double> AsNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

bool Compare(double a, const std::string& op, double b) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

/// `{path}` or `factor*{path}`: the number at that key of the report times the factor. Nothing
/// when the value is not of that form; an error text in `why` when the key is missing or no number.
std::optional<double> ReferencedNumber(const json& report, const std::string& value, std::string& why) {
  if (value.size() < 3 || value.back() != '}') return std::nullopt;
  const std::size_t open = value.find('{');
  if (open == std::string::npos) return std::nullopt;
  double factor = 1.0;
  if (open > 0) {
    if (value[open - 1] != '*') return std::nullopt;
    const auto f = AsNumber(value.substr(0, open - 1));
    if (!f) return std::nullopt;
    factor = *f;
  }
  const std::string path = value.substr(open + 1, value.size() - open - 2);
  const json* other = Lookup(report, path);
  if (!other || !other->is_number()) {
    why = "the key " + path + " is " + (other ? "not a number" : "missing");
    return std::nullopt;
  }
  return factor * other->get<double>();
}

/// Whether the condition holds; nothing when it cannot be evaluated (the reason in `why`).
std::optional<bool> Evaluate(const json& report, const json& actual, const Condition& c, std::string& why) {
  const bool equality = c.op == "==" || c.op == "!=";
  if (actual.is_number()) {
    auto expected = AsNumber(c.value);
    if (!expected) {
      expected = ReferencedNumber(report, c.value, why);
      if (!why.empty()) return std::nullopt;
    }
    if (!expected) {
      why = "expected a number to compare with";
      return std::nullopt;
    }
    return Compare(actual.get<double>(), c.op, *expected);
  }
  if (!equality) {
    why = "only == and != apply to a value that is not a number";
    return std::nullopt;
  }
  bool same = false;
  if (actual.is_boolean()) {
    if (c.value != "true" && c.value != "false") {
      why = "expected true or false to compare with";
      return std::nullopt;
    }
    same = actual.get<bool>() == (c.value == "true");
  } else if (actual.is_null()) {
    same = c.value == "null";
  } else if (actual.is_string()) {
    same = actual.get<std::string>() == c.value;
  } else {
    why = "an object or array compares with nothing";
    return std::nullopt;
  }
  return c.op == "==" ? same : !same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: check_report REPORT.json \"path OP value\"...\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const json report = in ? json::parse(in, nullptr, false) : json(json::value_t::discarded);
  if (report.is_discarded()) {
    std::cerr << "check_report: " << argv[1] << " cannot be read as JSON\n";
    return 2;
  }
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const auto condition = ParseCondition(argv[i]);
    if (!condition || condition->path.empty()) {
      std::cerr << "check_report: cannot read the condition \"" << argv[i] << "\"\n";
      return 2;
    }
    const json* actual = Lookup(report, condition->path);
    std::string why;
    std::optional<bool> holds;
    if (!actual) {
      why = "no such key";
      holds = false;
    } else if (condition->op.empty()) {
      holds = true;
    } else {
      holds = Evaluate(report, *actual, *condition, why);
    }
    const std::string shown = actual ? actual->dump() : "missing";
    if (holds.value_or(false)) {
      std::cout << "ok    " << argv[i] << "  (" << shown << ")\n";
    } else {
      ++failures;
      std::cout << "FAIL  " << argv[i] << "  (actual " << shown << (why.empty() ? "" : "; " + why) << ")\n";
    }
  }
  return failures == 0 ? 0 : 1;
}
