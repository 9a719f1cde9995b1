#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

// The brush engine of a brush canvas: a brush sprite drawn once per stamp through a program of
// its own, which takes the stamp's shape from the brush picture and its colours from the target
// picture at the same place, so strokes reveal the target.
class Scribble {
public:
    // How a stamp is blended into the canvas: 0 replaces (or, anti-aliased, blends over with
    // premultiplied alpha), 1 premultiplied over, 2 alpha over, 3 erases by the stamp's alpha,
    // 4 clears.
    using BrushType = int;

    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    // Nothing when the new sprite shows the current target's texture.
    virtual void setTarget(engine::Sprite* target);
    virtual engine::Sprite* getTarget() const { return target_.get(); }

    engine::Sprite* getBrush() const { return brush_.get(); }
    BrushType getBrushType() const { return brushType_; }
    engine::GLProgram* getProgram() const { return program_.get(); }
    const std::string& getProgramName() const { return programName_; }
    // The brush sprite shows the whole texture.
    void setBrush(engine::Texture2D* texture);
    void setBrushTexture();
    void setAntiAliasingBrush(bool on);
    void setBrushAlphaTestValue(float value);
    void setTargetAlphaTestValue(float value);
    void setTargetSolid(bool solid, float rate);
    void setTargetTexture(engine::Sprite* target);
    // Where the stamp at a canvas pixel lies in the target picture.
    void setPaintPosition(const engine::Vec2& canvasPixel);
    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);

    // Stamps at world points; points off the canvas are skipped, and nothing is stamped without
    // a brush picture or a target. The sprite argument is not used.
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& point);
    // A stroke: stamps every quarter brush width (at least one unit) from `from`, `to` excluded.
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to);
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    // The stroke spacing in units, at least 1.
    int getSpacing() const;

private:
    engine::RefPtr<engine::Sprite> brush_;
    BrushType brushType_ = 0;
    engine::RefPtr<engine::Sprite> target_;
    bool antiAliased_ = false;
    engine::RefPtr<engine::GLProgram> program_;
    std::string programName_;
};
