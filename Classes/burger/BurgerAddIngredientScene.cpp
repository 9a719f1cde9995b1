/*
 * Runs the mixing step as a chain of timed actions and drag events. _showIngredient() brings in
 * props in pairs; dragging one drives dragNodeTouchMoved(), which loads a spoon at its source and
 * starts _pourIngredient() over the bowl. A finished ingredient goes to _complete(), which ticks
 * the recipe row and, through _finishAdd(), sends the props away and counts. Even counts bring the
 * next pair, and the eighth leads to _finish() and the next scene. A prop's tag carries its
 * ingredient number, and its dragState and user object decide whether it must be dipped first.
 */
#include "burger/BurgerAddIngredientScene.h"

#include <array>

#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "burger/BurgerWearGloveScene.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
const char* const kTag = "BurgerAddIngredient";
constexpr int kBurger = 3;
constexpr int kMenuTag = 20;

// Indexed by Ingredient, so the order has to follow the enum: kOnions is 2 and gives
// vo_add_onion.mp3.
const char* const kVoices[] = {"vo_add_beef.mp3", "vo_add_milk.mp3",   "vo_add_onion.mp3",  "vo_add_sauce.mp3",
                               "vo_add_salt.mp3", "vo_add_garlic.mp3", "vo_add_pepper.mp3", "vo_add_egg.mp3"};
// The card lists the ingredients in another order than the enum: kOnions (2) is row 5 and kEgg (7)
// is row 3.
constexpr std::array<int, 8> kRows = {1, 2, 5, 4, 7, 6, 8, 3};

Vec2 width() { return Vec2(visibleSize.width, 0); }
} // namespace

RefPtr<Scene> BurgerAddIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<BurgerAddIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<BurgerAddIngredientScene> BurgerAddIngredientScene::create() {
    RefPtr<BurgerAddIngredientScene> step(new BurgerAddIngredientScene());
    if (!step->init()) return nullptr;
    return step;
}

BurgerAddIngredientScene::~BurgerAddIngredientScene() = default;

int BurgerAddIngredientScene::recipeRow(int ingredient) {
    return ingredient >= 0 && ingredient < kIngredientCount ? kRows[static_cast<size_t>(ingredient)] : -1;
}

void BurgerAddIngredientScene::_initData() { setExPath("content/make/burger/1/"); }

void BurgerAddIngredientScene::onEnter() { ExtensionScene::onEnter(); }

bool BurgerAddIngredientScene::init() {
    if (!ExtensionScene::init()) return false;
    // The folder has to be set before the first localPath() call, which builds the asset names
    // from it.
    _initData();
    if ((background = StepHelp::addSprite(bgLayer, localRootPath("bg/bg_make1.jpg"))))
        background->setPosition(visibleSize.toVec2() * 0.5f);
    _showBowl();
    AudioHelp::getInstance()->playEffect("vo_make_beef_patty.mp3");
    // Beef appears 2 s in and milk 4 s in. Later pairs are started by _finishAdd(), with the same
    // 2 s between the two.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { _showIngredient(kBeef); }),
                               DelayTime::create(2.f), CallFunc::create([this] { _showIngredient(kMilk); })));
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get(), 10);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// The bowl picture and what lies in it are separate nodes. bowlContent stands at its final place
// from the start, while the bowl still slides in, and the ingredient pictures are positioned
// relative to it.
void BurgerAddIngredientScene::_showBowl() {
    if ((bowl = StepHelp::addSprite(contentLayer, localPath("bowl.png")))) StepHelp::slideIn(bowl, {320, 330}, width());
    RefPtr<Node> content = Node::create();
    contentLayer->addChild(content.get(), 5);
    KDVisibleRect::setPosition(content.get(), 350, 360, KDVisibleRect::Center, KDVisibleRect::Center);
    bowlContent = content.get();
}

Sprite* BurgerAddIngredientScene::_addSource(const std::string& picture, const Vec2& at) {
    Sprite* source = StepHelp::addSprite(contentLayer, localPath(picture));
    StepHelp::slideIn(source, at, width());
    return source;
}

