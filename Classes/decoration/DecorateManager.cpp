/*
 * Gathers the parts of a food and a drink on layers, then turns them into pictures that can be
 * eaten and drunk. initWithParent prepares the layers, addDecoration fills them by kind, and
 * showFinishedFood draws them into render targets and stacks the results in a container from back
 * to front. From there doEat bites into the eat layers and doDrink lowers the drink on a timer;
 * both lead to _updateFinishedPercent, which sets finished. One instance keeps all this state
 * across scenes until reset puts it back to the start.
 */
#include "decoration/DecorateManager.h"

#include <algorithm>

#include "core/GameApplication.h"
#include "decoration/MakeEatLayer.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {
constexpr const char* kTag = "DecorateManager";
constexpr RenderTexture::PixelFormat kRGBA = RenderTexture::PixelFormat::RGBA8888;
// Partly transparent, so the food's own colours still show through the grey.
const Color4B kInnerGrey(180, 180, 180, 150);

DecorateManager* sInstance = nullptr;

// Render targets here are 1.4 visible widths wide and one or 1.4 visible heights high, in whole pixels.
int snapshotWidth() { return static_cast<int>(visibleSize.width * DecorateManager::kSnapshotScale); }
int snapshotHeight(bool tall) {
    return static_cast<int>(tall ? visibleSize.height * DecorateManager::kSnapshotScale : visibleSize.height);
}

// Every snapshot is cleared to transparent black: a target holds premultiplied pixels, so white
// with alpha 0 would not be transparent but add white to whatever lies below it.
// The layers drawn in order into a new target, cleared first; executed at once. Null (logged) when
// the target cannot be made.
template <class Target> RefPtr<Target> drawLayers(std::initializer_list<Layer*> layers, bool tall, Color4F clear) {
    RefPtr<Target> target =
        Target::create(snapshotWidth(), snapshotHeight(tall), kRGBA, RenderTexture::kDepth24Stencil8);
    if (!target) {
        ELOGE(kTag, "no snapshot of %dx%d", snapshotWidth(), snapshotHeight(tall));
        return nullptr;
    }
    target->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    for (Layer* layer : layers)
        if (layer) target->visit(layer);
    target->end();
    // Callers read the target back or change the drawn nodes right afterwards, so the drawing
    // cannot wait for the end of the frame.
    Renderer::flushCurrent();
    return target;
}

// A layer showing the picture upright, centred at the given place of the container.
RefPtr<Node> holding(RefPtr<Node> picture, Vec2 centre) {
    RefPtr<Layer> layer = Layer::create();
    // Without a picture the layer stays empty, and the caller still gets a node it can add.
    if (picture) {
        picture->setPosition(centre);
        layer->addChild(picture);
    }
    return layer;
}

// The texture of a render target has its rows bottom up, hence the flip. The sprite shares that
// texture, so later drawing into the target shows in it.
RefPtr<Sprite> uprightSprite(RenderTexture* target) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(target->getTexture());
    if (sprite) sprite->setFlippedY(true);
    return sprite;
}

// A copy of the picture that no longer depends on the target (read back, made a texture).
RefPtr<Sprite> copiedSprite(RenderTexture* target) {
    RefPtr<Image> image = target->newImage();
    if (!image) return nullptr;
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image.get());
    return texture ? Sprite::createWithTexture(texture.get()) : nullptr;
}

// A layer that does not exist counts as eaten; otherwise a dish with one eat layer could not be
// finished.
bool reachedFinish(const MakeEatLayer* layer) {
    return !layer || layer->getPercent() >= DecorateManager::kFinishedPercent;
}

// Climbs to the topmost parent; null when that is not a scene, as for a node that is on no stage.
// The node itself must not be null.
Scene* sceneOf(Node* node) {
    while (node->getParent())
        node = node->getParent();
    return dynamic_cast<Scene*>(node);
}
} // namespace

DecorateManager* DecorateManager::getInstance() {
    if (!sInstance) {
        // Held by itself for the whole run and never deleted: no destructor at exit touches render
        // targets after the GL context is gone.
        sInstance = new DecorateManager();
        sInstance->retain();
        sInstance->init();
    }
    return sInstance;
}

