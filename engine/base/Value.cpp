#include "engine/base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    return s.substr(i);
}

// Leading decimal integer, like atoi but without overflow.
int parseInt(std::string_view s) {
    s = trimLeft(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) return (!s.empty() && s[0] == '-') ? INT_MIN : INT_MAX;
    if (ec != std::errc()) return 0;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Leading decimal number; independent of the C locale.
double parseDouble(std::string_view s) {
    s = trimLeft(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow and underflow: let strtod pick infinity or the nearest tiny value.
    if (ec == std::errc::result_out_of_range) return std::strtod(std::string(s).c_str(), nullptr);
    if (ec != std::errc()) return 0;
    return v;
}

template <class T> std::string shortestText(T v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : storage_(v) {}
Value::Value(int v) : storage_(v) {}
Value::Value(float v) : storage_(v) {}
Value::Value(double v) : storage_(v) {}
Value::Value(const char* v) : storage_(std::string(v ? v : "")) {}
Value::Value(std::string v) : storage_(std::move(v)) {}
Value::Value(ValueVector v) : storage_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : storage_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { *this = other; }

Value::Value(Value&& other) noexcept : storage_(std::move(other.storage_)) { other.storage_ = std::monostate(); }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    // Copy first: `other` may live inside our own container.
    Storage copy;
    switch (other.getType()) {
    case Type::Vector:
        copy = std::make_unique<ValueVector>(other.asValueVector());
        break;
    case Type::Map:
        copy = std::make_unique<ValueMap>(other.asValueMap());
        break;
    case Type::Null:
        break;
    case Type::Bool:
        copy = std::get<bool>(other.storage_);
        break;
    case Type::Integer:
        copy = std::get<int>(other.storage_);
        break;
    case Type::Float:
        copy = std::get<float>(other.storage_);
        break;
    case Type::Double:
        copy = std::get<double>(other.storage_);
        break;
    case Type::String:
        copy = std::get<std::string>(other.storage_);
        break;
    }
    storage_ = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    // Move out first: `other` may live inside our own container.
    Storage taken = std::move(other.storage_);
    other.storage_ = std::monostate();
    storage_ = std::move(taken);
    return *this;
}

Value::~Value() = default;

const char* Value::typeName(Type type) {
    switch (type) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return "bool";
    case Type::Integer:
        return "integer";
    case Type::Float:
        return "float";
    case Type::Double:
        return "double";
    case Type::String:
        return "string";
    case Type::Vector:
        return "vector";
    case Type::Map:
        return "map";
    }
    return "unknown";
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_);
    case Type::Integer:
        return std::get<int>(storage_) != 0;
    case Type::Float:
        return std::get<float>(storage_) != 0.f;
    case Type::Double:
        return std::get<double>(storage_) != 0.0;
    case Type::String: {
        const auto& s = std::get<std::string>(storage_);
        return s == "true" || s == "1";
    }
    default:
        return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer:
        return std::get<int>(storage_);
    case Type::Float:
        return clampToInt(std::get<float>(storage_));
    case Type::Double:
        return clampToInt(std::get<double>(storage_));
    case Type::String:
        return parseInt(std::get<std::string>(storage_));
    default:
        return 0;
    }
}

float Value::asFloat() const {
    if (getType() == Type::Float) return std::get<float>(storage_);
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Type::Integer:
        return std::get<int>(storage_);
    case Type::Float:
        return std::get<float>(storage_);
    case Type::Double:
        return std::get<double>(storage_);
    case Type::String:
        return parseDouble(std::get<std::string>(storage_));
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<int>(storage_));
    case Type::Float:
        return shortestText(std::get<float>(storage_));
    case Type::Double:
        return shortestText(std::get<double>(storage_));
    case Type::String:
        return std::get<std::string>(storage_);
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    if (auto p = std::get_if<std::unique_ptr<ValueVector>>(&storage_); p && *p) return **p;
    return kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    if (auto p = std::get_if<std::unique_ptr<ValueMap>>(&storage_); p && *p) return **p;
    return kEmptyMap;
}

bool Value::operator==(const Value& other) const {
    if (getType() != other.getType()) return false;
    switch (getType()) {
    case Type::Vector:
        return asValueVector() == other.asValueVector();
    case Type::Map:
        return asValueMap() == other.asValueMap();
    default:
        return storage_ == other.storage_;
    }
}

} // namespace engine