// Creates a draggable prop, tagged with its ingredient for the drag handlers, and slides it to its
// place. With touchableWhileEntering false it ignores touches until the slide ends, and the spot
// it then stands on becomes its home for back(). Returns null if the node cannot be created;
// _showIngredient() tests for that.
DragNode* BurgerAddIngredientScene::_addProp(int ingredient, const std::string& picture, const char* name,
                                             const Vec2& at, bool touchableWhileEntering) {
    RefPtr<DragNode> prop = _createDrageNode(localPath(picture), true);
    if (!prop) return nullptr;
    prop->setName(name);
    prop->setTag(ingredient);
    contentLayer->addChild(prop.get());
    DragNode* p = prop.get();
    if (touchableWhileEntering) {
        StepHelp::slideIn(p, at, width());
    } else {
        p->setTouchEnabled(false);
        StepHelp::slideIn(p, at, width(), [p] {
            p->setOrgPositionDefault();
            p->setTouchEnabled(true);
        });
    }
    return p;
}

void BurgerAddIngredientScene::_showIngredient(int ingredient) {
    if (ingredient < 0 || ingredient >= kIngredientCount) return;
    AudioHelp::getInstance()->playEffect(kVoices[ingredient]);
    auto shadow = [this](DragNode* prop, const char* picture) {
        if (!prop) return;
        if (Sprite* s = StepHelp::addSprite(prop, localPath(picture), -1)) s->setName("shadow");
    };
    auto contents = [this](DragNode* prop, const char* picture) -> Sprite* {
        return prop ? StepHelp::addSprite(prop, localPath(picture)) : nullptr;
    };
    // A spoon's container travels as its user object. dragNodeTouchMoved() takes a prop without
    // one as needing no dip, so plates, bowls and the egg go without it.
    auto spoonOf = [](DragNode* spoon, Sprite* source) {
        if (spoon && source) spoon->setUserObject(RefPtr<Ref>(source));
    };
    switch (ingredient) {
    case kBeef:
        beefPlate = _addProp(kBeef, "beef_plate.png", "beaf", {215, 780}, true);
        shadow(beefPlate, "beef_plate1.png");
        beefOnPlate = contents(beefPlate, "beef_plate2.png");
        break;
    case kMilk:
        milkSource = _addSource("milk_1.png", {450, 760});
        milkSpoon = _addProp(kMilk, "milk_spoon.png", "milk_spoon", {580, 770}, false);
        spoonOf(milkSpoon, milkSource);
        shadow(milkSpoon, "milk_spoon_shadow.png");
        break;
    case kOnions:
        onionBowl = _addProp(kOnions, "onions_bowl.png", "onion", {215, 780}, true);
        shadow(onionBowl, "onions_bowl1.png");
        onionsInBowl = contents(onionBowl, "onions.png");
        break;
    case kSauce:
        sauceSource = _addSource("sauce.png", {450, 780});
        sauceSpoon = _addProp(kSauce, "sauce1.png", "sauce_spoon", {500, 780}, false);
        spoonOf(sauceSpoon, sauceSource);
        shadow(sauceSpoon, "sauce2.png");
        break;
    case kSalt:
        saltSource = _addSource("slat.png", {215, 780});
        saltSpoon = _addProp(kSalt, "salt_spoon_1.png", "salt_spoon", {230, 750}, false);
        spoonOf(saltSpoon, saltSource);
        if (saltSpoon) saltSpoon->setActionPoint({33, 80});
        shadow(saltSpoon, "salt_spoon_2.png");
        break;
    case kGarlic:
        garlicBowl = _addProp(kGarlic, "garlic_bowl.png", "grill", {450, 780}, true);
        shadow(garlicBowl, "garlic_bowl1.png");
        garlicInBowl = contents(garlicBowl, "garlic.png");
        break;
    case kPepper:
        pepperSource = _addSource("pepper.png", {215, 780});
        pepperSpoon = _addProp(kPepper, "pepper_1.png", "pepper_spoon", {260, 760}, false);
        spoonOf(pepperSpoon, pepperSource);
        if (pepperSpoon) pepperSpoon->setActionPoint({34, 15});
        break;
    case kEgg:
        egg = _addProp(kEgg, "egg.png", "egg", {450, 780}, false);
        shadow(egg, "egg_shadow.png");
        break;
    default:
        break;
    }
}

