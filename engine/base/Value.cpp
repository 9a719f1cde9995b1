/*
 * Implements a tagged value on a std::variant whose active index doubles as the type tag.
 * Constructors and factories choose the alternative, and the as... readers switch on the tag and
 * convert, falling back to zero, false, an empty string or one of the shared empty objects below.
 * Lists and maps sit behind unique_ptr, so copying is written by hand as a deep copy and equality
 * looks at contents, not pointers. Both assignments finish reading the source before the old
 * content goes, which lets a value be replaced by one of its own elements.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Base64.h"

namespace engine {
namespace {

// Returned by reference when the type does not match, so such a reference does not depend on the
// lifetime of the value that was asked.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value::Bytes kEmptyBytes;

int clampToInt(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::int64_t clampToInt64(double d) {
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; INT64_MAX is not.
    if (d >= 9223372036854775808.0) return INT64_MAX;
    // -2^63 is exactly INT64_MIN, so nothing is lost by including it. Past both checks the
    // truncated value fits and the cast is defined: -2.7 gives -2.
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    return s.substr(i);
}

// Leading decimal integer, like atoll but without overflow.
std::int64_t parseInt(std::string_view s) {
    s = trimLeft(s);
    // from_chars accepts a leading minus but no plus.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    // Parsing stops at the first character that is not a digit, so "42px" gives 42. With no digit
    // at all, ec is invalid_argument and the result is 0.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // On overflow from_chars leaves v untouched, so the sign character decides the side to clamp
    // to: "-99999999999999999999" gives INT64_MIN.
    if (ec == std::errc::result_out_of_range) return (!s.empty() && s[0] == '-') ? INT64_MIN : INT64_MAX;
    if (ec != std::errc()) return 0;
    return v;
}

// Leading decimal number; independent of the C locale.
double parseDouble(std::string_view s) {
    s = trimLeft(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
    // Exponents are read as well, and trailing text is ignored: "1.5e3x" gives 1500.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow and underflow: let strtod pick infinity or the nearest tiny value.
    if (ec == std::errc::result_out_of_range) return std::strtod(std::string(s).c_str(), nullptr);
    if (ec != std::errc()) return 0;
    return v;
}

// Without a precision, to_chars writes the fewest digits that read back to the same T. Keeping T
// as float matters: 0.1f gives "0.1", while widened to double it would need "0.10000000149011612".
template <class T> std::string shortestText(T v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string dateText(std::chrono::sys_seconds when) {
    using namespace std::chrono;
    // floor, not truncation, keeps the time of day non-negative before 1970: one second before the
    // epoch falls on 1969-12-31 with 86399 seconds left, which prints as 23:59:59.
    const sys_days day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(when - day);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

} // namespace

const Value Value::Null;

// The variant starts on its first alternative, monostate, whose index 0 is Type::Null.
Value::Value() = default;
Value::Value(bool v) : storage_(v) {}
// The three integer constructors widen to one alternative, so the same number compares equal
// whichever of them was used.
Value::Value(int v) : storage_(std::int64_t{v}) {}
Value::Value(long v) : storage_(std::int64_t{v}) {}
Value::Value(long long v) : storage_(std::int64_t{v}) {}
Value::Value(float v) : storage_(v) {}
Value::Value(double v) : storage_(v) {}
// A null pointer becomes an empty string, not a null value; std::string must not be built from a
// null pointer.
Value::Value(const char* v) : storage_(std::string(v ? v : "")) {}
Value::Value(std::string v) : storage_(std::move(v)) {}
Value::Value(ValueVector v) : storage_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : storage_(std::make_unique<ValueMap>(std::move(v))) {}

Value Value::fromData(Bytes bytes) {
    Value v;
    v.storage_ = std::move(bytes);
    return v;
}

Value Value::fromDate(std::chrono::sys_seconds when) {
    Value v;
    v.storage_ = when;
    return v;
}

// storage_ starts as monostate, then the assignment makes the deep copy. The variant cannot be
// copied by itself because unique_ptr is move-only.
Value::Value(const Value& other) { *this = other; }

// A moved-from variant keeps its alternative, which for a container would be a null unique_ptr.
// The reset turns the source into an ordinary null value.
Value::Value(Value&& other) noexcept : storage_(std::move(other.storage_)) { other.storage_ = std::monostate(); }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    // Copy first: `other` may live inside our own container.
    Storage copy;
    switch (other.getType()) {
    case Type::Vector:
        // Copying the vector copies its elements through Value's copy constructor, so nested
        // containers are duplicated at every depth and the two trees share nothing.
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
        copy = std::get<std::int64_t>(other.storage_);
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
    case Type::Data:
        copy = std::get<Bytes>(other.storage_);
        break;
    case Type::Date:
        copy = std::get<std::chrono::sys_seconds>(other.storage_);
        break;
    }
    // The old content is destroyed only here, after the copy is complete. If copying throws, this
    // value is unchanged.
    storage_ = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    // Move out first: `other` may live inside our own container.
    Storage taken = std::move(other.storage_);
    // This must come before the next line: when `other` sits in our own container, replacing
    // storage_ destroys it.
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
    case Type::Data:
        return "data";
    case Type::Date:
        return "date";
    }
    // Reached only by a number cast to Type that matches no enumerator.
    return "unknown";
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_);
    case Type::Integer:
        return std::get<std::int64_t>(storage_) != 0;
    case Type::Float:
        return std::get<float>(storage_) != 0.f;
    case Type::Double:
        return std::get<double>(storage_) != 0.0;
    case Type::String: {
        const auto& s = std::get<std::string>(storage_);
        // The match is exact: " 1" is false here, although asInt skips the space and reads 1.
        return s == "true" || s == "1";
    }
    // Null, containers, data and dates are false even when they hold something.
    default:
        return false;
    }
}

// Going through 64 bits first lets the text "3000000000" clamp to INT_MAX instead of wrapping.
int Value::asInt() const { return clampToInt(asInt64()); }

std::int64_t Value::asInt64() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_) ? 1 : 0;
    case Type::Integer:
        return std::get<std::int64_t>(storage_);
    case Type::Float:
        return clampToInt64(std::get<float>(storage_));
    case Type::Double:
        return clampToInt64(std::get<double>(storage_));
    case Type::String:
        // Only integer syntax is read here, so "1e3" gives 1 while asDouble gives 1000.
        return parseInt(std::get<std::string>(storage_));
    default:
        return 0;
    }
}

// A held float comes back unchanged. Other types are read as double and then narrowed, which
// rounds: the integer 16777217 gives 16777216.
float Value::asFloat() const {
    if (getType() == Type::Float) return std::get<float>(storage_);
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(storage_) ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(storage_));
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
        return std::to_string(std::get<std::int64_t>(storage_));
    case Type::Float:
        return shortestText(std::get<float>(storage_));
    case Type::Double:
        return shortestText(std::get<double>(storage_));
    case Type::String:
        return std::get<std::string>(storage_);
    case Type::Data:
        return Base64::encode(std::get<Bytes>(storage_));
    case Type::Date:
        return dateText(std::get<std::chrono::sys_seconds>(storage_));
    default:
        return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    // get_if yields null for another alternative, and the second test covers an empty pointer. The
    // reference lasts until this value is assigned to or destroyed.
    if (auto p = std::get_if<std::unique_ptr<ValueVector>>(&storage_); p && *p) return **p;
    return kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    if (auto p = std::get_if<std::unique_ptr<ValueMap>>(&storage_); p && *p) return **p;
    return kEmptyMap;
}

const Value::Bytes& Value::asData() const {
    if (auto p = std::get_if<Bytes>(&storage_)) return *p;
    return kEmptyBytes;
}

std::chrono::sys_seconds Value::asDate() const {
    if (auto p = std::get_if<std::chrono::sys_seconds>(&storage_)) return *p;
    return std::chrono::sys_seconds{};
}

// Containers are compared by content because == on unique_ptr compares addresses. Map equality
// does not depend on iteration order, and a NaN differs even from itself.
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
