#pragma once

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A node whose canvas covers its box from (0, 0) to its size, on which a brush picture is
// stamped as it is, for lines of sauce. The owner paints through paint(); the node's own
// listener paints only while drawing is on, and reports every touch to an optional callable.
class ScribbleSauce : public engine::Node {
public:
    enum class touchType { began = 0, moved = 1, ended = 2, cancelled = 3 };

    static engine::RefPtr<ScribbleSauce> create(const engine::Size& size);
    ~ScribbleSauce() override = default;
    bool init(const engine::Size& size);

    // The brush is held until the next setBrush, so a cache purge cannot free it.
    void setBrush(engine::Sprite* sprite);
    void setBrush(engine::Texture2D* texture);
    engine::Texture2D* getBrush() const { return brush_.get(); }
    // One stamp at a world point, without the draw colour or the brush scale.
    void paint(const engine::Vec2& point);
    // Stamps every 3 units from `from` (world), `to` excluded, tinted and scaled.
    void paint(const engine::Vec2& from, const engine::Vec2& to);
    void paint(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points, engine::Texture2D* texture);
    std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, int spacing) const;
    // Clears the canvas to transparent; the brush stays.
    void reset();
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }

    virtual engine::Color3B getDrawColor() const { return drawColor_; }
    virtual void setDrawColor(const engine::Color3B& colour) { drawColor_ = colour; }
    virtual float getBrushScale() const { return brushScale_; }
    virtual void setBrushScale(float scale) { brushScale_ = scale; }
    virtual bool getTouchBeginEnable() const { return touchBeginEnable_; }
    virtual void setTouchBeginEnable(bool enable) { touchBeginEnable_ = enable; }

    engine::RenderTexture* getCanvas() const { return canvas_.get(); }

    // Told of the listener's touches; skipped while empty.
    std::function<void(engine::Touch*, touchType)> touchCallback;

protected:
    ScribbleSauce() = default;

private:
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void report(engine::Touch* touch, touchType type);

    engine::Color3B drawColor_ = engine::Color3B::WHITE;
    float brushScale_ = 1.f;
    bool touchBeginEnable_ = false;
    engine::Size canvasSize_;
    engine::RefPtr<engine::RenderTexture> canvas_;
    engine::RefPtr<engine::Texture2D> brush_;
    bool drawing_ = false;
};
