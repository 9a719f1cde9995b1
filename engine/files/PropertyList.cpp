/*
 * Turns property-list XML into a Value tree and back. On the way in, parseDocument limits the
 * size, lets pugixml build a DOM, unwraps the plist element and gives the single value below it to
 * a Reader, which recurses through dicts and arrays; the public functions log whatever error comes
 * back. On the way out, serialize has a Writer append the text while it walks the tree, then logs
 * what was dropped. Both directions use unwritable to judge strings and keys. Each call makes its
 * own Reader or Writer, so nothing is kept between calls.
 */
#include "engine/files/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Base64.h"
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

// Only parsed character data counts as blank. A CDATA section of spaces is not blank, so inside a
// dict or array it is a fault.
bool isBlankText(const pugi::xml_node& n) {
    if (n.type() != pugi::node_pcdata) return false;
    return trim(n.value()).empty();
}

// The path of a value in the document for log lines: keys and array indexes from the root.
std::string pathOf(pugi::xml_node node) {
    std::string path;
    // Climbs from the value to the root, putting each segment in front of those found before. For
    // the second item of an array stored under key a, the first round gives [1], the next puts a
    // before it, and the result is 'a/[1]'. A plist parent ends the climb, so the wrapper never
    // shows in a path.
    for (pugi::xml_node parent = node.parent(); parent.type() == pugi::node_element;
         node = parent, parent = node.parent()) {
        std::string_view parentName = parent.name();
        std::string segment;
        if (parentName == "dict") {
            // The nearest earlier key element is this value's own, because readDict has already
            // checked that keys and values alternate up to here.
            pugi::xml_node key = node.previous_sibling("key");
            segment = key ? key.child_value() : "?";
        } else if (parentName == "array") {
            size_t index = 0;
            // Counts elements in the document, including items that were left out, so the index
            // can be higher than the item's place in the resulting vector.
            for (pugi::xml_node n = node.previous_sibling(); n; n = n.previous_sibling())
                if (n.type() == pugi::node_element) ++index;
            segment = "[" + std::to_string(index) + "]";
        } else {
            break;
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path.empty() ? "the root" : "'" + path + "'";
}

// "2024-05-01T10:00:00Z", the one form a property-list date takes.
std::optional<std::chrono::sys_seconds> parseDate(std::string_view s) {
    // Reads a field of fixed width. Signs and spaces are refused, and with at most four digits the
    // int cannot overflow.
    auto digits = [&](size_t at, size_t count, int& out) {
        if (at + count > s.size()) return false;
        out = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, sec;
    // The length test must stay first: it makes the fixed indexes after it valid.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != 'Z')
        return std::nullopt;
    if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) || !digits(14, 2, mi) ||
        !digits(17, 2, sec))
        return std::nullopt;
    using namespace std::chrono;
    // year_month_day can hold a day that does not exist, and ok() sorts those out: 2024-02-29
    // passes, 2023-02-29 does not. A leap second written as 60 is refused too.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || y < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return sys_days(date) + hours(h) + minutes(mi) + seconds(sec);
}

// Why `text` cannot stand in an XML 1.0 document, or nothing when it can: it must be valid
// UTF-8 of characters XML 1.0 allows (no NUL, no control characters but tab, line feed and
// carriage return, no U+FFFE or U+FFFF).
std::optional<std::string> unwritable(std::string_view text) {
    // Decodes one code point per round; i stays on its first byte until the end, so each message
    // gives the place where the bad sequence starts.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t length;
        if (lead < 0x80) {
            c = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            c = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            c = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            c = lead & 0x07;
            length = 4;
        } else {
            return "invalid UTF-8 at byte " + std::to_string(i);
        }
        // Catches a sequence cut off by the end of the text before the loop below would read past
        // it.
        if (i + length > text.size()) return "invalid UTF-8 at byte " + std::to_string(i);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return "invalid UTF-8 at byte " + std::to_string(i);
            // Each continuation byte adds six bits. For E2 82 AC the lead leaves 2, then 2 << 6 |
            // 2 is 0x82, then 0x82 << 6 | 0x2C is U+20AC.
            c = (c << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 9F BF decodes to 0x7FF, which fits in
        // two bytes, ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000, past the last
        // code point.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return "invalid UTF-8 at byte " + std::to_string(i);
        if (c == 0) return std::string("a NUL character at byte ") + std::to_string(i);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return std::string("the character ") + code + ", which XML 1.0 cannot carry, at byte " + std::to_string(i);
        }
        i += length;
    }
    return std::nullopt;
}