void BurgerAddIngredientScene::_hideShadow(DragNode* prop) {
    if (Node* shadow = prop ? prop->getChildByName("shadow") : nullptr) shadow->setVisible(false);
}

// Turns an empty spoon into a loaded one: swaps the drag picture for the dipped one and lays the
// load on it as a named child, which _drainLoad() later looks up by the same name. Ingredients
// without a spoon reach the default and change nothing.
void BurgerAddIngredientScene::_getIngredient(DragNode* prop, int ingredient) {
    const char* dipped = nullptr;
    const char* load = nullptr;
    const char* loadName = nullptr;
    switch (ingredient) {
    case kMilk:
        dipped = "milk_spoon1_1.png", load = "milk_spoon1_2.png", loadName = "milk";
        break;
    case kSauce:
        dipped = "sauce_spoon.png", load = "sauce_spoon3.png", loadName = "sauce";
        break;
    case kSalt:
        dipped = "salt_spoon.png", load = "salt_spoon1.png", loadName = "salt";
        break;
    case kPepper:
        dipped = "pepper_spoon1.png", load = "pepper_spoon2.png", loadName = "pepper";
        break;
    default:
        return;
    }
    if (RefPtr<Sprite> picture = Sprite::create(localPath(dipped))) prop->setDragSprite(picture.get());
    // On the second milk dip the load from the first is still there and is used again.
    Node* loaded = prop->getChildByName(loadName);
    if (!loaded) {
        if ((loaded = StepHelp::addSprite(prop, localPath(load)))) loaded->setName(loadName);
    }
    if (!loaded) return;
    // _drainLoad() left a used load at a scale of 0.3, faded out and, for milk, shifted by (-60,
    // -20); all three are reset.
    loaded->setScale(1.f);
    loaded->setOpacity(255);
    loaded->setPosition(Vec2::ZERO);
}

void BurgerAddIngredientScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    // Lifts the prop over the bowl contents at 5 and the particles at 10 while it is dragged.
    prop->setLocalZOrder(20);
    _hideShadow(prop);
}

// dragState 0 means not loaded yet, 1 means ready to pour. A prop with a source reaches 1 when its
// position enters the source's box; one without reaches 1 on its first move. The pour test comes
// first, so loading and pouring take two separate move events. Without a bowl nothing happens.
void BurgerAddIngredientScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    if (!bowl) return;
    if (prop->dragState == 1) {
        // Prop, bowl and sources are all children of contentLayer, so their positions and boxes
        // can be compared directly.
        if (bowl->getBoundingBox().containsPoint(prop->getPosition())) {
            // dragState stays 1 during the pour, so switching touch off is what keeps another move
            // from pouring the same load twice.
            prop->setTouchEnabled(false);
            _pourIngredient(prop, prop->getTag());
        }
        return;
    }
    if (prop->dragState != 0) return;
    auto* source = dynamic_cast<Node*>(prop->getUserObject());
    if (!source) {
        prop->dragState = 1;
    } else if (source->getBoundingBox().containsPoint(prop->getPosition())) {
        _getIngredient(prop, prop->getTag());
        prop->dragState = 1;
    }
}

void BurgerAddIngredientScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}

void BurgerAddIngredientScene::dragNodeClicked(DragNode*, const Vec2&) {}

Sprite* BurgerAddIngredientScene::_intoBowl(const std::string& picture, const Vec2& at) {
    Sprite* sprite = StepHelp::addSprite(bowlContent, localPath(picture));
    if (sprite) sprite->setPosition(at);
    return sprite;
}

