#pragma once

#include <string>

#include "Unit/ContainerNode.h"
#include "engine/render/NodeGrid.h"

// A container for a liquid: the water picture sits in a grid node inside the stencil, so it
// can ripple, and it can be poured.
class KettleNode : public ContainerNode {
public:
    static engine::RefPtr<KettleNode> create(engine::Node* owner);
    ~KettleNode() override = default;
    bool init(engine::Node* owner) override;

    // The water picture centred on the stencil (made by the first call) at the position.
    void addWater(const std::string& picture, const std::string& mask, const engine::Vec2& position);
    // Shown while pouring; empty keeps the water picture.
    void addPourWater(const std::string& picture) { pourPicture = picture; }
    // One 3 s ripple of that many waves; 0 ripples gently for ever.
    void waveWater(int waves);
    void pourWater();

    engine::NodeGrid* getWaveGrid() const { return waveGrid; }
    engine::Sprite* getWaterSprite() const { return waterSprite; }

protected:
    KettleNode() = default;

private:
    engine::NodeGrid* waveGrid = nullptr;
    engine::Sprite* waterSprite = nullptr;
    std::string waterPicture;
    std::string pourPicture;
};
