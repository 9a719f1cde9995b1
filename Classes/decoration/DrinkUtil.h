#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A glass of soda: a glass back and front round a drink picture cut to the glass by a mask. The
// level moves frame by frame (up while filling, down while a finger holding the glass drinks) and
// the drink stretches to it; the glass can become a finished cup with a straw and bubbles, swap
// its soda with a fade, and save the drink as "water.png" in the writable folder.
class DrinkUtil : public engine::Layer {
public:
    static engine::RefPtr<DrinkUtil> create();
    ~DrinkUtil() override;

    void update(float dt) override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Builds the glass with drink picture number `drinkIndex`; false when a picture is missing.
    bool initWithIndex(int glassIndex, int drinkIndex);
    // The cup, the straw (mirrored unless `strawAsDrawn`) and the bubbles, full at once.
    void showFinished(bool strawAsDrawn);
    void updateWater(int sodaIndex);
    void setWaterPercent(int percent);
    void addWater(float step);
    void pauseAddWater();
    void resumeAddWater();
    // False when the picture cannot be drawn or written.
    bool saveWaterImage();
    engine::RefPtr<DrinkUtil> clone() const;

    float getWaterLevel() const { return waterLevel; }
    int getWaterPercent() const { return waterPercent; }
    int getWaterIndex() const { return waterIndex; }
    engine::Sprite* getWaterSprite() const { return waterSprite.get(); }
    engine::ClippingNode* getWaterClip() const { return waterClip.get(); }

    static constexpr const char* kSodaName = "soda";
    static constexpr const char* kBubbleName = "bubble";
    static constexpr float kFillStep = 5.f;
    static constexpr float kDrinkStep = -2.f;

    // A touch on the glass drinks; nothing sets it but its owner.
    bool canDrink = false;

private:
    DrinkUtil() = default;
    // The drink picture's unscaled height; 0 before the glass is built.
    float drinkHeight() const;
    engine::Rect touchArea() const;

    engine::RefPtr<engine::Sprite> glassBackSprite;
    engine::RefPtr<engine::Sprite> glassFrontSprite;
    engine::RefPtr<engine::Sprite> finishedCupSprite;
    engine::RefPtr<engine::Sprite> strawSprite;
    engine::RefPtr<engine::Sprite> waterSprite;
    engine::RefPtr<engine::ClippingNode> waterClip;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    float waterLevel = 0.f;
    float waterStep = kFillStep;
    int waterPercent = 100;
    int glassIndex = 0;
    int waterIndex = 0;
};
