/*
 * Looks up map entries and renders a value as one line of JSON-like text. Describe() starts an
 * empty string and AppendValue() appends to it, calling itself for list items and map entries, so
 * nested output needs no temporary strings. Map entries come out in key order.
 */
#include "portable/core/value.h"

#include <cstdio>

namespace kv {

// The result points into this value's own map, so it is good only while that entry exists.
const Value* Value::Find(std::string_view key) const {
  const Map* map = AsMap();
  if (map == nullptr) return nullptr;
  const auto found = map->find(key);
  return found == map->end() ? nullptr : &found->second;
}

namespace {

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const Value& value) {
  switch (value.type()) {
    case Value::Type::kNull: out += "null"; break;
    case Value::Type::kBool: out += *value.AsBool() ? "true" : "false"; break;
    case Value::Type::kInt: out += std::to_string(*value.AsInt()); break;
    case Value::Type::kDouble: {
      char text[32];
      // Seventeen significant digits tell any two finite doubles apart, so 0.1 prints as
      // 0.10000000000000001; 1.0 prints as 1, like the integer.
      std::snprintf(text, sizeof text, "%.17g", *value.AsDouble());
      out += text;
      break;
    }
    case Value::Type::kString: AppendQuoted(out, *value.AsString()); break;
    case Value::Type::kList: {
      out += '[';
      const char* separator = "";
      for (const Value& item : *value.AsList()) {
        out += separator;
        AppendValue(out, item);
        separator = ", ";
      }
      out += ']';
      break;
    }
    case Value::Type::kMap: {
      out += '{';
      const char* separator = "";
      for (const auto& [key, item] : *value.AsMap()) {
        out += separator;
        AppendQuoted(out, key);
        out += ": ";
        AppendValue(out, item);
        separator = ", ";
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string Describe(const Value& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

}  // namespace kv
