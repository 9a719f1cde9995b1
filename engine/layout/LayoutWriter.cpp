/*
 * Turns layout data into indented JSON text and optionally saves it. toJson builds the document
 * from the root node, which nodeJson walks recursively, and from the timeline if there is one.
 * Values equal to their default are mostly left out, so whoever reads the text must assume the
 * same defaults.
 */
#include "engine/layout/LayoutWriter.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/layout/JsonFields.h"

namespace engine {

using json_fields::Json;

namespace {

// The switch has no default label, so compilers can warn when a new enumerator lacks a case; the
// return after it covers values outside the enum.
const char* typeName(LayoutNodeType type) {
    switch (type) {
    case LayoutNodeType::Node:
        return "node";
    case LayoutNodeType::Sprite:
        return "sprite";
    case LayoutNodeType::Button:
        return "button";
    case LayoutNodeType::Text:
        return "text";
    case LayoutNodeType::Image:
        return "image";
    }
    return "node";
}

const char* propertyName(LayoutProperty property) {
    switch (property) {
    case LayoutProperty::Position:
        return "position";
    case LayoutProperty::Scale:
        return "scale";
    case LayoutProperty::Rotation:
        return "rotation";
    case LayoutProperty::Opacity:
        return "opacity";
    case LayoutProperty::Visible:
        return "visible";
    }
    return "position";
}

void putString(Json& json, const char* key, const std::string& value) {
    if (!value.empty()) json[key] = value;
}

// Leaving a key out means its default: tag -1, rotation 0, visible, opacity 255, zOrder 0,
// fontSize 20, empty strings and no children. Position, anchor and scale are written whatever
// their value. A default changed here alone would make nodes with the old or new value read back
// wrongly.
Json nodeJson(const LayoutNodeData& node) {
    Json json = Json::object();
    json["type"] = typeName(node.type);
    putString(json, "name", node.name);
    if (node.tag != -1) json["tag"] = node.tag;
    json["position"] = json_fields::point(node.position);
    // The percent forms are written beside the plain position and size, not in place of them, so
    // both survive.
    if (node.percentPosition) json["percentPosition"] = json_fields::point(*node.percentPosition);
    json["anchor"] = json_fields::point(node.anchor);
    json["scale"] = json_fields::scale(node.scaleX, node.scaleY);
    if (node.rotation != 0.f) json["rotation"] = node.rotation;
    if (node.size) json["size"] = json_fields::point(node.size->toVec2());
    if (node.percentSize) json["percentSize"] = json_fields::point(node.percentSize->toVec2());
    if (!node.visible) json["visible"] = false;
    if (node.opacity != 255) json["opacity"] = node.opacity;
    if (node.zOrder != 0) json["zOrder"] = node.zOrder;
    putString(json, "picture", node.picture);
    putString(json, "pressedPicture", node.pressedPicture);
    putString(json, "disabledPicture", node.disabledPicture);
    putString(json, "text", node.text);
    putString(json, "font", node.font);
    if (node.fontSize != 20.f) json["fontSize"] = node.fontSize;
    if (!node.children.empty()) {
        Json children = Json::array();
        // Children keep their order in the array, and each one brings its own subtree with it.
        for (const auto& c : node.children)
            children.push_back(nodeJson(c));
        json["children"] = std::move(children);
    }
    return json;
}

// Keyframe values are stored as a Vec2 for every property. Position and scale use both parts, the
// others only x, so a Visible key with x = 1 becomes true.
Json valueJson(LayoutProperty property, Vec2 value) {
    switch (property) {
    case LayoutProperty::Position:
        return json_fields::point(value);
    case LayoutProperty::Scale:
        return json_fields::scale(value.x, value.y);
    case LayoutProperty::Rotation:
        return value.x;
    case LayoutProperty::Opacity:
        return static_cast<int>(value.x);
    case LayoutProperty::Visible:
        return value.x != 0.f;
    }
    return nullptr;
}

Json timelineJson(const LayoutTimeline& timeline) {
    Json json = Json::object();
    json["frameRate"] = timeline.frameRate;
    Json animations = Json::array();
    // A braced list of pairs that start with a string becomes a JSON object, so this appends one
    // object per animation.
    for (const auto& a : timeline.animations)
        animations.push_back({{"name", a.name}, {"start", a.startFrame}, {"end", a.endFrame}});
    json["animations"] = std::move(animations);
    Json tracks = Json::array();
    for (const auto& t : timeline.tracks) {
        Json keyframes = Json::array();
        for (const auto& k : t.keyframes) {
            Json kf = {{"frame", k.frame}, {"value", valueJson(t.property, k.value)}};
            // Tweening is the default, so only its absence is written. Visible keys never get the
            // flag, whatever k.tween holds.
            if (!k.tween && t.property != LayoutProperty::Visible) kf["tween"] = false;
            keyframes.push_back(std::move(kf));
        }
        tracks.push_back({{"node", t.nodeName}, {"property", propertyName(t.property)}, {"keyframes", keyframes}});
    }
    json["tracks"] = std::move(tracks);
    return json;
}

} // namespace

std::string LayoutWriter::toJson(const LayoutData& layout) {
    Json document = {{"format", "tovanu-layout"}, {"version", 1}, {"root", nodeJson(layout.root)}};
    if (layout.timeline) document["timeline"] = timelineJson(*layout.timeline);
    return document.dump(2);
}

bool LayoutWriter::writeFile(const LayoutData& layout, const std::string& path) {
    // Opening truncates the file, so its earlier content is gone even if the write then fails.
    // Binary mode keeps line ends as a plain newline on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson(layout) << '\n';
    // One test covers both a file that did not open and a stream error while writing.
    if (!out) {
        ELOGE("layout", "cannot write layout %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