DecorateManager::~DecorateManager() = default;

// eatLayer1 and eatLayer2 do not keep their layers alive, so a layer that goes must be dropped
// here before doEat reaches it again. sInstance is read directly, so that the call does not create
// a manager just to forget something.
void DecorateManager::forgetEatLayer(const MakeEatLayer* layer) {
    if (!sInstance || !layer) return;
    if (sInstance->eatLayer1 == layer) sInstance->eatLayer1 = nullptr;
    if (sInstance->eatLayer2 == layer) sInstance->eatLayer2 = nullptr;
}

void DecorateManager::forgetEatLayerOfLeavingScene(MakeEatLayer* layer) {
    if (!sInstance || !layer || (sInstance->eatLayer1 != layer && sInstance->eatLayer2 != layer)) return;
    Scene* scene = sceneOf(layer);
    const auto& stack = Director::getInstance()->getSceneStack();
    // A scene still on the stack, such as one with another pushed over it, comes back with its
    // food, so its eat layer stays known.
    const bool stays =
        scene && std::any_of(stack.begin(), stack.end(), [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
    if (!stays) forgetEatLayer(layer);
}

void DecorateManager::reset() {
    // The timer goes first: a later tick would draw the drink again from state that is cleared
    // below.
    Director::getInstance()->getScheduler()->unschedule(kDrinkTimerKey, this);
    removeAllChildren();
    drinkMaskSprite = nullptr;
    drinkCupTexture = nullptr;
    drinkTexture = nullptr;
    drinkSprite = nullptr;
    // The manager's own reference from getInstance keeps it alive without a parent.
    if (getParent()) removeFromParent();
    // These pointers do not own the layers, which went with removeAllChildren; cleared, they make
    // initWithParent create new ones.
    for (Layer** layer : {&foodBackLayer, &foodLayer, &foodFrontLayer, &drinkBackLayer, &drinkLayer, &drinkEatableLayer,
                          &drinkFrontLayer, &uneatableFrontLayer, &eatableFrontLayer, &extraLayer1, &extraLayer2})
        *layer = nullptr;
    drinkSize = Size();
    eatLayer1 = nullptr;
    eatLayer2 = nullptr;
    drinkLevel = 100;
    finished = false;
}

// The order of the addChild calls is the drawing order: back, drink, food, bag, front, drink
// front, eatable front and the uneatable top. The two eat layers are remembered for doEat, while
// the container owns them.
void DecorateManager::showFinishedFood(Node* container) {
    if (!container) return;
    if (RefPtr<Node> back = getUneatableLayer()) container->addChild(back);
    if (drinkTexture) {
        RefPtr<RenderTexture> drink = drinkTexture;
        // A node has one parent, so the drink first leaves the container of an earlier call.
        drink->removeFromParent();
        container->addChild(drink);
        // Drawn full again, since an earlier drink may have left the picture at a lower level.
        _showDrink(100);
    }
    if (RefPtr<MakeEatLayer> food = getEatableLayer()) {
        container->addChild(food);
        eatLayer1 = food.get();
    }
    // The bag gets a picture of its own under its own name; getFoodFrontLayer leaves it out of the
    // common one.
    if (foodFrontLayer) {
        if (Node* bag = foodFrontLayer->getChildByName(kBagName))
            if (RefPtr<Node> picture = bagSnapshot(bag)) container->addChild(picture);
    }
    if (RefPtr<Node> front = getFoodFrontLayer()) container->addChild(front);
    if (RefPtr<Node> drinkFront = getDrinkFrontLayer()) container->addChild(drinkFront);
    if (RefPtr<MakeEatLayer> eatableFront = getEatableFrontLayer()) {
        container->addChild(eatableFront);
        eatLayer2 = eatableFront.get();
    }
    if (RefPtr<Node> top = getUneatableFrontLayer()) container->addChild(top);
    finished = false;
    drinkLevel = 100;
}

RefPtr<Node> DecorateManager::bagSnapshot(Node* bag) {
    // The target has the bag's size after scaling: 200 × 300 at scale 0.5 gives 100 × 150.
    const Size size(bag->getContentSize().width * bag->getScaleX(), bag->getContentSize().height * bag->getScaleY());
    RefPtr<RenderTexture> target = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                         kRGBA, RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    const Vec2 place = bag->getPosition();
    // The bag is moved to the middle of the small target for the drawing, as at its own place it
    // could lie outside. It goes back only after the flush, when the drawing has been done.
    bag->setPosition(size.width / 2.f, size.height / 2.f);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    target->visit(bag);
    target->end();
    Renderer::flushCurrent();
    bag->setPosition(place);
    RefPtr<Sprite> picture = uprightSprite(target.get());
    if (!picture) return nullptr;
    picture->setPosition(place);
    picture->setName(kBagName);
    return picture;
}

// Replaces the first eat layer alone; a second one set by showFinishedFood stays and still counts
// for the finish.
void DecorateManager::setEatableLayer(MakeEatLayer* layer) {
    eatLayer1 = layer;
    finished = false;
}

void DecorateManager::doEat(const Vec2& worldPoint) {
    if (eatLayer1) eatLayer1->doEat(worldPoint);
    if (eatLayer2) eatLayer2->doEat(worldPoint);
    // Both layers have taken the bite by now, so the check sees their new percentages.
    if (eatLayer1 || eatLayer2) _updateFinishedPercent();
}

namespace {
// A whole-pixel target of the visible size with depth and stencil.
RefPtr<RenderTexture> visibleTarget() {
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height), kRGBA,
                              RenderTexture::kDepth24Stencil8);
    if (!target)
        ELOGE(kTag, "no drink picture of %dx%d", static_cast<int>(visibleSize.width),
              static_cast<int>(visibleSize.height));
    return target;
}

Vec2 visibleCentre() { return Vec2(visibleSize.width / 2.f, visibleSize.height / 2.f); }
} // namespace

