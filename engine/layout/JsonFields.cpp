#include "engine/layout/JsonFields.h"

namespace engine::json_fields {

std::string child(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

std::string item(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

const Json& requireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) throw JsonFormatError(path, "expected an object");
    return value;
}

const Json* optionalArray(const Json& object, const char* key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) throw JsonFormatError(child(path, key), "expected an array");
    return &*it;
}

static const Json* find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string requireString(const Json& object, const char* key, const std::string& path) {
    const Json* v = find(object, key);
    if (!v) throw JsonFormatError(child(path, key), "missing");
    if (!v->is_string()) throw JsonFormatError(child(path, key), "expected a string");
    return v->get<std::string>();
}

std::string optionalString(const Json& object, const char* key, const std::string& path, const std::string& fallback) {
    return find(object, key) ? requireString(object, key, path) : fallback;
}

int requireInt(const Json& object, const char* key, const std::string& path) {
    const Json* v = find(object, key);
    if (!v) throw JsonFormatError(child(path, key), "missing");
    if (v->is_number_integer()) return v->get<int>();
    // 3.0 is fine, 3.5 is not.
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
    }
    throw JsonFormatError(child(path, key), "expected an integer");
}

int optionalInt(const Json& object, const char* key, const std::string& path, int fallback) {
    return find(object, key) ? requireInt(object, key, path) : fallback;
}

static float toNumber(const Json& v, const std::string& path) {
    if (!v.is_number()) throw JsonFormatError(path, "expected a number");
    return v.get<float>();
}

float optionalNumber(const Json& object, const char* key, const std::string& path, float fallback) {
    const Json* v = find(object, key);
    return v ? toNumber(*v, child(path, key)) : fallback;
}

bool optionalBool(const Json& object, const char* key, const std::string& path, bool fallback) {
    const Json* v = find(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw JsonFormatError(child(path, key), "expected true or false");
    return v->get<bool>();
}

static Vec2 toPair(const Json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) throw JsonFormatError(path, "expected an array of two numbers");
    return {toNumber(v[0], item(path, 0)), toNumber(v[1], item(path, 1))};
}

std::optional<Vec2> optionalPoint(const Json& object, const char* key, const std::string& path) {
    const Json* v = find(object, key);
    if (!v) return std::nullopt;
    return toPair(*v, child(path, key));
}

std::optional<Vec2> optionalScale(const Json& object, const char* key, const std::string& path) {
    const Json* v = find(object, key);
    if (!v) return std::nullopt;
    if (v->is_number()) {
        float s = v->get<float>();
        return Vec2(s, s);
    }
    return toPair(*v, child(path, key));
}

std::optional<Size> optionalSize(const Json& object, const char* key, const std::string& path) {
    auto p = optionalPoint(object, key, path);
    if (!p) return std::nullopt;
    if (p->x < 0.f || p->y < 0.f) throw JsonFormatError(child(path, key), "a size cannot be negative");
    return Size(p->x, p->y);
}

std::optional<int> optionalOpacity(const Json& object, const char* key, const std::string& path) {
    if (!find(object, key)) return std::nullopt;
    int value = requireInt(object, key, path);
    if (value < 0 || value > 255) throw JsonFormatError(child(path, key), "expected 0..255");
    return value;
}

void requireHeader(const Json& document, const char* format, int version) {
    requireObject(document, "(document)");
    if (requireString(document, "format", "") != format)
        throw JsonFormatError("format", std::string("expected \"") + format + "\"");
    if (requireInt(document, "version", "") != version) throw JsonFormatError("version", "unsupported version");
}

Json point(Vec2 p) { return Json::array({p.x, p.y}); }

Json scale(float sx, float sy) { return sx == sy ? Json(sx) : Json::array({sx, sy}); }

} // namespace engine::json_fields
