/*
 * Turns parsed JSON into checked C++ values, and throws JsonFormatError with the path of the first
 * value that does not fit. A reader calls parseJson, then requireHeader on the result, then the
 * getters on each object that has passed requireObject. The optional getters fall back only when
 * the key is absent: a key holding null or the wrong type is an error. The two writers at the end
 * produce the forms that optionalPoint and optionalScale read back.
 */
#include "engine/layout/JsonFields.h"

#include <climits>
#include <cmath>
#include <limits>

namespace engine::json_fields {

std::string JsonPath::text() const {
    // A path without a parent appends nothing, so the document needs a name of its own here.
    if (!parent_) return "(document)";
    std::string out;
    append(out);
    return out;
}

// Recurses to the document first, because links point only upwards, and adds its own part on the
// way back. The links point at JsonPath objects in the callers, which must still be alive here.
void JsonPath::append(std::string& out) const {
    if (!parent_) return;
    parent_->append(out);
    if (key_) {
        // The first key gets no dot in front, and an index never gets one.
        if (!out.empty()) out += '.';
        out += key_;
    } else {
        out += '[' + std::to_string(index_) + ']';
    }
}

Json parseJson(std::string_view text) {
    // Counts brackets outside strings; the parser reports anything else that is wrong.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and a bracket after it stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The 64th open level passes and the 65th throws. Siblings do not add up, since each
            // closing bracket lowers the depth again.
            if (++depth > kMaxDepth)
                throw JsonFormatError(JsonPath(), "nested deeper than " + std::to_string(kMaxDepth) + " at byte " +
                                                      std::to_string(i));
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return Json::parse(text);
}

const Json& requireObject(const Json& value, const JsonPath& path) {
    if (!value.is_object()) throw JsonFormatError(path, "expected an object");
    return value;
}

// The result points into object, so it must not outlive that value.
const Json* optionalArray(const Json& object, const char* key, const JsonPath& path) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) throw JsonFormatError(path.child(key), "expected an array");
    return &*it;
}

// On a value that is not an object, nlohmann's find gives end(), which would look like a missing
// key; calling requireObject first gives the accurate error.
static const Json* find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string requireString(const Json& object, const char* key, const JsonPath& path) {
    const Json* v = find(object, key);
    if (!v) throw JsonFormatError(path.child(key), "missing");
    if (!v->is_string()) throw JsonFormatError(path.child(key), "expected a string");
    return v->get<std::string>();
}

std::string optionalString(const Json& object, const char* key, const JsonPath& path, const std::string& fallback) {
    return find(object, key) ? requireString(object, key, path) : fallback;
}

int requireInt(const Json& object, const char* key, const JsonPath& path) {
    const Json* v = find(object, key);
    if (!v) throw JsonFormatError(path.child(key), "missing");
    const auto outOfRange = [&] { return JsonFormatError(path.child(key), "outside the range of an int"); };
    // The parser stores whole numbers without a minus sign as unsigned. Comparing before the cast
    // refuses 4294967297, which would otherwise wrap to 1.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) throw outOfRange();
        return static_cast<int>(v->get<std::uint64_t>());
    }
    if (v->is_number_integer()) {
        const std::int64_t n = v->get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) throw outOfRange();
        return static_cast<int>(n);
    }
    // 3.0 is fine, 3.5 is not; the range is checked before converting.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // A fraction such as 3.5 falls through to the type error below, while 1e10 is whole and
        // gets the range error.
        if (std::isfinite(d) && d == std::trunc(d)) {
            if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) throw outOfRange();
            return static_cast<int>(d);
        }
    }
    throw JsonFormatError(path.child(key), "expected an integer");
}

int optionalInt(const Json& object, const char* key, const JsonPath& path, int fallback) {
    return find(object, key) ? requireInt(object, key, path) : fallback;
}

static float toNumber(const Json& v, const JsonPath& path) {
    if (!v.is_number()) throw JsonFormatError(path, "expected a number");
    const double d = v.get<double>();
    // The negated comparison also refuses NaN, for which <= is false.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw JsonFormatError(path, "outside the range of a float");
    return static_cast<float>(d);
}

float optionalNumber(const Json& object, const char* key, const JsonPath& path, float fallback) {
    const Json* v = find(object, key);
    return v ? toNumber(*v, path.child(key)) : fallback;
}

bool optionalBool(const Json& object, const char* key, const JsonPath& path, bool fallback) {
    const Json* v = find(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw JsonFormatError(path.child(key), "expected true or false");
    return v->get<bool>();
}

static Vec2 toPair(const Json& v, const JsonPath& path) {
    if (!v.is_array() || v.size() != 2) throw JsonFormatError(path, "expected an array of two numbers");
    return {toNumber(v[0], path.item(0)), toNumber(v[1], path.item(1))};
}

std::optional<Vec2> optionalPoint(const Json& object, const char* key, const JsonPath& path) {
    const Json* v = find(object, key);
    if (!v) return std::nullopt;
    return toPair(*v, path.child(key));
}

std::optional<Vec2> optionalScale(const Json& object, const char* key, const JsonPath& path) {
    const Json* v = find(object, key);
    if (!v) return std::nullopt;
    // A single 2 gives (2, 2), the same as the pair [2, 2].
    if (v->is_number()) {
        float s = toNumber(*v, path.child(key));
        return Vec2(s, s);
    }
    return toPair(*v, path.child(key));
}

std::optional<Size> optionalSize(const Json& object, const char* key, const JsonPath& path) {
    // Reads the pair as a point, x as width and y as height. Zero is allowed, so [0, 40] passes.
    auto p = optionalPoint(object, key, path);
    if (!p) return std::nullopt;
    if (p->x < 0.f || p->y < 0.f) throw JsonFormatError(path.child(key), "a size cannot be negative");
    return Size(p->x, p->y);
}

std::optional<int> optionalOpacity(const Json& object, const char* key, const JsonPath& path) {
    if (!find(object, key)) return std::nullopt;
    int value = requireInt(object, key, path);
    if (value < 0 || value > 255) throw JsonFormatError(path.child(key), "expected 0..255");
    return value;
}

// The version must match exactly, so a newer number is refused like an older one. Once this
// returns, the document is known to be an object and its keys can be looked up.
void requireHeader(const Json& document, const char* format, int version) {
    const JsonPath top;
    requireObject(document, top);
    if (requireString(document, "format", top) != format)
        throw JsonFormatError(top.child("format"), std::string("expected \"") + format + "\"");
    if (requireInt(document, "version", top) != version)
        throw JsonFormatError(top.child("version"), "unsupported version");
}

Json point(Vec2 p) { return Json::array({p.x, p.y}); }

// Equal factors shrink to one number: (2, 2) is written as 2, and (2, 3) as [2, 3].
Json scale(float sx, float sy) { return sx == sy ? Json(sx) : Json::array({sx, sy}); }

} // namespace engine::json_fields
