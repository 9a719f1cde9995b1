#pragma once

#include <string>

#include "burger/BurgerDecorateScene.h"
#include "burger/BurgerEatScene.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/render/Image.h"
#include "tests/game/eating/EatingFixture.h"

class DecorationUtil;

// The burger's last two scenes on the eating fixture's 640 × 960 view, with the configuration
// loaded, a player who has rated (next goes straight on), and gestures that find what they touch
// through the scenes' widgets.
class BurgerFixture : public EatingFixture {
protected:
    void SetUp() override;

    // A fresh decorate scene alone on the stack, as the fry step leaves it, on screen.
    BurgerDecorateScene* runDecorate();
    // Waits for the arrival, drags the patty from its home to `to` in small steps and lifts.
    void dragPatty(BurgerDecorateScene* decorate, engine::Vec2 to);
    // The patty dropped on the bun and the bars up, their scroll hints over.
    void placePatty(BurgerDecorateScene* decorate);
    // Taps category `index` of the bar, then item `n` of the strip, as drawn.
    void tapCategory(BurgerDecorateScene* decorate, int index);
    void tapItem(BurgerDecorateScene* decorate, int n);
    // Taps next and waits for the eat scene to come in; the eat scene on screen, or null.
    BurgerEatScene* pressNext(BurgerDecorateScene* decorate);
    // Bites over the eat scene's burger, a grid a bite apart, until the tracker reports it eaten
    // up (at most `limit` bites); the bites taken.
    int eatBurger(int limit = 400);

    DecorationUtil* sticker(BurgerDecorateScene* decorate, size_t i);
    // The screen's pixel at a design point (y up), as drawn in a new frame.
    static engine::Color4B screenPixel(engine::Vec2 at);
    // The saved picture's pixel (x, y), y up as on the screen.
    static engine::Color4B pixelOf(const engine::Image& image, int x, int y);
    // Whether a colour is that of the cheese, the lettuce or the tomato layers.
    static bool looksCheese(engine::Color4B c) { return c.r > 180 && c.g > 140 && c.b < 120; }
    static bool looksLettuce(engine::Color4B c) { return c.g > c.r + 20 && c.g > c.b + 40; }
    static bool looksTomato(engine::Color4B c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    // The mean colour of the three layers under the top bun of the burger being eaten.
    static engine::Color4B layersColour();
    // The mean colour of the opaque pixels of a bitable picture in a band (rows y0..y1, y up).
    static engine::Color4B meanColour(MyRenderTexture* target, int x0, int x1, int y0, int y1);
    std::string savedPath() const;

    // Saved in the test's screenshot folder, for a person to look at.
    static void screenshot(const std::string& name);

    // The decorate screen's burger origin once it stands in the middle, and the eat screen's.
    static constexpr float kBurgerX = 320, kBurgerY = 540, kEatBurgerY = 340;
    // Where the plate under the bun stands when everything has come in (at half size).
    static inline const engine::Vec2 kPlateAtArrival{160, 520};
};
