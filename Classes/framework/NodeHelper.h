#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"

namespace engine {
class Animate;
class MenuItemSprite;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

// Shortcuts over the scene graph. A missing input gives null, zero or no change; nothing is
// read out of range.
class NodeHelper {
public:
    NodeHelper() = delete;

    // Direct children only.
    static void addTouchEventToChildButtons(engine::Node* node, const engine::Widget::TouchEventCallback& callback);
    static engine::RefPtr<engine::Sprite> getSpriteFromAnimate(engine::Animate* animate, int index);

    // A texture of its own, not entered in the texture cache.
    static engine::RefPtr<engine::Sprite> createWithNoCache(const std::string& path);
    static engine::Sprite* addSpriteNoCache(const std::string& path, engine::Node* parent, int zOrder, int tag);
    static engine::Sprite* AddSprite(const std::string& path, engine::Node* parent, int zOrder, int tag);
    static engine::Sprite* AddSpriteByFrame(const std::string& frameName, engine::Node* parent, int zOrder, int tag);

    static engine::RefPtr<engine::MenuItemSprite> menuItemSprite(const std::string& path,
                                                                 const engine::MenuItem::Callback& callback);
    static engine::RefPtr<engine::MenuItemSprite> menuItemSprite(const std::string& normalPath,
                                                                 const std::string& selectedPath,
                                                                 const engine::MenuItem::Callback& callback);

    // Keeps the node's place on the screen; its actions and timers survive the move.
    static void convertToNewParent(engine::Node* node, engine::Node* newParent);
    // Frames prefix + "1.png" … prefix + count + ".png" from the sprite-frame cache.
    static engine::RefPtr<engine::Animate> createAnimate(const std::string& prefix, int count, float delay,
                                                         unsigned loops);
    static engine::RefPtr<engine::ParticleSystem> showParticle(const std::string& file, const engine::Vec2& position);

    static bool isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint);
    // The world origin of the node with its unscaled content size.
    static engine::Rect getNodeRectInWorld(const engine::Node* node);
    static engine::Vec2 getNodeCenterLocal(const engine::Node* node);

    // Wraps: only the difference of two readings close in time means anything.
    static int32_t milliSecondNow();

    // Non-empty pieces; any of the delimiter characters separates.
    static void splitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters);
    static std::string pointToString(const engine::Vec2& point);
    static std::string rectToString(const engine::Rect& rect);
    // Pieces read as decimal integers the way atoi reads them; missing ones are 0.
    static engine::Rect stringToRect(const std::string& text, const std::string& delimiters);
    static engine::Vec2 stringToPoint(const std::string& text, const std::string& delimiters);
    // Each channel keeps the low 8 bits of its number.
    static engine::Color3B stringToColor3B(const std::string& text, const std::string& delimiters);
};
