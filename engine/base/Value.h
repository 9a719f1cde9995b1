#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Unordered: nothing may rely on the iteration order of a dictionary. Writers sort the keys.
using ValueMap = std::unordered_map<std::string, Value>;

// A dynamically typed value, as read from property lists and the key-value store.
// Conversions never fail: a value that has no sensible reading gives 0, false, "" or an
// empty container. Integers are 64-bit, as property lists written by other tools hold them.
class Value {
public:
    enum class Type { Null, Bool, Integer, Float, Double, String, Vector, Map, Data, Date };
    using Bytes = std::vector<std::uint8_t>;

    Value();
    Value(bool v);
    Value(int v);
    Value(long v);
    Value(long long v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    // Any other pointer would silently become a bool.
    template <class T> Value(T*) = delete;
    // Binary data and points in time: <data> and <date> of a property list.
    static Value fromData(Bytes bytes);
    static Value fromDate(std::chrono::sys_seconds when);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return static_cast<Type>(storage_.index()); }
    bool isNull() const { return getType() == Type::Null; }
    static const char* typeName(Type type);

    // Numbers: non-zero is true. Strings: only "true" and "1" are true.
    bool asBool() const;
    // Doubles truncate toward zero and clamp to the int range; strings read a leading
    // decimal integer ("12.9" gives 12, "abc" gives 0); integers clamp to the int range.
    int asInt() const;
    // As asInt, over the 64-bit range.
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers in their shortest exact form ("2.5", "3", "1e+06"); bools "true"/"false";
    // data as base64, dates as "2024-05-01T10:00:00Z"; null and containers "".
    std::string asString() const;
    // The held container, or an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // The held bytes or time; empty or the epoch for any other type.
    const Bytes& asData() const;
    std::chrono::sys_seconds asDate() const;

    // Equal when of the same type and content: Value(1) differs from Value(1.0).
    bool operator==(const Value& other) const;

    static const Value Null;

private:
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, float, double, std::string, std::unique_ptr<ValueVector>,
                     std::unique_ptr<ValueMap>, Bytes, std::chrono::sys_seconds>;
    Storage storage_;
};

} // namespace engine
