// The engine on its own: a scene that shows what each module draws, for a person to look at.
// Moving, fading and draggable sprites, a label, a clipped picture, a rippling grid, a painted
// render texture, a particle burst, falling boxes, a scroll strip of buttons and an armature.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureAnimation.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Application.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Waves.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A picture drawn in code, so the demo needs no asset for its basic shapes.
RefPtr<Texture2D> discTexture(int size, Color4B inner, Color4B outer) {
    // Four bytes per pixel in rows without padding. The cast comes first so that the product is
    // worked out in size_t and not in int.
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle of the picture to the middle of the pixel, as a share of
            // the radius. With size 96, r is 48: a pixel 24 out gives 0.5, and the corner pixel
            // gives about 1.4, which ends up fully transparent.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp((1.f - d) * r, 0.f, 1.f); // soft edge, one pixel wide
            float t = std::min(d, 1.f);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            // Edge coverage times the alpha blended from inner to outer, brought to 0..1. Halfway
            // out with alphas 255 and 200 and full coverage, this is 227.5 / 255, about 0.89.
            float alpha = a * (inner.a + (outer.a - inner.a) * t) / 255.f;
            // The colours are multiplied by alpha here because the texture is created from
            // premultiplied data; plain colours would leave a bright fringe on the soft edge.
            p[0] = static_cast<uint8_t>((inner.r + (outer.r - inner.r) * t) * alpha);
            p[1] = static_cast<uint8_t>((inner.g + (outer.g - inner.g) * t) * alpha);
            p[2] = static_cast<uint8_t>((inner.b + (outer.b - inner.b) * t) * alpha);
            p[3] = static_cast<uint8_t>(alpha * 255.f);
        }
    return Texture2D::createWithPremultipliedData(px.data(), size, size);
}

RefPtr<Texture2D> stripesTexture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Diagonal bands 16 wide, since x + y is constant along a diagonal: a sum of 15 gives
            // band 0, 16 gives band 1, and 32 is even again.
            bool stripe = ((x + y) / 16) % 2;
            p[0] = stripe ? 255 : 90;
            p[1] = stripe ? 200 : 60;
            p[2] = stripe ? 60 : 180;
            p[3] = 255;
        }
    return Texture2D::createWithPremultipliedData(px.data(), w, h);
}

