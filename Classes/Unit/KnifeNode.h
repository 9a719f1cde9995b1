#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// A twisting cutter: a handle over a round blade that spins while the knife circles a point.
// The spinning blade shows only outside a mask, over a resting copy of the blade. Its parts are
// placed from the layout "KnifeNode.csb", read at creation and never shown.
class KnifeNode : public engine::Node {
public:
    static engine::RefPtr<KnifeNode> create();
    ~KnifeNode() override = default;
    bool init() override;

    // The blade turns 360° a second for ever; the whole knife turns once in 1 s.
    void startWork();
    // Shows the resting blade and stops the spinning one.
    void stopWork();
    // Works along a 1 s spiral about the centre out (or in) to the radius, then stops.
    void cut(const engine::Vec2& centre, float radius);

    engine::ClippingNode* getBladeClip() const { return bladeClip; }
    engine::Sprite* getRestingBlade() const { return restingBlade; }
    engine::Sprite* getSpinningBlade() const { return spinningBlade; }
    engine::Sprite* getHandle() const { return handle; }

protected:
    KnifeNode() = default;

private:
    engine::ClippingNode* bladeClip = nullptr;
    engine::Sprite* restingBlade = nullptr;
    engine::Sprite* spinningBlade = nullptr;
    engine::Sprite* handle = nullptr;
};
