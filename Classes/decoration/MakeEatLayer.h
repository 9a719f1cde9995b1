#pragma once

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"

// A food picture that is bitten away: each bite erases the bite shape from the picture at the
// touched point, and every fifth bite measures the eaten share. An optional inner picture behind
// it is bitten with a smaller shape, so a rim of it shows round every hole. The layer's position
// is the picture's lower-left corner.
class MakeEatLayer : public engine::Layer {
public:
    static engine::RefPtr<MakeEatLayer> create();
    ~MakeEatLayer() override;

    void onEnter() override;
    bool init() override;
    void onExit() override;

    void setRenderTexture(MyRenderTexture* target);
    void setRenderTextureInner(MyRenderTexture* target);
    // Only the texture changes: the bite keeps the default shape's size.
    void setShapeTexture(engine::Texture2D* texture);
    void doEat(const engine::Vec2& worldPoint);
    int getPercent() const { return eatPercent; }

    MyRenderTexture* getRenderTexture() const { return eatRenderTexture.get(); }
    MyRenderTexture* getRenderTextureInner() const { return eatRenderTextureInner.get(); }
    int getEatCount() const { return eatCount; }

    static constexpr const char* kShapePicture = "content/eatShape.png";
    static constexpr int kMeasureEvery = 5;
    static constexpr float kInnerBiteScale = 0.8f;

protected:
    MakeEatLayer();

private:
    void place(MyRenderTexture* target, int zOrder);
    // Erases the shape from the target at the world point, drawn and flushed at once.
    void bite(MyRenderTexture* target, const engine::Vec2& worldPoint);

    engine::RefPtr<MyRenderTexture> eatRenderTexture;
    engine::RefPtr<MyRenderTexture> eatRenderTextureInner;
    engine::RefPtr<engine::Sprite> eatShapeSprite;
    int eatPercent = 0;
    int eatCount = 0;
};
