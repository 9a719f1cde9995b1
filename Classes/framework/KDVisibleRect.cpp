/*
 * Fits a fixed design box to the screen and turns design coordinates into positions on the visible
 * area. setupVisibleRect has to run first: it derives the scale and designOffset, the margin left
 * over on each side, which the conversions then read as shared static state. The Adapted and Real
 * conversions keep a point's place relative to the design box and shift it by that margin.
 * setPosition and getPosition instead measure Right and Top inward from the edges of the engine's
 * visible size. None of the results is remembered, so nodes placed before a new setup keep their
 * old positions.
 */
#include "framework/KDVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

Size KDVisibleRect::designSize;
Size KDVisibleRect::realDesignSize;
// The margin on one side of the design box, in design units; the opposite side has the same, so
// pinning to the far border takes twice this value.
Vec2 KDVisibleRect::designOffset;
// Design units per frame pixel, the inverse of the fitting scale; 1 until a setup succeeds.
float KDVisibleRect::realDesignScale = 1.0f;
Size KDVisibleRect::frameSize;
Vec2 KDVisibleRect::pointOffset;

namespace {

// Asked of the director at each call, so it follows the resolution in force at that moment.
Size engineVisibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// p moved by `shift` toward the sides asked; top is tested before bottom, left before right.
Vec2 towardSides(Vec2 p, Vec2 shift, bool top, bool bottom, bool left, bool right) {
    // y grows upward and x to the right, so top and right add the shift while bottom and left
    // subtract it.
    if (top)
        p.y += shift.y;
    else if (bottom)
        p.y -= shift.y;
    if (left)
        p.x -= shift.x;
    else if (right)
        p.x += shift.x;
    return p;
}

} // namespace

// Works in three steps: pick the scale, derive the enlarged design size and its margin, then hand
// that size to the view. For a 480x320 design on a 960x720 frame the ratios are 2 and 2.25, so the
// scale is 2, the real design size 480x360 and the offset (0, 20).
void KDVisibleRect::setupVisibleRect(float width, float height) {
    designSize = Size(width, height);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    Size frame = view ? view->getFrameSize() : Size();
    // Without a screen to fit, the scale would be zero and every conversion infinite.
    if (frame.width <= 0 || frame.height <= 0 || width <= 0 || height <= 0) {
        ELOGE("KDVisibleRect", "no screen to fit the design %gx%g to", width, height);
        // Scale, offset and real size keep their former values here; only designSize has already
        // changed.
        return;
    }
    float sx = frame.width / width;
    float sy = frame.height / height;
    // The smaller ratio is taken so that the whole design box fits; the larger one would push part
    // of it off the screen.
    float scale = sx > sy ? sy : sx;
    realDesignScale = 1.0f / scale;
    realDesignSize = Size(frame.width / scale, frame.height / scale);
    designOffset = (realDesignSize - designSize).toVec2() * 0.5f;
    // The size passed has the frame's own proportions, so NoBorder scales both axes alike and
    // crops nothing.
    if (view)
        view->setDesignResolutionSize(frame.width / scale, frame.height / scale, engine::ResolutionPolicy::NoBorder);
}

// Left and Bottom leave the coordinate as it is, Right and Top add both margins, and anything
// else, Center included, adds one. With an offset of (0, 20), y = 300 in a 320 high design becomes
// 340 for Top: still 20 below the upper edge, now at 360.
Vec2 KDVisibleRect::getPositionAdapted(const Vec2& point, int bx, int by) {
    const Vec2 o = designOffset;
    Vec2 p = point;
    if (bx & Left)
        p.x = point.x;
    else if (bx & Right)
        p.x = point.x + 2 * o.x;
    else
        p.x = point.x + o.x;
    if (by & Top)
        p.y = point.y + 2 * o.y;
    else if (by & Bottom)
        p.y = point.y;
    else
        p.y = point.y + o.y;
    return p;
}

void KDVisibleRect::getPositionAdapted(std::vector<Vec2>& points, int bx, int by) {
    for (Vec2& p : points)
        p = getPositionAdapted(p, bx, by);
}

void KDVisibleRect::setPositionAdapted(engine::Node* node, float x, float y, int bx, int by) {
    setPositionAdapted(node, Vec2(x, y), bx, by);
}

void KDVisibleRect::setPositionAdapted(engine::Node* node, const Vec2& point, int bx, int by) {
    if (node) node->setPosition(getPositionAdapted(point, bx, by));
}

