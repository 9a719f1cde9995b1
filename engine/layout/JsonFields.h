#pragma once

#include <cstddef>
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

// Nesting of JSON objects and arrays a document may have, bounded as a property list's is: the
// readers recurse once per level, and a hostile file must not reach the end of the stack.
constexpr int kMaxDepth = 64;

// Where a value sits in the document: a chain of keys and indexes through the callers' frames,
// so a deep tree costs one link per level; its text is made only for an error.
class JsonPath {
public:
    // The document itself.
    JsonPath() = default;
    JsonPath child(const char* key) const { return JsonPath(this, key, 0); }
    JsonPath item(size_t index) const { return JsonPath(this, nullptr, index); }
    // "root.children[1].name"; "(document)" for the document.
    std::string text() const;

private:
    JsonPath(const JsonPath* parent, const char* key, size_t index) : parent_(parent), key_(key), index_(index) {}
    void append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    const char* key_ = nullptr;
    size_t index_ = 0;
};

class JsonFormatError : public std::runtime_error {
public:
    JsonFormatError(const JsonPath& path, const std::string& what) : std::runtime_error(path.text() + ": " + what) {}
};

inline JsonPath child(const JsonPath& path, const char* key) { return path.child(key); }
inline JsonPath item(const JsonPath& path, size_t index) { return path.item(index); }

// The document, refused (JsonFormatError) when nested deeper than kMaxDepth before anything is
// built, so neither the parser nor a reader recurses without bound.
Json parseJson(std::string_view text);

const Json& requireObject(const Json& value, const JsonPath& path);
// The array under key, or null when the key is absent.
const Json* optionalArray(const Json& object, const char* key, const JsonPath& path);

namespace detail {
template <class Read> void readItems(const Json& array, const JsonPath& arrayPath, Read& read) {
    for (size_t i = 0; i < array.size(); ++i)
        read(array[i], arrayPath.item(i));
}
} // namespace detail

// Calls read(element, elementPath) for each element of the array under key; none when absent.
template <class Read> void forEachItem(const Json& object, const char* key, const JsonPath& path, Read&& read) {
    if (const Json* array = optionalArray(object, key, path)) detail::readItems(*array, path.child(key), read);
}

// As forEachItem, for an array that must be there with one element at least.
template <class Read>
void forEachRequiredItem(const Json& object, const char* key, const JsonPath& path, const char* emptyMessage,
                         Read&& read) {
    const Json* array = optionalArray(object, key, path);
    if (!array || array->empty()) throw JsonFormatError(path.child(key), emptyMessage);
    detail::readItems(*array, path.child(key), read);
}

std::string requireString(const Json& object, const char* key, const JsonPath& path);
std::string optionalString(const Json& object, const char* key, const JsonPath& path, const std::string& fallback);
// A whole number (3 or 3.0) in the range of int; anything else, 4294967297 included, is an error.
int requireInt(const Json& object, const char* key, const JsonPath& path);
int optionalInt(const Json& object, const char* key, const JsonPath& path, int fallback);
// A number a float holds (1e300 is an error, not infinity).
float optionalNumber(const Json& object, const char* key, const JsonPath& path, float fallback);
bool optionalBool(const Json& object, const char* key, const JsonPath& path, bool fallback);
std::optional<Vec2> optionalPoint(const Json& object, const char* key, const JsonPath& path);
// A number (uniform) or a pair [sx, sy].
std::optional<Vec2> optionalScale(const Json& object, const char* key, const JsonPath& path);
std::optional<Size> optionalSize(const Json& object, const char* key, const JsonPath& path);
// An int in 0..255.
std::optional<int> optionalOpacity(const Json& object, const char* key, const JsonPath& path);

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
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

Json point(Vec2 p);
Json scale(float sx, float sy);

} // namespace engine::json_fields
