#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// Typed access to the JSON of our layout and armature files. Every getter throws
// JsonFormatError naming the JSON path, so a reader reports the first fault and gives up.
namespace engine::json_fields {

using Json = nlohmann::json;

class JsonFormatError : public std::runtime_error {
public:
    JsonFormatError(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

std::string child(const std::string& path, const char* key);
std::string item(const std::string& path, size_t index);

const Json& requireObject(const Json& value, const std::string& path);
// The array under key, or null when the key is absent.
const Json* optionalArray(const Json& object, const char* key, const std::string& path);

namespace detail {
template <class Read> void readItems(const Json& array, const std::string& arrayPath, Read& read) {
    for (size_t i = 0; i < array.size(); ++i)
        read(array[i], item(arrayPath, i));
}
} // namespace detail

// Calls read(element, elementPath) for each element of the array under key; none when absent.
template <class Read> void forEachItem(const Json& object, const char* key, const std::string& path, Read&& read) {
    if (const Json* array = optionalArray(object, key, path)) detail::readItems(*array, child(path, key), read);
}

// As forEachItem, for an array that must be there with one element at least.
template <class Read>
void forEachRequiredItem(const Json& object, const char* key, const std::string& path, const char* emptyMessage,
                         Read&& read) {
    const Json* array = optionalArray(object, key, path);
    if (!array || array->empty()) throw JsonFormatError(child(path, key), emptyMessage);
    detail::readItems(*array, child(path, key), read);
}

std::string requireString(const Json& object, const char* key, const std::string& path);
std::string optionalString(const Json& object, const char* key, const std::string& path, const std::string& fallback);
int requireInt(const Json& object, const char* key, const std::string& path);
int optionalInt(const Json& object, const char* key, const std::string& path, int fallback);
float optionalNumber(const Json& object, const char* key, const std::string& path, float fallback);
bool optionalBool(const Json& object, const char* key, const std::string& path, bool fallback);
std::optional<Vec2> optionalPoint(const Json& object, const char* key, const std::string& path);
// A number (uniform) or a pair [sx, sy].
std::optional<Vec2> optionalScale(const Json& object, const char* key, const std::string& path);
std::optional<Size> optionalSize(const Json& object, const char* key, const std::string& path);
// An int in 0..255.
std::optional<int> optionalOpacity(const Json& object, const char* key, const std::string& path);

void requireHeader(const Json& document, const char* format, int version);

// What parse(text) gives, or nothing with the reason in *error (may be null) when the text is
// not JSON or breaks the format.
template <class Parse>
auto parseOrExplain(Parse&& parse, std::string_view text, std::string* error) -> std::optional<decltype(parse(text))> {
    try {
        return parse(text);
    } catch (const Json::exception& e) {
        if (error) *error = std::string("not JSON: ") + e.what();
    } catch (const JsonFormatError& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

Json point(Vec2 p);
Json scale(float sx, float sy);

} // namespace engine::json_fields
