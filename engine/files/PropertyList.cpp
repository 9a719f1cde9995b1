#include "engine/files/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace {

const char* const kTag = "plist";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isBlankText(const pugi::xml_node& n) {
    if (n.type() != pugi::node_pcdata) return false;
    return trim(n.value()).empty();
}

// Walks the DOM, stopping at the first fault; the caller logs it once.
class Reader {
public:
    std::optional<Value> read(const pugi::xml_node& node, int depth) {
        if (depth > PropertyList::kMaxDepth)
            return fail("nesting deeper than " + std::to_string(PropertyList::kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "string" || name == "date") {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            return Value(std::move(*text));
        }
        if (name == "data") {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            std::erase_if(*text, isSpace);
            return Value(std::move(*text));
        }
        if (name == "integer") return readInteger(node);
        if (name == "real") return readReal(node);
        if (name == "true" || name == "false") {
            auto text = textOf(node);
            if (!text) return std::nullopt;
            if (!trim(*text).empty()) return fail("<" + std::string(name) + "> with content");
            return Value(name == "true");
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    std::nullopt_t fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return std::nullopt;
    }

    const std::string& error() const { return error_; }

private:
    std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        std::optional<std::string> key;
        for (pugi::xml_node child : node.children()) {
            if (isBlankText(child)) continue;
            if (child.type() != pugi::node_element) return fail("text inside <dict>");
            if (!key) {
                if (std::string_view(child.name()) != "key")
                    return fail("<" + std::string(child.name()) + "> where a <key> was expected");
                key = textOf(child);
                if (!key) return std::nullopt;
                continue;
            }
            if (std::string_view(child.name()) == "key") return fail("key '" + *key + "' has no value");
            auto value = read(child, depth + 1);
            if (!value) return std::nullopt;
            map.insert_or_assign(std::move(*key), std::move(*value));
            key.reset();
        }
        if (key) return fail("key '" + *key + "' has no value");
        return Value(std::move(map));
    }

    std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (isBlankText(child)) continue;
            if (child.type() != pugi::node_element) return fail("text inside <array>");
            auto value = read(child, depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return Value(std::move(items));
    }

    std::optional<Value> readInteger(const pugi::xml_node& node) {
        auto text = textOf(node);
        if (!text) return std::nullopt;
        std::string_view s = trim(*text);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return fail("bad <integer> '" + *text + "'");
        return Value(v);
    }

    std::optional<Value> readReal(const pugi::xml_node& node) {
        auto text = textOf(node);
        if (!text) return std::nullopt;
        std::string_view s = trim(*text);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return fail("bad <real> '" + *text + "'");
        return Value(v);
    }

    // The character content of a leaf element; an element inside it is a fault.
    std::optional<std::string> textOf(const pugi::xml_node& node) {
        std::string text;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail("<" + std::string(child.name()) + "> inside <" + node.name() + ">");
            }
        }
        return text;
    }

    std::string error_;
};

std::optional<Value> parseDocument(std::string_view xml, std::string& error) {
    if (xml.size() > PropertyList::kMaxBytes) {
        error = "larger than " + std::to_string(PropertyList::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // Doctype nodes are kept only to refuse entity declarations; pugixml never expands them.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result) {
        error = std::string("not well-formed XML (") + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return std::nullopt;
    }
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_doctype && std::strstr(child.value(), "<!ENTITY")) {
            error = "entity declarations are not allowed";
            return std::nullopt;
        }
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    Reader reader;
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        for (pugi::xml_node child : root.children()) {
            if (isBlankText(child)) continue;
            if (child.type() != pugi::node_element || only) {
                error = "<plist> must hold exactly one value";
                return std::nullopt;
            }
            only = child;
        }
        if (!only) {
            error = "empty <plist>";
            return std::nullopt;
        }
        root = only;
    }
    auto value = reader.read(root, 1);
    if (!value) error = reader.error();
    return value;
}

const char* elementName(Value::Type type) {
    if (type == Value::Type::Map) return "a dict";
    if (type == Value::Type::Vector) return "an array";
    return Value::typeName(type);
}

void writeValue(pugi::xml_node parent, const Value& value, int& skippedNulls) {
    switch (value.getType()) {
    case Value::Type::Null:
        ++skippedNulls;
        break;
    case Value::Type::Bool:
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Integer:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    case Value::Type::Float:
    case Value::Type::Double:
        parent.append_child("real").text().set(value.asString().c_str());
        break;
    case Value::Type::String: {
        pugi::xml_node node = parent.append_child("string");
        const std::string& s = value.asString();
        if (!s.empty()) node.append_child(pugi::node_pcdata).set_value(s.c_str());
        break;
    }
    case Value::Type::Vector: {
        pugi::xml_node node = parent.append_child("array");
        for (const Value& item : value.asValueVector())
            writeValue(node, item, skippedNulls);
        break;
    }
    case Value::Type::Map: {
        pugi::xml_node node = parent.append_child("dict");
        const ValueMap& map = value.asValueMap();
        std::vector<const ValueMap::value_type*> entries;
        entries.reserve(map.size());
        for (const auto& entry : map)
            entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            if (entry->second.isNull()) {
                ++skippedNulls;
                continue;
            }
            node.append_child("key").append_child(pugi::node_pcdata).set_value(entry->first.c_str());
            writeValue(node, entry->second, skippedNulls);
        }
        break;
    }
    }
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

} // namespace

Value PropertyList::parse(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, error);
    if (!value) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return Value();
    }
    return std::move(*value);
}

ValueMap PropertyList::parseMap(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, error);
    if (value && value->getType() != Value::Type::Map)
        error = std::string("root is ") + elementName(value->getType()) + ", not a dict";
    if (!error.empty()) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return {};
    }
    return value->asValueMap();
}

ValueVector PropertyList::parseVector(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, error);
    if (value && value->getType() != Value::Type::Vector)
        error = std::string("root is ") + elementName(value->getType()) + ", not an array";
    if (!error.empty()) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return {};
    }
    return value->asValueVector();
}

std::string PropertyList::serialize(const Value& root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    int skippedNulls = 0;
    writeValue(plist, root, skippedNulls);
    if (skippedNulls > 0) ELOGW(kTag, "left out %d null value(s) that have no property-list form", skippedNulls);
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.out);
}

} // namespace engine