// Makes a layer when given none; otherwise empties the given one and adds it again. Adding again
// also places it after its siblings, so the order of the calls decides what is drawn on top.
Layer* DecorateManager::_initLayer(Layer* layer) {
    if (!layer) {
        RefPtr<Layer> made = Layer::create();
        addChild(made);
        return made.get();
    }
    // The parent may hold the last reference, and removeChild would then destroy the layer before
    // it is added again.
    RefPtr<Layer> keep(layer);
    layer->removeAllChildren();
    if (layer->getParent()) layer->getParent()->removeChild(layer, false);
    addChild(layer);
    return layer;
}

// Unlike the drink layers, food layers that exist are left alone, so food decorated earlier
// survives another initWithParent.
void DecorateManager::_initFoodLayer() {
    for (Layer** layer : {&foodBackLayer, &foodLayer, &foodFrontLayer})
        if (!*layer) *layer = _initLayer(nullptr);
}

void DecorateManager::_initDrinkLayer() {
    for (Layer** layer : {&drinkBackLayer, &drinkLayer, &drinkEatableLayer, &drinkFrontLayer})
        *layer = _initLayer(*layer);
}

void DecorateManager::initWithParent(Node* parent, int mode) {
    if (!parent) return;
    if (getParent() != parent) {
        if (getParent()) removeFromParent();
        parent->addChild(this);
    }
    // 0 prepares the food, 1 the drink and any other value both. The front and extra layers below
    // are emptied in every mode.
    if (mode == 0) {
        _initFoodLayer();
    } else if (mode == 1) {
        _initDrinkLayer();
    } else {
        _initFoodLayer();
        _initDrinkLayer();
    }
    for (Layer** layer : {&eatableFrontLayer, &uneatableFrontLayer, &extraLayer1, &extraLayer2})
        *layer = _initLayer(*layer);
}

// The mask blend cuts what is already in a target to the sprite's shape, so the mask has to be
// drawn after the drink. Set it before the drink is added, or the cup picture is drawn uncut.
void DecorateManager::setDrinkMaskSprite(Sprite* sprite) {
    drinkMaskSprite = sprite;
    if (drinkMaskSprite) drinkMaskSprite->setBlendFunc(BlendFunc::MASK);
}