// Invisible at first, the picture grows from 0.2 to its given scale between 0.5 s and 2.5 s, in
// step with the load shrinking in _drainLoad(). The fade takes just the first second of that.
void BurgerAddIngredientScene::_growIn(Sprite* sprite, float scale) {
    if (!sprite) return;
    sprite->setOpacity(0);
    sprite->setScale(0.2f);
    sprite->runAction(
        Sequence::create(DelayTime::create(0.5f), Spawn::create(ScaleTo::create(2.f, scale), FadeIn::create(1.f))));
}

// Moves the load by the given offset, in the spoon's own coordinates, while it shrinks, then fades
// it and calls drained. The whole takes 0.5 + 2 + 0.3 = 2.8 s, and drained is where the caller
// ends the pour.
void BurgerAddIngredientScene::_drainLoad(DragNode* spoon, const char* loadName, const Vec2& by,
                                          std::function<void()> drained) {
    Node* load = spoon->getChildByName(loadName);
    auto drain =
        Sequence::create(DelayTime::create(0.5f), Spawn::create(MoveBy::create(2.f, by), ScaleTo::create(2.f, 0.3f)),
                         FadeOut::create(0.3f), CallFunc::create(std::move(drained)));
    // Without a load the pour still ends on time.
    if (load)
        load->runAction(drain.get());
    else
        runAction(drain.get());
}

// Shows the poured liquid as a child of the spoon. The name "stream" is what removeStream in
// _pourIngredient() looks for. If the frames cannot be built, the first picture stays as a still.
void BurgerAddIngredientScene::_playStream(DragNode* spoon, const std::string& first, const std::string& prefix,
                                           int from, int to) {
    Sprite* stream = StepHelp::addSprite(spoon, localPath(first));
    if (!stream) return;
    stream->setName("stream");
    if (RefPtr<Animate> frames = AnimationHelp::createAnimate(localPath(prefix), from, to, false, true, 0.2f, 1))
        stream->runAction(frames.get());
}

// Goes through world space because the action point belongs to a prop that may be rotated, while
// the particles are added to contentLayer.
Vec2 BurgerAddIngredientScene::_inContentLayer(DragNode* prop) const {
    return contentLayer->convertToNodeSpace(prop->getWorldSpaceActionPoint());
}

