#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Fits the fixed design box to any screen by one scale factor, and converts design positions
// into positions on the visible area: centred with the design, or pinned to a border.
class KDVisibleRect {
public:
    // Bits of how one coordinate is anchored; x takes Center/Left/Right, y Center/Top/Bottom.
    enum BorderType { Center = 1, Left = 2, Right = 4, Top = 8, Bottom = 16 };

    KDVisibleRect() = delete;

    static void setupVisibleRect(float width, float height);

    static engine::Vec2 getPositionAdapted(const engine::Vec2& point, int bx = Center, int by = Center);
    static void getPositionAdapted(std::vector<engine::Vec2>& points, int bx = Center, int by = Center);
    static void setPositionAdapted(engine::Node* node, float x, float y, int bx = Center, int by = Center);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& point, int bx = Center, int by = Center);

    static void setPosition(engine::Node* node, float x, float y, int bx = Center, int by = Center);
    static void setPosition(engine::Node* node, const engine::Vec2& point, int bx = Center, int by = Center);
    static engine::Vec2 getPosition(float x, float y, int bx = Center, int by = Center);
    static void getPosition(std::vector<engine::Vec2>& points, int bx = Center, int by = Center);

    static engine::Rect getRectAdapted(float x, float y, float width, float height, int bx = Center, int by = Center);
    static engine::Rect getRectAdapted(const engine::Rect& rect, int bx = Center, int by = Center);
    static void getRectAdapted(std::vector<engine::Rect>& rects, int bx = Center, int by = Center);

    static engine::Size getRealDesignSize() { return realDesignSize; }
    static engine::Size getDesignSize() { return designSize; }
    static engine::Vec2 getDesignCenter() { return designSize.toVec2() * 0.5f; }
    static engine::Size getFrameSize() { return frameSize; }
    static float getRealDesignScale() { return realDesignScale; }
    static engine::Vec2 getDesignOffset() { return designOffset; }
    static engine::Vec2 getCenterOfScene();

    // Origin: the lowest position that keeps the node wholly visible; the size fields hold the
    // highest one (not a width and height).
    static engine::Rect getMoveRect(engine::Node* node);

    static engine::Vec2 getRealPositionForDesignPosition(const engine::Vec2& point, bool top = false,
                                                         bool bottom = false, bool left = false, bool right = false);
    static std::vector<engine::Vec2> getRealPositionForDesignPosition(std::vector<engine::Vec2>& points,
                                                                      bool top = false, bool bottom = false,
                                                                      bool left = false, bool right = false);
    static void setPositionZB(engine::Node* node, float x, float y, bool top = false, bool bottom = false,
                              bool left = false, bool right = false);
    static void setPositionZB(engine::Node* node, const engine::Vec2& point, bool top = false, bool bottom = false,
                              bool left = false, bool right = false);
    static engine::Vec2 getRealPoint(float x, float y, bool top = false, bool bottom = false, bool left = false,
                                     bool right = false);
    static engine::Rect getRealRect(const engine::Rect& rect, bool top = false, bool bottom = false, bool left = false,
                                    bool right = false);
    static engine::Rect getRealRect(float x, float y, float width, float height, bool top = false, bool bottom = false,
                                    bool left = false, bool right = false);
    static std::vector<engine::Rect> getRealRects(const std::vector<engine::Rect>& rects, bool top = false,
                                                  bool bottom = false, bool left = false, bool right = false);

private:
    static engine::Size designSize;
    static engine::Size realDesignSize;
    static engine::Vec2 designOffset;
    static float realDesignScale;
    static engine::Size frameSize;
    // Never set: getRealPoint adds it to the offset, so its flags change nothing.
    static engine::Vec2 pointOffset;
};