// Walks the DOM. A fault of the document's shape stops the walk (the caller logs it once); a
// value whose text cannot be read is left out and counted, so it costs only itself.
class Reader {
public:
    // A null Value: left out.
    std::optional<Value> read(const pugi::xml_node& node, int depth) {
        // The root value has depth 1 and each container passes depth + 1, so level 64 is still
        // read and level 65 stops the walk. Checking before any descent bounds the recursion.
        if (depth > PropertyList::kMaxDepth)
            return fail("nesting deeper than " + std::to_string(PropertyList::kMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        // Runs before the element name is known to be valid, so an unknown element with a child
        // element is reported for the child, not for its own name.
        auto text = textOf(node);
        if (!text) return std::nullopt;
        if (name == "string") {
            // Read only what the writer can write back, so a store read and flushed keeps it.
            if (auto why = unwritable(*text)) return leaveOut(node, "a <string> holding " + *why);
            return Value(std::move(*text));
        }
        if (name == "date") {
            // Whitespace around the date is accepted, while the message quotes the text as it
            // stood.
            auto when = parseDate(trim(*text));
            if (!when) return leaveOut(node, "bad <date> '" + *text + "'");
            return Value::fromDate(*when);
        }
        if (name == "data") {
            auto bytes = Base64::decode(*text);
            if (!bytes) return leaveOut(node, "<data> that is not base64");
            return Value::fromData(std::move(*bytes));
        }
        if (name == "integer") return readInteger(node, *text);
        if (name == "real") return readReal(node, *text);
        if (name == "true" || name == "false") {
            if (!trim(*text).empty()) return leaveOut(node, "<" + std::string(name) + "> with content");
            return Value(name == "true");
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    // Returns nullopt_t so that functions with different optional types can return it directly. An
    // empty error_ means no fault yet, and the first reason is kept.
    std::nullopt_t fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return std::nullopt;
    }

    const std::string& error() const { return error_; }
    int leftOut() const { return leftOut_; }
    const std::string& firstLeftOut() const { return firstLeftOut_; }

private:
    // Every call is counted, but the path is worked out for the first one only. The null Value
    // tells the containers to skip this entry and carry on, where nullopt would end the whole
    // walk.
    Value leaveOut(const pugi::xml_node& node, const std::string& reason) {
        if (leftOut_++ == 0) firstLeftOut_ = pathOf(node) + ": " + reason;
        return Value();
    }

    std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
        ValueMap map;
        // Holds a key that still waits for its value; this is what tells whether the next element
        // must be a key or a value.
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
            // The value is read before its key is checked, so a fault of shape below an unwritable
            // key still stops the document.
            auto value = read(child, depth + 1);
            if (!value) return std::nullopt;
            if (auto why = unwritable(*key)) {
                leaveOut(child, "a <key> holding " + *why);
            } else if (!value->isNull()) {
                // A later duplicate replaces the earlier value only if it could be read. With a =
                // 1 followed by a bad integer for a, the map keeps 1.
                map.insert_or_assign(std::move(*key), std::move(*value));
            }
            // Moving the string out leaves the optional engaged, so without this reset the next
            // key element would be reported as a key with no value.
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
            // A left-out item leaves no gap: from 1, a bad integer and 3 the vector gets two
            // items, with 3 at index 1.
            if (!value->isNull()) items.push_back(std::move(*value));
        }
        return Value(std::move(items));
    }

    Value readInteger(const pugi::xml_node& node, const std::string& text) {
        std::string_view s = trim(text);
        // from_chars accepts a minus sign but not a plus, so a leading plus is taken off first.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The end check refuses trailing text such as 12abc. Empty text and numbers beyond 64
        // bits, such as 9223372036854775808, come back as an error code.
        if (ec != std::errc() || end != s.data() + s.size()) return leaveOut(node, "bad <integer> '" + text + "'");
        return Value(static_cast<long long>(v));
    }

    Value readReal(const pugi::xml_node& node, const std::string& text) {
        std::string_view s = trim(text);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        // from_chars ignores the C locale, so the decimal separator is a point on every system. A
        // number too large for a double, such as 1e999, is left out and not turned into infinity.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return leaveOut(node, "bad <real> '" + text + "'");
        return Value(v);
    }

    // The character content of a leaf element; an element inside it is a fault.
    std::optional<std::string> textOf(const pugi::xml_node& node) {
        std::string text;
        // Text and CDATA pieces are joined in document order, untrimmed; callers trim where
        // whitespace carries no meaning. An element with no content gives an empty string, not
        // nullopt.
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
    int leftOut_ = 0;
    std::string firstLeftOut_;
};

// Every nullopt comes with a filled error, and on success error is left as it was. parseMap and
// parseVector rely on this when they test error alone.
std::optional<Value> parseDocument(std::string_view xml, const std::string& sourceName, std::string& error) {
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
        // The internal subset is part of the doctype node's value, so a text search finds a
        // declaration there. A doctype without one passes.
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
            // The second half of the test catches a second element once the first has been stored.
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
    // Counting starts at the value itself, so a plist wrapper does not use up a level.
    auto value = reader.read(root, 1);
    if (!value) {
        error = reader.error();
        return std::nullopt;
    }
    // With the root itself left out there is nothing to return, so the warning becomes the error.
    // A lone integer holding abc gives "cannot read the root: bad <integer> 'abc'".
    if (value->isNull()) {
        error = "cannot read " + reader.firstLeftOut();
        return std::nullopt;
    }
    // Reached only on success, so a document that fails logs its error without this warning as
    // well.
    if (reader.leftOut() > 0)
        ELOGW(kTag, "property list '%s': left out %d value(s) that cannot be read, the first at %s", sourceName.c_str(),
              reader.leftOut(), reader.firstLeftOut().c_str());
    return value;
}

const char* elementName(Value::Type type) {
    if (type == Value::Type::Map) return "a dict";
    if (type == Value::Type::Vector) return "an array";
    return Value::typeName(type);
}

// Character data with the markup characters escaped; a carriage return as a reference, since
// a reader turns a literal one into a line feed.
void appendEscaped(std::string& out, std::string_view text) {
    // Working byte by byte does not harm UTF-8, since every byte of a multi-byte character is 0x80
    // or above. The > is escaped because ]]> may not stand in character data.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

// Writes the document, leaving out what has no property-list form: nulls, and strings, keys
// and dates an XML 1.0 reader could not read back as they are.
class Writer {
public:
    void writeRoot(const Value& root) {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        // A root with no form of its own is written as the empty dict, which every reader accepts.
        if (!write(root, 0)) out_ += "<dict/>\n";
        out_ += "</plist>\n";
    }

    // Moves the text out, so call it last; the counters stay readable.
    std::string take() { return std::move(out_); }
    int nulls() const { return nulls_; }
    int refused() const { return refused_; }
    const std::string& firstRefused() const { return firstRefused_; }

private:
    // One step of the path to the current value: a null key means an array index. The key pointer
    // borrows from the map being written, which outlives the walk.
    struct Segment {
        const std::string* key;
        size_t index;
    };

    // False means that nothing was appended for this value; writeRoot and the Map case depend on
    // it. Containers return true even when all their contents were left out.
    bool write(const Value& value, int depth) {
        switch (value.getType()) {
        case Value::Type::Null:
            ++nulls_;
            return false;
        case Value::Type::Bool:
            line(depth, value.asBool() ? "<true/>" : "<false/>");
            return true;
        case Value::Type::Integer:
        case Value::Type::Float:
        case Value::Type::Double: {
            // Float and Double both become real, so a Float that is written and read again comes
            // back as a Double.
            const char* tag = value.getType() == Value::Type::Integer ? "integer" : "real";
            leaf(depth, tag, value.asString());
            return true;
        }
        case Value::Type::String:
            if (auto why = unwritable(value.asString())) return refuse("a string holding " + *why);
            leaf(depth, "string", value.asString());
            return true;
        case Value::Type::Data:
            leaf(depth, "data", value.asString());
            return true;
        case Value::Type::Date: {
            using namespace std::chrono;
            // floor rounds towards the past, where a plain cast would round towards 1970. Noon on
            // 31 December of year 0 would then count as 1 January of year 1 and pass the check
            // below.
            const int y = static_cast<int>(year_month_day(floor<days>(value.asDate())).year());
            // The format has four year digits, and parseDate takes no year below 1.
            if (y < 1 || y > 9999) return refuse("a date outside the years 1 to 9999");
            leaf(depth, "date", value.asString());
            return true;
        }
        case Value::Type::Vector: {
            const ValueVector& items = value.asValueVector();
            if (items.empty()) {
                line(depth, "<array/>");
                return true;
            }
            line(depth, "<array>");
            for (size_t i = 0; i < items.size(); ++i) {
                path_.push_back({nullptr, i});
                // The result can be ignored: a refused item has added no text, so there is nothing
                // to take back.
                write(items[i], depth + 1);
                path_.pop_back();
            }
            line(depth, "</array>");
            return true;
        }
        case Value::Type::Map: {
            const ValueMap& map = value.asValueMap();
            std::vector<const ValueMap::value_type*> entries;
            entries.reserve(map.size());
            for (const auto& entry : map)
                entries.push_back(&entry);
            // Sorts pointers, so no entry is copied. The order is by byte value, which puts B
            // before a.
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            line(depth, "<dict>");
            for (const auto* entry : entries) {
                path_.push_back({&entry->first, 0});
                // Nulls are tested first, so a null under an unwritable key counts as a null and
                // not as a refusal.
                if (entry->second.isNull()) {
                    ++nulls_;
                } else if (auto why = unwritable(entry->first)) {
                    // The value is dropped together with its key and is not visited, so a whole
                    // subtree counts as one refusal.
                    refuse("a key holding " + *why);
                } else {
                    // The key goes out only with a value that can follow it.
                    const size_t keyAt = out_.size();
                    leaf(depth + 1, "key", entry->first);
                    // Cuts the text back to where the key line began. If the key started at byte
                    // 120 and the value is refused, the length returns to 120.
                    if (!write(entry->second, depth + 1)) out_.resize(keyAt);
                }
                path_.pop_back();
            }
            line(depth, "</dict>");
            return true;
        }
        }
        return false;
    }

    // Returns false so that write can pass the result straight on. The path must still hold the
    // refused value's segment at this point.
    bool refuse(const std::string& why) {
        if (refused_++ == 0) firstRefused_ = pathText() + ": " + why;
        return false;
    }

    std::string pathText() const {
        std::string text;
        for (const Segment& s : path_) {
            if (!text.empty()) text += '/';
            // An unwritable key is replaced by a fixed text, which keeps its raw bytes out of the
            // log. A normal path reads like 'levels/[2]/name'.
            text += s.key ? (unwritable(*s.key) ? "(unwritable key)" : *s.key) : "[" + std::to_string(s.index) + "]";
        }
        return text.empty() ? "the root" : "'" + text + "'";
    }

    void line(int depth, std::string_view text) {
        out_.append(static_cast<size_t>(depth), '\t');
        out_ += text;
        out_ += '\n';
    }

    // Puts no whitespace between the tags and the text, because a string is read back untrimmed
    // and would gain it. Only the text is escaped, so tag must be a plain element name.
    void leaf(int depth, const char* tag, std::string_view text) {
        out_.append(static_cast<size_t>(depth), '\t');
        out_ += '<';
        out_ += tag;
        out_ += '>';
        appendEscaped(out_, text);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    std::string out_;
    std::vector<Segment> path_;
    int nulls_ = 0;
    int refused_ = 0;
    std::string firstRefused_;
};

} // namespace

// parseDocument turns a null root into an error, so a Null result here always means failure.
Value PropertyList::parse(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, sourceName, error);
    if (!value) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return Value();
    }
    return std::move(*value);
}

ValueMap PropertyList::parseMap(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, sourceName, error);
    if (value && value->getType() != Value::Type::Map)
        error = std::string("root is ") + elementName(value->getType()) + ", not a dict";
    // An empty error proves that value is present and is a Map, which makes the dereference below
    // valid.
    if (!error.empty()) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return {};
    }
    return value->asValueMap();
}

ValueVector PropertyList::parseVector(std::string_view xml, const std::string& sourceName) {
    std::string error;
    auto value = parseDocument(xml, sourceName, error);
    if (value && value->getType() != Value::Type::Vector)
        error = std::string("root is ") + elementName(value->getType()) + ", not an array";
    // As in parseMap, one test covers both a failed parse and a root of the wrong type.
    if (!error.empty()) {
        ELOGE(kTag, "cannot read property list '%s': %s", sourceName.c_str(), error.c_str());
        return {};
    }
    return value->asValueVector();
}

std::string PropertyList::serialize(const Value& root) {
    Writer writer;
    writer.writeRoot(root);
    // Both counts cover the whole tree, nested values included, and are logged once per document.
    if (writer.nulls() > 0) ELOGW(kTag, "left out %d null value(s) that have no property-list form", writer.nulls());
    if (writer.refused() > 0)
        ELOGE(kTag, "left out %d value(s) that an XML 1.0 property list cannot carry, the first at %s",
              writer.refused(), writer.firstRefused().c_str());
    return writer.take();
}

} // namespace engine