// For a border, x and y are the gap between that border and the node's nearest edge, so size and
// anchor enter the sum. In a visible width of 480, a node 100 wide with anchor 0.5 and x = 10 goes
// to 60 for Left and 420 for Right. Center places the anchor point itself and ignores the size.
// Center is tested first, and a coordinate with no matching bit is used unchanged.
void KDVisibleRect::setPosition(engine::Node* node, float x, float y, int bx, int by) {
    if (!node) return;
    const Vec2 o = designOffset;
    const Size v = engineVisibleSize();
    const Size s = node->getContentSize();
    const Vec2 a = node->getAnchorPoint();
    if (bx & Center)
        x = x + o.x;
    else if (bx & Left)
        x = x + s.width * a.x;
    else if (bx & Right)
        x = v.width - x - s.width * (1 - a.x);
    if (by & Center)
        y = y + o.y;
    else if (by & Bottom)
        y = y + s.height * a.y;
    else if (by & Top)
        y = v.height - y - s.height * (1 - a.y);
    node->setPosition(x, y);
}

void KDVisibleRect::setPosition(engine::Node* node, const Vec2& point, int bx, int by) {
    setPosition(node, point.x, point.y, bx, by);
}

// The same borders as setPosition but for a bare point, with no size or anchor: in a visible width
// of 480, x = 10 with Right gives 470. Left and Bottom need no branch because the visible area is
// measured from there.
Vec2 KDVisibleRect::getPosition(float x, float y, int bx, int by) {
    const Vec2 o = designOffset;
    const Size v = engineVisibleSize();
    if (bx & Center)
        x = x + o.x;
    else if (bx & Right)
        x = v.width - x;
    if (by & Center)
        y = y + o.y;
    else if (by & Top)
        y = v.height - y;
    return Vec2(x, y);
}

void KDVisibleRect::getPosition(std::vector<Vec2>& points, int bx, int by) {
    for (Vec2& p : points)
        p = getPosition(p.x, p.y, bx, by);
}

Rect KDVisibleRect::getRectAdapted(float x, float y, float width, float height, int bx, int by) {
    return Rect(getPositionAdapted(Vec2(x, y), bx, by), Size(width, height));
}

Rect KDVisibleRect::getRectAdapted(const Rect& rect, int bx, int by) {
    return getRectAdapted(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, bx, by);
}

void KDVisibleRect::getRectAdapted(std::vector<Rect>& rects, int bx, int by) {
    for (Rect& r : rects)
        r = getRectAdapted(r, bx, by);
}

Vec2 KDVisibleRect::getCenterOfScene() { return engineVisibleSize().toVec2() * 0.5f; }

// In a visible area of 480x360, a node of 100x50 with anchor 0.5 gives (50, 25, 430, 335). A null
// node gives an empty rectangle.
Rect KDVisibleRect::getMoveRect(engine::Node* node) {
    if (!node) return Rect();
    const Size v = engineVisibleSize();
    const Size s = node->getContentSize();
    const Vec2 a = node->getAnchorPoint();
    return Rect(s.width * a.x, s.height * a.y, v.width - s.width * (1 - a.x), v.height - s.height * (1 - a.y));
}

// Centres the point first, then moves it by one more margin toward the sides asked. With an offset
// of (0, 20), y = 300 gives 340 for top, 300 for bottom and 320 with no flag.
Vec2 KDVisibleRect::getRealPositionForDesignPosition(const Vec2& point, bool top, bool bottom, bool left, bool right) {
    return towardSides(point + designOffset, designOffset, top, bottom, left, right);
}

std::vector<Vec2> KDVisibleRect::getRealPositionForDesignPosition(std::vector<Vec2>& points, bool top, bool bottom,
                                                                  bool left, bool right) {
    for (Vec2& p : points)
        p = getRealPositionForDesignPosition(p, top, bottom, left, right);
    // The caller's vector has been converted in place, and a copy of it is returned; passing it in
    // again would shift the points twice.
    return points;
}

void KDVisibleRect::setPositionZB(engine::Node* node, float x, float y, bool top, bool bottom, bool left, bool right) {
    setPositionZB(node, Vec2(x, y), top, bottom, left, right);
}

void KDVisibleRect::setPositionZB(engine::Node* node, const Vec2& point, bool top, bool bottom, bool left, bool right) {
    if (node) node->setPosition(getRealPositionForDesignPosition(point, top, bottom, left, right));
}

Vec2 KDVisibleRect::getRealPoint(float x, float y, bool top, bool bottom, bool left, bool right) {
    return towardSides(Vec2(x, y) + designOffset, pointOffset, top, bottom, left, right);
}

Rect KDVisibleRect::getRealRect(const Rect& rect, bool top, bool bottom, bool left, bool right) {
    // Only the origin moves; the size stays in design units, which the view's resolution scales.
    return Rect(getRealPositionForDesignPosition(rect.origin, top, bottom, left, right), rect.size);
}

Rect KDVisibleRect::getRealRect(float x, float y, float width, float height, bool top, bool bottom, bool left,
                                bool right) {
    return getRealRect(Rect(x, y, width, height), top, bottom, left, right);
}

std::vector<Rect> KDVisibleRect::getRealRects(const std::vector<Rect>& rects, bool top, bool bottom, bool left,
                                              bool right) {
    std::vector<Rect> result;
    result.reserve(rects.size());
    for (const Rect& r : rects)
        result.push_back(getRealRect(r, top, bottom, left, right));
    return result;
}