Layer* DecorateManager::layerOfKind(int kind) const {
    switch (kind) {
    case kFoodBackLayer:
        return foodBackLayer;
    case kFoodLayer:
        return foodLayer;
    case kFoodFrontLayer:
        return foodFrontLayer;
    case kDrinkBackLayer:
        return drinkBackLayer;
    case kDrinkLayer:
        return drinkLayer;
    case kDrinkEatableLayer:
        return drinkEatableLayer;
    case kDrinkFrontLayer:
        return drinkFrontLayer;
    case kUneatableFrontLayer:
        return uneatableFrontLayer;
    case kEatableFrontLayer:
        return eatableFrontLayer;
    case kExtraLayer1:
        return extraLayer1;
    case kExtraLayer2:
        return extraLayer2;
    default:
        return nullptr;
    }
}

void DecorateManager::addDecoration(Node* node, int kind, const std::string& name, const Vec2& position, int zOrder) {
    if (!node) return;
    node->setPosition(position);
    if (!name.empty()) node->setName(name);
    // The check relies on the kinds being consecutive from kFoodBackLayer to kExtraLayer2; a new
    // kind has to lie between them. A node of another kind gets its position and name but no
    // parent.
    if (kind < kFoodBackLayer || kind > kExtraLayer2) return;
    Layer* target = layerOfKind(kind);
    if (kind != kDrinkLayer) {
        if (!target) {
            ELOGW(kTag, "no layer of kind %d: the decoration is not shown", kind);
            return;
        }
        // A named decoration replaces the one of the same name on its layer; unnamed ones pile up.
        if (!name.empty())
            if (Node* old = target->getChildByName(name)) target->removeChild(old, true);
        target->addChild(node, zOrder);
        return;
    }
    if (!target) {
        ELOGW(kTag, "no drink layer: the drink is not shown");
        return;
    }
    if (!name.empty())
        if (Node* old = target->getChildByName(name)) target->removeChild(old, true);
    auto* drink = dynamic_cast<Sprite*>(node);
    if (!drink) {
        ELOGW(kTag, "a drink must be a picture");
        return;
    }
    drinkSprite = nullptr;
    if (!drinkTexture) drinkTexture = visibleTarget();
    if (!drinkCupTexture) {
        drinkCupTexture = visibleTarget();
        if (drinkCupTexture) target->addChild(drinkCupTexture);
    }
    // The drink is not added to the layer. drinkSprite holds it as the source for drawing, and the
    // cup texture is what stands on the layer.
    drinkSprite = drink;
    const float height = drink->getContentSize().height;
    // Anchored at the bottom so that the drink sinks from above as its height shrinks. Moving it
    // down by half its height keeps it in place: centre 300 and height 200 put the bottom at 200.
    drink->setAnchorPoint(Vec2(0.5f, 0.f));
    drink->setPosition(position.x, position.y - height / 2.f);
    drink->setBlendFunc(BlendFunc::DISABLE);
    // The full size is kept because _showDrink shortens the rectangle of this same sprite.
    drinkSize = drink->getTextureRect().size;
    if (drinkCupTexture) drinkCupTexture->setPosition(visibleCentre());
    if (drinkMaskSprite) drinkMaskSprite->setPosition(position);
    if (!drinkCupTexture) return;
    drinkCupTexture->begin();
    drinkCupTexture->visit(drink);
    if (drinkMaskSprite) drinkCupTexture->visit(drinkMaskSprite.get());
    drinkCupTexture->end();
    Renderer::flushCurrent();
}

void DecorateManager::_showDrink(int level) {
    ELOGD(kTag, "====update %d", level);
    if (!drinkTexture) drinkTexture = visibleTarget();
    if (!drinkTexture) return;
    drinkTexture->setPosition(visibleCentre());
    // Below empty the picture keeps no rows at all rather than a negative height.
    const int shown = std::clamp(level, 0, 100);
    // Measured from the full size, not from the last rectangle: 80 × 200 at level 60 gives 80 ×
    // 120, and level 100 restores it all.
    if (drinkSprite) drinkSprite->setTextureRect(Rect(0, 0, drinkSize.width, drinkSize.height * shown / 100.f));
    // Cleared each time, or the taller drink of the level before would still show above the new
    // one.
    drinkTexture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    if (drinkSprite && shown > 0) drinkTexture->visit(drinkSprite.get());
    if (drinkMaskSprite) drinkTexture->visit(drinkMaskSprite.get());
    drinkTexture->end();
    Renderer::flushCurrent();
}