// Plays one ingredient's pour; touch on the prop is already off and the bowl is known to exist.
// The branches set their own timing and call _complete() at the end of it, milk on its second
// pour.
void BurgerAddIngredientScene::_pourIngredient(DragNode* prop, int ingredient) {
    AudioHelp* audio = AudioHelp::getInstance();
    const Vec2 at = bowl->getPosition();
    // Salt, garlic and pepper pour from this spot; beef, milk, onions and sauce replace it below.
    prop->setPosition(at + Vec2(80, 200));
    prop->setLocalZOrder(5);
    auto removeStream = [prop] {
        if (Node* stream = prop->getChildByName("stream")) stream->removeFromParent();
    };
    switch (ingredient) {
    case kBeef:
        audio->playEffect("buter.mp3");
        prop->setPosition(at + Vec2(-50, 150));
        if (!beefOnPlate) break;
        // The meat drops 100 units off the plate in half a second, then its picture is swapped for
        // the one in the bowl.
        beefOnPlate->runAction(Sequence::create(MoveBy::create(0.5f, {0, -100}), CallFunc::create([this] {
                                                    beefOnPlate->setVisible(false);
                                                    _intoBowl("bowl_beef.png", Vec2::ZERO);
                                                    _complete(kBeef);
                                                })));
        break;
    case kMilk: {
        audio->playEffect("add_water.mp3");
        // Read once at the start, as the count goes up in the callback 2.8 s later. The first
        // spoonful grows to scale 0.5 at (50, 10), the second to 1 at (80, 40), and both pictures
        // remain in the bowl.
        const bool first = milkPourCount == 0;
        prop->setPosition(at + (first ? Vec2(130, 150) : Vec2(160, 150)));
        // asset: content/make/burger/1/milk1_3.png
        _playStream(prop, "milk1_2.png", "milk1_", 2, 3);
        _growIn(_intoBowl("bowl_milk.png", first ? Vec2(50, 10) : Vec2(80, 40)), first ? 0.5f : 1.f);
        _drainLoad(prop, "milk", {-60, -20}, [this, prop, first, removeStream] {
            removeStream();
            if (first) {
                // Home empty: the dipped picture would show milk in a spoon that must be dipped again.
                if (RefPtr<Sprite> empty = Sprite::create(localPath("milk_spoon.png")))
                    prop->setDragSprite(empty.get());
                // Loading starts afresh at home: dragState returns to 0 before touch is enabled,
                // so the next drag has to pass the milk source again.
                prop->back(1, [prop] {
                    prop->dragState = 0;
                    prop->setTouchEnabled(true);
                });
            } else {
                _complete(kMilk);
            }
            ++milkPourCount;
        });
        break;
    }
    case kOnions:
        audio->playEffect("buter.mp3");
        prop->setPosition(at + Vec2(-150, 150));
        if (!onionsInBowl) break;
        onionsInBowl->runAction(Sequence::create(MoveBy::create(0.5f, {100, -100}), CallFunc::create([this] {
                                                     onionsInBowl->setVisible(false);
                                                     _intoBowl("bowl_onions.png", {-30, 20});
                                                     _complete(kOnions);
                                                 })));
        break;
    case kSauce:
        audio->playEffect("buter.mp3");
        prop->setPosition(at + Vec2(100, 120));
        // asset: content/make/burger/1/sauce_spoon2.png
        _playStream(prop, "sauce_spoon1.png", "sauce_spoon", 1, 2);
        _growIn(_intoBowl("bowl_sauce.png", Vec2::ZERO), 1.f);
        _drainLoad(prop, "sauce", {-50, 0}, [this, removeStream] {
            removeStream();
            _complete(kSauce);
        });
        break;
    case kSalt:
    case kPepper: {
        audio->playPourPowderEffect();
        const bool salt = ingredient == kSalt;
        // The spoon tilts first. The grains' position is worked out inside the callback, as the
        // tilt moves the action point.
        prop->runAction(
            Sequence::create(RotateBy::create(0.3f, salt ? -50.f : -20.f), CallFunc::create([this, prop, salt] {
                                 RefPtr<ParticleSystem> grains =
                                     ParticleSystem::create(salt ? "particle/salt.plist" : "particle/pepper.plist");
                                 if (!grains) return;
                                 if (salt)
                                     grains->setTotalParticles(60);
                                 else
                                     grains->setScaleX(-1.f);
                                 grains->setPosition(_inContentLayer(prop));
                                 contentLayer->addChild(grains.get(), 10);
                             })));
        _growIn(_intoBowl(salt ? "bowl_salt.png" : "bowl_pepper.png", Vec2::ZERO), 1.f);
        // The drained load, not the particle system, completes the ingredient, so a missing plist
        // does not hold up the step.
        _drainLoad(prop, salt ? "salt" : "pepper", salt ? Vec2(-60, -10) : Vec2(-40, -10),
                   [this, ingredient] { _complete(ingredient); });
        break;
    }
    case kGarlic: {
        audio->playPourPowderEffect();
        // asset-series: content/make/burger/1/garlic_particle%d.png 1-4
        for (int i = 1; i <= 4; ++i) {
            RefPtr<ParticleSystem> bits = ParticleSystem::create("particle/garlic.plist");
            if (!bits) break;
            if (RefPtr<Texture2D> texture =
                    TextureCache::getInstance()->addImage(localPath("garlic_particle" + std::to_string(i) + ".png")))
                bits->setTexture(texture);
            bits->setPosition(_inContentLayer(prop));
            contentLayer->addChild(bits.get(), 10);
        }
        if (garlicInBowl) garlicInBowl->runAction(FadeOut::create(1.f));
        Sprite* garlic = _intoBowl("bowl_garlic.png", {-50, -10});
        if (garlic) garlic->setOpacity(0);
        // The fade in and the wait take 2 s together, the same as the delay in the fallback below,
        // so the step keeps its pace without the picture.
        auto done = Sequence::create(FadeIn::create(1.f), DelayTime::create(1.f),
                                     CallFunc::create([this] { _complete(kGarlic); }));
        if (garlic)
            garlic->runAction(done.get());
        else
            runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { _complete(kGarlic); })));
        break;
    }
    case kEgg: {
        audio->playEffect("add_egg.mp3");
        // The dragged egg is hidden, not removed; a separate sprite plays the cracking above the
        // bowl.
        prop->setVisible(false);
        Sprite* cracking = StepHelp::addSprite(contentLayer, localPath("egg.png"), 20);
        if (!cracking) {
            _intoBowl("bowl_egg.png", {30, -50});
            _complete(kEgg);
            break;
        }
        cracking->setPosition(at + Vec2(30, 100));
        // asset-series: content/make/burger/1/bowl_egg%d.png 1-4
        RefPtr<Animate> frames = AnimationHelp::createAnimate(localPath("bowl_egg"), 1, 4, false, true, 0.8f, 1);
        FiniteTimeActionList steps;
        // Four frames of 0.8 s make 3.2 s, which the plain delay matches when the frames cannot be
        // built.
        if (frames)
            steps.push_back(frames);
        else
            steps.push_back(DelayTime::create(3.2f));
        steps.push_back(CallFunc::create([this, cracking] {
            _intoBowl("bowl_egg.png", {30, -50});
            cracking->removeFromParent();
            _complete(kEgg);
        }));
        cracking->runAction(Sequence::create(std::move(steps)));
        break;
    }
    default:
        break;
    }
}

