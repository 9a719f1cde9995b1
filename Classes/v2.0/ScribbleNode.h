#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "v2.0/Scribble.h"

// A node with a transparent canvas centred on its origin, painted with a brush picture through
// a target picture: where the brush passes, the canvas takes on the target's pixels, so strokes
// reveal the target bit by bit. Targets lie on the canvas by their centre, in canvas pixels.
class ScribbleNode : public engine::Node {
public:
    // Null when the canvas cannot be made (a side under one unit).
    static engine::RefPtr<ScribbleNode> create(const engine::Size& size);
    ~ScribbleNode() override;
    virtual bool init(const engine::Size& size);

    MyRenderTexture* getCanvas() const { return canvas_.get(); }
    Scribble* getScribble() const { return scribble_.get(); }

    // False, with nothing changed, for an empty path or a picture that cannot be loaded.
    bool useBrush(const std::string& picture, Scribble::BrushType type, float scale);
    bool useBrush(Scribble::BrushType type);
    // Loads a target once per path, at the position (default: the canvas centre); false for a
    // picture that cannot be loaded.
    bool addTarget(const std::string& picture, const engine::Vec2& position);
    bool addTarget(const std::string& picture);
    bool useTarget(const std::string& picture, const engine::Vec2& position);
    bool useTarget(const std::string& picture);
    bool useTarget(engine::Sprite* target, const engine::Vec2& position);
    bool useTarget(engine::Sprite* target);
    // Full opacity, white tint, cleared to transparent.
    bool resetCanvas();
    bool setBrushSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    void setAntiAliasingBrush(bool on);
    void antiAliasing();
    void disAntiAliasing();

    // The sprite with its own position, blending and program, without the brush; it lands with
    // the engine's next frame.
    virtual void paint(engine::Sprite* sprite);
    // The picture with its lower-left corner on the canvas's, without the brush; it lands with
    // the engine's next frame.
    virtual void paint(const std::string& picture);
    // One stamp at a world point, drawn at once.
    virtual void paint(const engine::Vec2& point);
    // A stroke between world points, drawn at once.
    virtual void paint(const engine::Vec2& from, const engine::Vec2& to);
    virtual void paint(const std::vector<engine::Vec2>& points);

    const engine::Size& getCanvasSize() const { return canvasSize_; }

protected:
    ScribbleNode();

private:
    void drawPending();

    std::map<std::string, engine::RefPtr<engine::Sprite>> targets_;
    engine::RefPtr<MyRenderTexture> canvas_;
    engine::Size canvasSize_;
    std::unique_ptr<Scribble> scribble_;
    // Whole pictures waiting for the next frame.
    std::vector<engine::RefPtr<engine::Sprite>> pending_;
};