// Lets a finger drag the node. The lambdas hold a bare pointer, so the node has to live as long as
// its listener can be called.
void addDraggable(Node* node) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node](Touch* touch, Event*) {
        // The touch is brought into the node's own space, so the plain box test from 0,0 still
        // fits when the node is moved, turned or scaled.
        Vec2 local = node->convertToNodeSpace(touch->getLocation());
        Size s = node->getContentSize();
        return Rect(0, 0, s.width, s.height).containsPoint(local);
    };
    // The movement is added to a position in the parent's units, so the node follows the finger
    // exactly only under a parent that is neither scaled nor turned, such as the scene itself.
    listener->onTouchMoved = [node](Touch* touch, Event*) { node->setPosition(node->getPosition() + touch->getDelta()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// Builds everything from the director's visible size, so the view and its design size must be set
// first. Most heights are measured down from the top edge; the floor, the boxes and the button
// strip are measured up from the bottom.
RefPtr<Scene> buildDemoScene() {
    RefPtr<PhysicsScene> scene = PhysicsScene::create();
    Size vs = Director::getInstance()->getVisibleSize();

    auto sky = LayerGradient::create({255, 236, 200, 255}, {140, 210, 255, 255}, {0, 1});
    scene->addChild(sky, -10);

    auto title = Label::createWithTTF("Engine demo", "fonts/Chewy.ttf", 48);
    // Without the label, the rest of the scene is still built.
    if (title) {
        title->setTextColor({250, 94, 123, 255});
        title->setPosition(vs.width / 2, vs.height - 60);
        scene->addChild(title, 5);
    }

    // Moving, fading and draggable sprites.
    auto ball = Sprite::createWithTexture(discTexture(96, {255, 250, 170, 255}, {255, 120, 40, 255}));
    ball->setPosition(120, vs.height - 180);
    // The ball goes from x 120 to 520 and back. The two moves are relative and cancel out, so
    // repeating them does not make it drift.
    auto there = MoveBy::create(1.5f, {400, 0});
    ball->runAction(RepeatForever::create(Sequence::create(there, MoveBy::create(1.5f, {-400, 0}))));
    scene->addChild(ball);

    auto ghost = Sprite::createWithTexture(discTexture(80, {200, 255, 210, 255}, {40, 160, 90, 255}));
    ghost->setPosition(vs.width / 2, vs.height - 300);
    ghost->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.f), FadeIn::create(1.f))));
    scene->addChild(ghost);

    auto handle = Sprite::createWithTexture(discTexture(110, {210, 220, 255, 255}, {90, 90, 230, 255}));
    handle->setPosition(vs.width - 110, vs.height - 300);
    addDraggable(handle);
    scene->addChild(handle, 4);

    // A striped picture seen through a round stencil.
    auto stencil = Sprite::createWithTexture(discTexture(160, {255, 255, 255, 255}, {255, 255, 255, 255}));
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(Sprite::createWithTexture(stripesTexture(220, 220)));
    clip->setPosition(130, vs.height - 470);
    scene->addChild(clip);

    // The same stripes rippling through a grid.
    auto grid = NodeGrid::create();
    auto wavy = Sprite::createWithTexture(stripesTexture(200, 160));
    wavy->setPosition(0, 0);
    grid->addChild(wavy);
    grid->setPosition(vs.width - 150, vs.height - 470);
    grid->runAction(RepeatForever::create(Waves::create(2.f, 12, 10, 2, 8.f, true, true)));
    scene->addChild(grid);

    // A canvas painted with a brush along a curve, one stamp per frame.
    auto canvas = RenderTexture::create(260, 200);
    canvas->setPosition(160, vs.height - 690);
    // Cleared once here and not in the scheduled step, so the stamps add up to a line.
    canvas->clear(1, 1, 1, 0.85f);
    scene->addChild(canvas);
    // The brush is never added to the scene; the scheduled lambda's reference is what keeps it
    // alive.
    RefPtr<Sprite> brush = Sprite::createWithTexture(discTexture(28, {255, 80, 80, 255}, {200, 0, 60, 200}));
    // The counter is shared, so a lambda that is not mutable can advance it and copies of the
    // lambda would count on together.
    auto stroke = std::make_shared<int>(0);
    // The canvas is captured as a bare pointer: its own timer holds the lambda, and a counted
    // reference would keep the canvas alive through itself.
    canvas->schedule(
        [canvas = canvas.get(), brush, stroke](float) {
            // Runs from 0 to 239/240 and starts again after 240 frames.
            float t = static_cast<float>((*stroke)++ % 240) / 240.f;
            // One and a half sine waves across the canvas. At step 40, t is 1/6 and the sine is 1,
            // so the brush is at about x 57, y 170. Heights stay within 30 to 170, which leaves
            // room for the 28 wide brush in a canvas 200 high.
            brush->setPosition(20 + 220 * t, 100 + 70 * std::sin(t * 6.2832f * 1.5f));
            canvas->begin();
            canvas->visit(brush.get());
            canvas->end();
        },
        "paint");

    // A sparkle burst every two seconds.
    ParticleDefinition sparks;
    sparks.maxParticles = 120;
    // Emission of 0.3 s plus the longest life, 1.2 + 0.4 s, makes 1.9 s, so a burst is gone before
    // the 2 s timer starts the next one.
    sparks.duration = 0.3f;
    sparks.life = 1.2f;
    sparks.lifeVariance = 0.4f;
    sparks.angle = 90;
    // Half a turn to either side of 90 degrees covers all directions.
    sparks.angleVariance = 180;
    sparks.speed = 220;
    sparks.speedVariance = 60;
    sparks.gravity = {0, -300};
    sparks.startSize = 22;
    sparks.endSize = 4;
    sparks.startColor = {1, 0.9f, 0.3f, 1};
    sparks.endColor = {1, 0.3f, 0.5f, 0};
    sparks.blend = {1, 0x303};
    auto burst = ParticleSystem::createWithDefinition(sparks);
    if (burst) {
        burst->setTexture(discTexture(32, {255, 255, 255, 255}, {255, 255, 255, 0}));
        burst->setPosition(vs.width / 2, vs.height - 540);
        // The timer belongs to the burst, so the bare pointer is enough and avoids a reference
        // cycle.
        burst->schedule([b = burst.get()](float) { b->resetSystem(); }, 2.f, "again");
        scene->addChild(burst, 6);
    }

    // Boxes falling onto a floor.
    auto floor = LayerColor::create({120, 80, 50, 255}, vs.width, 30);
    floor->setPosition(0, 250);
    scene->addChild(floor);
    auto floorBody = PhysicsBody::createBox({vs.width, 30});
    floorBody->setDynamic(false);
    // The layer is placed by its lower left corner but the body by its middle, so the body gets a
    // node of its own: the layer spans 250 to 280, and its middle is 265.
    auto floorAnchor = Node::create();
    floorAnchor->setPosition(vs.width / 2, 265);
    scene->addChild(floorAnchor);
    floorBody->attachTo(floorAnchor);
    for (int i = 0; i < 6; ++i) {
        // The casts are needed inside braces, and the values stay within a byte: the last box has
        // red 230 and blue 105.
        auto box = LayerColor::create({static_cast<uint8_t>(80 + 30 * i), 170, static_cast<uint8_t>(230 - 25 * i), 255}, 44, 44);
        // Makes the position mean the middle of the box, so that picture and body cover the same
        // square and turn about the same point.
        box->setIgnoreAnchorPointForPosition(false);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(180 + 50 * i, 420 + 70 * i);
        box->setRotation(12.f * i);
        scene->addChild(box);
        PhysicsBody::createBox({44, 44})->attachTo(box);
    }

    // A strip of buttons that scrolls sideways.
    auto strip = ScrollView::create();
    strip->setDirection(ScrollView::Direction::Horizontal);
    strip->setContentSize({vs.width - 40, 120});
    // Wide enough for all twelve buttons: the last has its middle at 60 + 115 * 11 = 1325 and ends
    // at 1375.
    strip->setInnerContainerSize({1400, 120});
    strip->setPosition({20, 90});
    for (int i = 0; i < 12; ++i) {
        auto button = Button::create();
        auto face = Sprite::createWithTexture(discTexture(100, {255, 255, 255, 255}, {static_cast<uint8_t>(40 + 18 * i), 180, 120, 255}));
        // The middle of the 100 by 100 button that holds it.
        face->setPosition(50, 50);
        button->setContentSize({100, 100});
        button->addChild(face);
        button->setPosition({60.f + 115.f * i, 60.f});
        strip->addChild(button);
    }
    scene->addChild(strip, 3);

    // The pack's loading armature, when the pack has it.
    auto* store = ArmatureDataManager::getInstance();
    // Both picture sheets belong to the same armature. If the first cannot be added the second is
    // not tried, and the demo goes on without the armature.
    if (store->addArmatureFileInfo("loading/loading0.png", "loading/loading0.plist", "loading/loading.ExportJson") &&
        store->addArmatureFileInfo("loading/loading1.png", "loading/loading1.plist", "loading/loading.ExportJson")) {
        if (auto armature = Armature::create("loading")) {
            armature->setPosition(vs.width - 150, vs.height - 720);
            armature->setScale(0.5f);
            armature->getAnimation()->playWithIndex(0, -1, 1);
            scene->addChild(armature, 2);
        }
    }
    return scene;
}

class DemoApplication : public Application {
public:
    void initGLContextAttrs() override { setGLContextAttrs(GLContextAttrs{}); }

    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // A view that has already been set is kept.
        if (!director->getOpenGLView()) {
            RefPtr<GLView> view = GLView::create("engine demo");
            if (!view) return true; // the launcher reports the missing surface
            director->setOpenGLView(view);
        }
        GLView* view = director->getOpenGLView();
        Size frame = view->getFrameSize();
        // The smaller ratio wins, so at least 640 by 960 units are visible. A 1280x1600 frame has
        // ratios 2 and 1.67 and gets a design size of 768 by 960. As that has the frame's own
        // proportions, NoBorder has nothing to crop.
        float scale = std::min(frame.width / 640.f, frame.height / 960.f);
        view->setDesignResolutionSize(frame.width / scale, frame.height / scale, ResolutionPolicy::NoBorder);
        // Comes after the design size, which the scene's layout reads.
        director->runWithScene(buildDemoScene());
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

} // namespace

// C linkage keeps the name unmangled, so that code outside can link to it. The application is made
// on the heap because it has to outlive this call.
extern "C" void engine_app_init(void*) { new DemoApplication(); }
