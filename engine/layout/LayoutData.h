/*
 * Holds a layout as plain values: a tree of nodes and, where the file has one, a timeline that
 * animates them. Tracks refer to nodes by name and not by pointer, so the data can be copied and
 * compared without the live nodes. Animations are named frame ranges over the timeline's one
 * shared set of tracks.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Plain data of a ".csb" layout file as FORMATS.md describes it.

enum class LayoutNodeType { Node, Sprite, Button, Text, Image };

struct LayoutNodeData {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    // When set, the layout pass replaces position with this fraction of the parent's size: 0.5 of
    // a width of 800 is 400.
    std::optional<Vec2> percentPosition;
    Vec2 anchor;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f;
    // Empty leaves the built node with the content size it was created with.
    std::optional<Size> size;
    std::optional<Size> percentSize;
    bool visible = true;
    uint8_t opacity = 255;
    int zOrder = 0;
    std::string picture;
    std::string pressedPicture;
    std::string disabledPicture;
    std::string text;
    std::string font;
    float fontSize = 20.f;
    // Held by value, so copying or comparing a node takes in its whole subtree.
    std::vector<LayoutNodeData> children;

    bool operator==(const LayoutNodeData&) const = default;
};

enum class LayoutProperty { Position, Scale, Rotation, Opacity, Visible };

struct LayoutKeyframe {
    int frame = 0;
    // Position and scale use x and y; rotation and opacity x; visible is x != 0.
    Vec2 value;
    bool tween = true;

    bool operator==(const LayoutKeyframe&) const = default;
};

struct LayoutTrack {
    std::string nodeName;
    LayoutProperty property = LayoutProperty::Position;
    std::vector<LayoutKeyframe> keyframes;

    bool operator==(const LayoutTrack&) const = default;
};

struct LayoutAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;

    bool operator==(const LayoutAnimation&) const = default;
};

struct LayoutTimeline {
    float frameRate = 60.f;
    std::vector<LayoutAnimation> animations;
    std::vector<LayoutTrack> tracks;

    // Gives the first match in a linear search. The pointer refers into animations, so it goes
    // stale when that vector changes or the timeline goes away.
    const LayoutAnimation* findAnimation(const std::string& name) const {
        for (const auto& a : animations)
            if (a.name == name) return &a;
        return nullptr;
    }
    bool operator==(const LayoutTimeline&) const = default;
};

struct LayoutData {
    LayoutNodeData root;
    std::optional<LayoutTimeline> timeline;

    bool operator==(const LayoutData&) const = default;
};

} // namespace engine
