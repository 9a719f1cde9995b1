/*
 * Parses the JSON text of a layout into LayoutData and checks the rules that the types alone
 * cannot express. parseDocument checks the header, reads the node tree recursively, then reads the
 * timeline against the names found in that tree. Helpers report a fault by throwing
 * JsonFormatError; parseWithError turns this into an empty result with a reason, and parse also
 * logs it. A result is therefore complete or absent, never partly filled.
 */
#include "engine/layout/LayoutReader.h"

#include <functional>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/layout/JsonFields.h"

namespace engine {

using namespace json_fields;

namespace {

constexpr const char* kTag = "layout";

// Matches the exact lower-case spelling; the path is used only for the error.
LayoutNodeType parseType(const std::string& text, const JsonPath& path) {
    if (text == "node") return LayoutNodeType::Node;
    if (text == "sprite") return LayoutNodeType::Sprite;
    if (text == "button") return LayoutNodeType::Button;
    if (text == "text") return LayoutNodeType::Text;
    if (text == "image") return LayoutNodeType::Image;
    throw JsonFormatError(path, "unknown node type \"" + text + "\"");
}

LayoutNodeData parseNode(const Json& json, const JsonPath& path) {
    requireObject(json, path);
    LayoutNodeData node;
    node.type = parseType(requireString(json, "type", path), child(path, "type"));
    node.name = optionalString(json, "name", path, "");
    node.tag = optionalInt(json, "tag", path, -1);
    node.position = optionalPoint(json, "position", path).value_or(Vec2::ZERO);
    node.percentPosition = optionalPoint(json, "percentPosition", path);
    // The default depends on the type, so type has to be parsed before the anchor.
    Vec2 defaultAnchor = node.type == LayoutNodeType::Node ? Vec2::ZERO : Vec2::ANCHOR_MIDDLE;
    node.anchor = optionalPoint(json, "anchor", path).value_or(defaultAnchor);
    // Keeps both factors from either form: 2 gives scaleX and scaleY of 2, [2, 3] gives 2 and 3.
    Vec2 scale = optionalScale(json, "scale", path).value_or(Vec2::ONE);
    node.scaleX = scale.x;
    node.scaleY = scale.y;
    node.rotation = optionalNumber(json, "rotation", path, 0.f);
    node.size = optionalSize(json, "size", path);
    node.percentSize = optionalSize(json, "percentSize", path);
    node.visible = optionalBool(json, "visible", path, true);
    // The getter has already limited the value to 0..255, so narrowing it loses nothing.
    node.opacity = static_cast<uint8_t>(optionalOpacity(json, "opacity", path).value_or(255));
    node.zOrder = optionalInt(json, "zOrder", path, 0);
    node.picture = optionalString(json, "picture", path, "");
    node.pressedPicture = optionalString(json, "pressedPicture", path, "");
    node.disabledPicture = optionalString(json, "disabledPicture", path, "");
    node.text = optionalString(json, "text", path, "");
    node.font = optionalString(json, "font", path, "");
    node.fontSize = optionalNumber(json, "fontSize", path, 20.f);
    // Applies to every node type, not just text; the default of 20 passes.
    if (node.fontSize <= 0.f) throw JsonFormatError(child(path, "fontSize"), "must be positive");
    // Recurses once per level of children, which the depth limit in parseJson bounds. The
    // element's path travels along, so a fault deep in the tree is reported with its full place.
    forEachItem(json, "children", path,
                [&](const Json& c, const JsonPath& p) { node.children.push_back(parseNode(c, p)); });
    return node;
}

// The names in the tree, so each track finds its node at once however large the layout.
void collectNames(const LayoutNodeData& node, std::unordered_set<std::string>& names) {
    // Nodes sharing a name leave one entry, so a track is accepted when at least one node has its
    // name.
    names.insert(node.name);
    for (const auto& c : node.children)
        collectNames(c, names);
}

LayoutProperty parseProperty(const std::string& text, const JsonPath& path) {
    if (text == "position") return LayoutProperty::Position;
    if (text == "scale") return LayoutProperty::Scale;
    if (text == "rotation") return LayoutProperty::Rotation;
    if (text == "opacity") return LayoutProperty::Opacity;
    if (text == "visible") return LayoutProperty::Visible;
    throw JsonFormatError(path, "unknown property \"" + text + "\"");
}

// Packs each kind of value into a Vec2 as LayoutKeyframe describes: a scale of 2 becomes (2, 2),
// an opacity of 128 becomes (128, 0) and a visible of false becomes (0, 0).
Vec2 parseValue(const Json& keyframe, LayoutProperty property, const JsonPath& path) {
    // The optional getters return empty only for an absent key, so this check is what makes the
    // dereferences below valid. It also keeps the fallbacks for rotation and visible from hiding a
    // missing value.
    if (!keyframe.contains("value")) throw JsonFormatError(child(path, "value"), "missing");
    switch (property) {
    case LayoutProperty::Position:
        return *optionalPoint(keyframe, "value", path);
    case LayoutProperty::Scale:
        return *optionalScale(keyframe, "value", path);
    case LayoutProperty::Rotation:
        return {optionalNumber(keyframe, "value", path, 0.f), 0.f};
    case LayoutProperty::Opacity:
        return {static_cast<float>(*optionalOpacity(keyframe, "value", path)), 0.f};
    case LayoutProperty::Visible:
        return {optionalBool(keyframe, "value", path, true) ? 1.f : 0.f, 0.f};
    }
    return {};
}

// Needs the finished node tree, because every track must name a node in it.
LayoutTimeline parseTimeline(const Json& json, const LayoutNodeData& root, const JsonPath& path) {
    requireObject(json, path);
    std::unordered_set<std::string> nodeNames;
    collectNames(root, nodeNames);
    std::unordered_set<std::string> animationNames;
    LayoutTimeline timeline;
    timeline.frameRate = optionalNumber(json, "frameRate", path, 60.f);
    if (timeline.frameRate <= 0.f) throw JsonFormatError(child(path, "frameRate"), "must be positive");
    forEachItem(json, "animations", path, [&](const Json& a, const JsonPath& p) {
        requireObject(a, p);
        // Braced initialisers run left to right, so a missing name is reported before a missing
        // start or end.
        LayoutAnimation animation{requireString(a, "name", p), requireInt(a, "start", p), requireInt(a, "end", p)};
        // Both ends may be the same frame, so a range of 10 to 10 passes while 10 to 9 throws.
        if (animation.startFrame < 0 || animation.endFrame < animation.startFrame)
            throw JsonFormatError(p, "needs 0 <= start <= end");
        // insert reports false for a name already in the set. Unique names mean findAnimation has
        // only one candidate.
        if (!animationNames.insert(animation.name).second)
            throw JsonFormatError(child(p, "name"), "duplicate animation \"" + animation.name + "\"");
        timeline.animations.push_back(animation);
    });
    forEachItem(json, "tracks", path, [&](const Json& t, const JsonPath& p) {
        requireObject(t, p);
        LayoutTrack track;
        track.nodeName = requireString(t, "node", p);
        if (!nodeNames.count(track.nodeName))
            throw JsonFormatError(child(p, "node"), "no node named \"" + track.nodeName + "\"");
        // Must come before the keyframes, whose values are read according to the property.
        track.property = parseProperty(requireString(t, "property", p), child(p, "property"));
        // Every track that is kept has at least one keyframe, so its first and last can be taken
        // without an emptiness check.
        forEachRequiredItem(t, "keyframes", p, "needs a keyframe", [&](const Json& kf, const JsonPath& kp) {
            requireObject(kf, kp);
            LayoutKeyframe keyframe;
            keyframe.frame = requireInt(kf, "frame", kp);
            if (keyframe.frame < 0) throw JsonFormatError(child(kp, "frame"), "cannot be negative");
            // Frames must rise strictly: 0, 10, 20 passes and 0, 10, 10 throws. Code using the
            // track may rely on sorted frames with a nonzero gap between neighbours.
            if (!track.keyframes.empty() && keyframe.frame <= track.keyframes.back().frame)
                throw JsonFormatError(child(kp, "frame"), "frames must increase");
            keyframe.value = parseValue(kf, track.property, kp);
            // Visibility has no values between on and off, so its keyframes never tween, whatever
            // the file says.
            keyframe.tween = track.property != LayoutProperty::Visible && optionalBool(kf, "tween", kp, true);
            track.keyframes.push_back(keyframe);
        });
        timeline.tracks.push_back(std::move(track));
    });
    return timeline;
}

LayoutData parseDocument(std::string_view text) {
    Json document = parseJson(text);
    // Runs before any content is read, so a file of another format or version fails on its header
    // and not on some unfamiliar field. It also establishes that the document is an object for the
    // lookups below.
    requireHeader(document, "tovanu-layout", 1);
    // Without this check, operator[] on the non-const document would insert a null root, and the
    // error would speak of a wrong type.
    if (!document.contains("root")) throw JsonFormatError(JsonPath().child("root"), "missing");
    LayoutData layout;
    // Every path made below links back to this object, so it has to outlive both parse calls.
    const JsonPath top;
    layout.root = parseNode(document["root"], top.child("root"));
    // An absent timeline leaves the optional empty, but a null one is passed on and refused as not
    // an object.
    if (document.contains("timeline"))
        layout.timeline = parseTimeline(document["timeline"], layout.root, top.child("timeline"));
    return layout;
}

} // namespace

std::optional<LayoutData> LayoutReader::parseWithError(std::string_view text, std::string* error) {
    return parseOrExplain(parseDocument, text, error);
}

std::optional<LayoutData> LayoutReader::parse(std::string_view text, std::string_view source) {
    std::string error;
    auto layout = parseWithError(text, &error);
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    if (!layout) ELOGE(kTag, "bad layout %.*s: %s", static_cast<int>(source.size()), source.data(), error.c_str());
    return layout;
}

} // namespace engine