void DecorateManager::doDrink() {
    if (!drinkCupTexture) return;
    // The first sip comes at once instead of after one interval; the time passed in is not used.
    _updateDrink(0.1f);
    // Keyed on the manager, not on the running scene, so stopDrink finds it after a scene switch.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { _updateDrink(dt); }, this, kDrinkInterval,
                                                      false, kDrinkTimerKey);
}

void DecorateManager::_updateDrink(float) {
    // Level 0 is still in range, so the timer runs on until a tick finds the level below zero.
    // With a step of 10 that is the tick after -10.
    if (drinkLevel < 0 || drinkLevel > 100) {
        ELOGD(kTag, "====DecorateManager::_updateDrink() stopDrink====%d", drinkLevel);
        stopDrink();
        return;
    }
    drinkLevel -= kDrinkStep;
    _showDrink(drinkLevel);
    _updateFinishedPercent();
}

// Empties the layers but keeps them for new decorations. The extra layers, the eat layers, the
// drink level and finished stay as they are, unlike in reset.
void DecorateManager::reDecorate() {
    drinkMaskSprite = nullptr;
    drinkCupTexture = nullptr;
    drinkTexture = nullptr;
    drinkSprite = nullptr;
    for (Layer* layer : {foodBackLayer, foodFrontLayer, drinkBackLayer, drinkFrontLayer, foodLayer, drinkEatableLayer,
                         drinkLayer, eatableFrontLayer, uneatableFrontLayer})
        if (layer) layer->removeAllChildren();
}

void DecorateManager::saveEatLayer() {
    // Drawn and dropped: nothing keeps these pictures.
    for (std::initializer_list<Layer*> layers :
         {std::initializer_list<Layer*>{foodBackLayer, drinkBackLayer}, std::initializer_list<Layer*>{foodLayer}}) {
        RefPtr<RenderTexture> target = visibleTarget();
        if (!target) return;
        target->beginWithClear(0.f, 0.f, 0.f, 0.f);
        for (Layer* layer : layers)
            if (layer) target->visit(layer);
        target->end();
        Renderer::flushCurrent();
    }
}

void DecorateManager::stopDrink() {
    ELOGD(kTag, "====DecorateManager::stopDrink()====");
    // Key and target must be the pair doDrink scheduled with. The level is kept, so another
    // doDrink goes on from there.
    Director::getInstance()->getScheduler()->unschedule(kDrinkTimerKey, this);
}

void DecorateManager::_updateFinishedPercent() {
    // 110 - level > 80 means a level below 30: 30 gives 80 and is not enough, 29 gives 81 and is.
    // Without a cup there is nothing to drink and this part counts as done.
    const bool drinkDone = !drinkCupTexture || drinkLevel > 100 || 110 - drinkLevel > 80;
    // Sets finished but does not clear it; that is left to reset, showFinishedFood and
    // setEatableLayer.
    if (reachedFinish(eatLayer1) && reachedFinish(eatLayer2) && drinkDone) finished = true;
}

RefPtr<Node> DecorateManager::getUneatableLayer() {
    // Transparent is (0, 0, 0, 0) in a premultiplied picture: white with alpha 0 would lighten
    // everything the snapshot is drawn over.
    RefPtr<RenderTexture> target = drawLayers<RenderTexture>({foodBackLayer, drinkBackLayer}, false, {0, 0, 0, 0});
    if (!target) return nullptr;
    // 0.7 is half of the 1.4 widths, so the snapshot's left edge falls on the container's and
    // everything appears where it stood on its layer. At a width of 1000 the target is 1400 wide
    // and centred at 700.
    return holding(uprightSprite(target.get()), Vec2(visibleSize.width * 0.7f, visibleSize.height * 0.5f));
}

