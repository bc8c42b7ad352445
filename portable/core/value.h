#pragma once
// The structured value that channel messages carry: null, bool, 64-bit integer, double,
// UTF-8 string, list, and map with string keys (kept sorted by key, so a map has one
// entry per key and encodes the same way every time).
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

class Value {
 public:
  using List = std::vector<Value>;
  // std::less<> lets Find() look keys up by string_view without a copy.
  using Map = std::map<std::string, Value, std::less<>>;

  enum class Type { kNull, kBool, kInt, kDouble, kString, kList, kMap };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  // Any integer type but bool; unsigned values above INT64_MAX wrap, as a cast would.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Value(I i) : data_(static_cast<std::int64_t>(i)) {}
  Value(double d) : data_(d) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(List list) : data_(std::move(list)) {}
  Value(Map map) : data_(std::move(map)) {}

  static Value MakeList(std::initializer_list<Value> items) { return Value(List(items)); }
  static Value MakeMap(std::initializer_list<std::pair<const std::string, Value>> entries) {
    return Value(Map(entries));
  }

  Type type() const { return static_cast<Type>(data_.index()); }
  bool IsNull() const { return type() == Type::kNull; }

  // Each returns the contents when the value has that type, and null otherwise.
  const bool* AsBool() const { return std::get_if<bool>(&data_); }
  const std::int64_t* AsInt() const { return std::get_if<std::int64_t>(&data_); }
  const double* AsDouble() const { return std::get_if<double>(&data_); }
  const std::string* AsString() const { return std::get_if<std::string>(&data_); }
  const List* AsList() const { return std::get_if<List>(&data_); }
  const Map* AsMap() const { return std::get_if<Map>(&data_); }
  List* AsList() { return std::get_if<List>(&data_); }
  Map* AsMap() { return std::get_if<Map>(&data_); }

  // A map's entry, or null when this is not a map or has no such key.
  const Value* Find(std::string_view key) const;

  friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

 private:
  // The order of the alternatives is the order of Type.
  std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> data_;
};

// A short readable rendering for messages and test output, e.g. {"a": [1, true]}.
std::string Describe(const Value& value);
std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace kv
