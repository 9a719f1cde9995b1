#pragma once

#include "engine/render/LayerColor.h"

namespace engine {

// A rectangle shaded from a start colour to an end colour along a direction vector (from the
// start side to the end side). With compressed interpolation (the default) the pure start colour
// sits at the corner the vector leaves from and the pure end colour at the opposite corner, for
// any vector; without it the gradient spans the rectangle's diagonal, so the pure colours reach
// the corners only for diagonal vectors. The node's opacity multiplies both.
class LayerGradient : public LayerColor {
public:
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end);
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { start_.r = color.r, start_.g = color.g, start_.b = color.b; }
    void setEndColor(const Color3B& color) { end_.r = color.r, end_.g = color.g, end_.b = color.b; }
    void setStartOpacity(uint8_t opacity) { start_.a = opacity; }
    void setEndOpacity(uint8_t opacity) { end_.a = opacity; }
    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    // A zero vector keeps the previous one.
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return vector_; }
    void setCompressedInterpolation(bool compressed) { compressed_ = compressed; }
    bool isCompressedInterpolation() const { return compressed_; }

protected:
    LayerGradient() = default;
    void cornerColors(Color4F corners[4]) const override;

private:
    Color4B start_, end_;
    Vec2 vector_{0.f, -1.f};
    bool compressed_ = true;
};

} // namespace engine