void BurgerAddIngredientScene::_complete(int ingredient) {
    _finishAdd(ingredient);
    MenuLayer::addIngredient(kBurger, recipeRow(ingredient), true);
    MenuLayer::showAddIngredientAnimation(uiLayout->getButton(kMenuTag));
}

// Two things run side by side: the used props leave in 1 s, and after that same second the
// ingredient is counted. A pair is complete at an even count, whichever of the two was poured
// first. After onions and sauce addedCount is 4, so salt (4) comes at once and garlic (5) 2 s
// later; at 8 the step is over.
void BurgerAddIngredientScene::_finishAdd(int ingredient) {
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                   ++addedCount;
                                   if (addedCount >= kIngredientCount) {
                                       _finish();
                                   } else if (addedCount % 2 == 0) {
                                       // Captured by value: addedCount can go up before the second
                                       // prop of the pair is due.
                                       const int next = addedCount;
                                       _showIngredient(next);
                                       runAction(Sequence::create(
                                           DelayTime::create(2.f),
                                           CallFunc::create([this, next] { _showIngredient(next + 1); })));
                                   }
                               })));
    auto leave = [](Node* node, float dx) {
        if (node) node->runAction(MoveBy::create(1.f, {dx, 0}));
    };
    const float w = visibleSize.width;
    switch (ingredient) {
    case kBeef:
        leave(beefPlate, -w);
        break;
    case kMilk:
        leave(milkSource, w), leave(milkSpoon, w);
        break;
    case kOnions:
        leave(onionBowl, -w);
        break;
    case kSauce:
        leave(sauceSource, w), leave(sauceSpoon, w);
        break;
    case kSalt:
        leave(saltSource, -w), leave(saltSpoon, -w);
        break;
    case kGarlic:
        leave(garlicBowl, w);
        break;
    case kPepper:
        leave(pepperSource, -w), leave(pepperSpoon, -w);
        break;
    // The egg has nothing to send away; _pourIngredient() already hid it.
    default:
        break;
    }
}

void BurgerAddIngredientScene::_finish() {
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([] {
                                   SceneManager::replaceTheScene<BurgerWearGloveScene>(true, -1);
                               })));
}
