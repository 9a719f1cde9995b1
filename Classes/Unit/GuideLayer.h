#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

// The hint layer of a step scene: one animated hint at a time (a dragging, tapping, nodding or
// turning finger, a shaking picture, a stirring mark, sweeping arrows, an arrow mark or a
// pulsing picture), each repeating with the delay at the head of every repetition until it is
// removed or replaced. It has no touch handling.
class GuideLayer : public engine::Layer {
public:
    static engine::RefPtr<GuideLayer> create();
    ~GuideLayer() override = default;
    bool init() override;

    void showGuideMove(const engine::Vec2& start, const engine::Vec2& end, float delay);
    void showGuideTap(const engine::Vec2& point, float delay);
    // The tap hint; with `facingRight` false the finger is mirrored horizontally.
    void showGuideTapDirection(const engine::Vec2& point, bool facingRight, float delay);
    void showGuideTapVertical(const engine::Vec2& point, float delay);
    void showGuideTapHorizonal(const engine::Vec2& point, float delay);
    void showGuideShake(const engine::Vec2& point, float delay);
    void showGuideRotateRight(const engine::Vec2& point, float delay);
    void showGuideRotateLeft(const engine::Vec2& point, float delay);
    void showGuideMix(const engine::Vec2& point, float delay);
    // Two arrows sweeping outwards; replaces only an earlier pair of arrows.
    void showGuideScrollHorizonal(const engine::Vec2& point, float delay);
    // 1 and -1: round arrows; 2 and -2: a button mark above or below the point; else a side mark.
    void showGuideArrow(const engine::Vec2& point, int kind, float delay);
    void showGuide(const std::string& picture, const engine::Vec2& point, float delay);
    void removeGuide();
    engine::Sprite* getGuide() const { return guideSprite; }

    // The current hint sprite, a child of the layer; null when there is none.
    engine::Sprite* guideSprite = nullptr;

private:
    // Replaces the current hint with a sprite of the picture; null when it cannot be loaded.
    engine::Sprite* startGuide(const std::string& picture, const engine::Vec2& point, const engine::Vec2& anchor);
    void tapGesture(const engine::Vec2& point, float delay);
    void nodGesture(const engine::Vec2& point, const engine::Vec2& offset, float delay);
    void rotateGesture(const engine::Vec2& point, float degrees, float delay);
};