RefPtr<Node> DecorateManager::getFoodFrontLayer() {
    Node* bag = foodFrontLayer ? foodFrontLayer->getChildByName(kBagName) : nullptr;
    // Hidden while the layer is drawn, since showFinishedFood adds the bag separately and it would
    // appear twice.
    if (bag) bag->setVisible(false);
    RefPtr<RenderTexture> target = drawLayers<RenderTexture>({foodFrontLayer}, false, {0, 0, 0, 0});
    // Shown again before the target is checked, so a failed snapshot does not leave the bag
    // hidden.
    if (bag) bag->setVisible(true);
    if (!target) return nullptr;
    return holding(copiedSprite(target.get()), Vec2(visibleSize.width * 0.7f, visibleSize.height * 0.5f));
}

RefPtr<Node> DecorateManager::getDrinkFrontLayer() {
    RefPtr<RenderTexture> target = drawLayers<RenderTexture>({drinkFrontLayer}, false, {0, 0, 0, 0});
    if (!target) return nullptr;
    return holding(target, Vec2(visibleSize.width * 0.7f, visibleSize.height * 0.5f));
}

RefPtr<Node> DecorateManager::getUneatableFrontLayer() {
    RefPtr<RenderTexture> target = drawLayers<RenderTexture>({uneatableFrontLayer}, true, {0, 0, 0, 0});
    if (!target) return nullptr;
    // This target is tall, 1.4 heights, so its centre lies at 0.7 of the height instead of 0.5.
    return holding(copiedSprite(target.get()), Vec2(visibleSize.width * 0.7f, visibleSize.height * 0.7f));
}

namespace {
// The food tinted grey and cut to its outline: the rim that shows round every bite.
RefPtr<MyRenderTexture> innerPicture(MyRenderTexture* main) {
    // The same pixel size as the main picture, so that the two cover each other exactly.
    RefPtr<MyRenderTexture> inner =
        MyRenderTexture::create(main->getPixelsWide(), main->getPixelsHigh(), kRGBA, RenderTexture::kDepth24Stencil8);
    if (!inner) return nullptr;
    const Vec2 centre(main->getPixelsWide() / 2.f, main->getPixelsHigh() / 2.f);
    RefPtr<Sprite> copy = uprightSprite(main);
    RefPtr<Sprite> cut = uprightSprite(main);
    RefPtr<LayerColor> grey = LayerColor::create(kInnerGrey, static_cast<float>(main->getPixelsWide()),
                                                 static_cast<float>(main->getPixelsHigh()));
    if (!copy || !cut || !grey) return nullptr;
    copy->setPosition(centre);
    copy->setBlendFunc(BlendFunc::DISABLE);
    cut->setPosition(centre);
    cut->setBlendFunc(BlendFunc::MASK);
    inner->beginWithClear(0.f, 0.f, 0.f, 0.f);
    inner->visit(copy.get());
    // The grey fills the whole rectangle, even where there is no food; the cut drawn last takes it
    // back to the food's outline, so the three visits must keep this order.
    inner->visit(grey.get());
    inner->visit(cut.get());
    inner->end();
    Renderer::flushCurrent();
    return inner;
}

RefPtr<MakeEatLayer> bitable(std::initializer_list<Layer*> layers) {
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    if (!layer) return nullptr;
    RefPtr<MyRenderTexture> main = drawLayers<MyRenderTexture>(layers, true, {0, 0, 0, 0});
    if (!main) return nullptr;
    RefPtr<MyRenderTexture> inner = innerPicture(main.get());
    layer->setRenderTexture(main.get());
    // The main picture is required, the grey one is not: when it cannot be made the layer is still
    // returned without it.
    if (inner) layer->setRenderTextureInner(inner.get());
    return layer;
}
} // namespace

// Food and the eatable part of the drink share one picture, so a bite can take from both.
RefPtr<MakeEatLayer> DecorateManager::getEatableLayer() { return bitable({foodLayer, drinkEatableLayer}); }

// A separate eat layer, because showFinishedFood places it above the front pictures that lie over
// the main food.
RefPtr<MakeEatLayer> DecorateManager::getEatableFrontLayer() { return bitable({eatableFrontLayer}); }
