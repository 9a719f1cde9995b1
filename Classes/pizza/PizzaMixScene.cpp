/*
 * Runs the mixing step as a chain in which the end of one action starts the next part.
 * _showMixIngredient brings in a container and a tool, a drop on the bowl makes _addIngredient
 * pour, and the end of that pour asks _finishAdd for the next ingredient or the whisk. Stirring
 * counts touch moves in _mixBatter and changes the dough stage by stage; then the cloth, the
 * rising and _finishAll lead to PizzaAddIngredientScene. The bowl and mixContent appear only after
 * the flour is scooped, so code that may run without them tests the pointers.
 */
#include "pizza/PizzaMixScene.h"

#include <string>

#include "Unit/GuideLayer.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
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
#include "pizza/PizzaAddIngredientScene.h"
#include "pizza/PizzaStepHelp.h"

using namespace engine;

namespace {
const char* const kTag = "PizzaMixScene";
constexpr int kPizza = 2;
// Also the first index past the table: tags 0 to 4 are valid.
constexpr int kIngredients = 5;
// A further index that _showMixIngredient takes for the cloth. Index 5, between the two, is
// neither and does nothing.
constexpr int kCloth = 6;

// Each ingredient's voice, container, tool and where they come to rest, by tag.
struct Ingredient {
    const char* voice;
    const char* container; // none for flour (its bag is built apart) and water
    Vec2 containerAt;
    const char* tool;
    Vec2 toolAt;
    // The point on the tool where the pouring particles start.
    Vec2 actionPoint;
    // Left empty for the spoons, which then get no node name.
    const char* name;
    int toolZ;
    // Differs from the pouring order: water is poured second but ticks row 4.
    int row; // of the pizza's recipe card
    // From the bowl's position to where the tool is set before it tilts.
    Vec2 pourOffset;
};
// A row's index is its tool's tag, and the same order is built into the slot arrays, the choice of
// containers and the switches in _addIngredient. Moving a row means changing them all together.
const Ingredient kIngredient[kIngredients] = {
    {"vo_add_pizza_flour.mp3",
     nullptr,
     {260, 430},
     "measuring_cup0.png",
     {450, 720},
     {8, 118},
     "flour",
     10,
     0,
     {180, 250}},
    {"vo_add_pizza_water.mp3", nullptr, {}, "water1.png", {320, 780}, {6, 259}, "water", 0, 4, {120, 330}},
    {"vo_add_pizza_yeast.mp3", "yeast.png", {320, 700}, "spoon_yeast.png", {330, 760}, {15, 20}, "", 0, 1, {70, 200}},
    {"vo_add_pizza_salt.mp3", "salt.png", {320, 700}, "spoon_salt.png", {340, 770}, {15, 20}, "", 0, 2, {70, 200}},
    {"vo_add_pizza_oil.mp3", "oil.png", {320, 700}, "spoon_oil.png", {310, 750}, {15, 20}, "", 0, 3, {70, 200}},
};

// Converts only the origin to world space, so the size is right just under parents without scale
// or rotation.
Rect worldBox(Node* node) {
    Rect box = node->getBoundingBox();
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

// Undoes placeRightOf, which leaves a node waiting off the right edge.
RefPtr<FiniteTimeAction> moveIn(float seconds = 1.f) { return MoveBy::create(seconds, Vec2(-visibleSize.width, 0)); }

RefPtr<FiniteTimeAction> moveOutAndRemove() {
    return Sequence::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)), RemoveSelf::create());
}
} // namespace

RefPtr<Scene> PizzaMixScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<PizzaMixScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<PizzaMixScene> PizzaMixScene::create() {
    RefPtr<PizzaMixScene> mix(new PizzaMixScene());
    if (!mix->init()) return nullptr;
    return mix;
}

void PizzaMixScene::_initData() { setExPath("content/make/pizza/0/"); }

void PizzaMixScene::onEnter() { ExtensionScene::onEnter(); }

bool PizzaMixScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();

    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    }
    if (RefPtr<Sprite> table = Sprite::create(localPath("bk1.png"))) {
        KDVisibleRect::setPositionAdapted(table.get(), 320, 320);
        addChildToBGLayer(table.get());
    }
    AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3");

    // The hint comes at 3 s, when the cup and the bag have finished their one-second slide, so
    // their positions are the final ones. guideLayer is assigned below, well before that.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] { _showMixIngredient(0); }),
                               DelayTime::create(1.f), CallFunc::create([this] {
                                   // Either picture may have failed to load; the hint is then left
                                   // out.
                                   if (flourCup && flourBagFront)
                                       guideLayer->showGuideMove(flourCup->getPosition(), flourBagFront->getPosition(),
                                                                 0);
                               })));

    RefPtr<GuideLayer> guide = GuideLayer::create();
    uiLayer->addChild(guide.get(), 10);
    guideLayer = guide.get();
    uiLayout->showNormalLayout(true);
    return true;
}

void PizzaMixScene::_showMixIngredient(int index) {
    if (index == kCloth) {
        RefPtr<Sprite> sprite = Sprite::create(localPath("cloth1.png"));
        if (!sprite) {
            // A missing cloth only costs its animation; the dough still rises.
            _ferment();
            return;
        }
        cloth = sprite.get();
        KDVisibleRect::setPositionAdapted(cloth, 320, 400);
        // Starts one full screen up and to the right, exactly what the move below takes back.
        cloth->setPosition(cloth->getPosition() + visibleSize.toVec2());
        cloth->setScale(0.5f);
        // One above the 20 that touched tools are raised to, so the cloth covers the whisk as
        // well.
        contentLayer->addChild(cloth, 21);
        // The spawn lasts as long as its longer part, 1.3 s, in which the cloth swells to 1.1. It
        // settles to 1 in another 0.3 s, so the rising begins after 1.6 s.
        cloth->runAction(
            Sequence::create(Spawn::create(MoveBy::create(1.f, Vec2(-visibleSize.width, -visibleSize.height)),
                                           ScaleTo::create(1.3f, 1.1f)),
                             ScaleTo::create(0.3f, 1.f), CallFunc::create([this] { _ferment(); })));
        return;
    }
    if (index < 0 || index >= kIngredients) return;
    const Ingredient& in = kIngredient[index];
    AudioHelp::getInstance()->playEffect(in.voice);

    // The bag comes as a back and a front at z 10, so the cup, put at z 5 by scoopFlour, dips in
    // between them.
    if (index == 0) {
        RefPtr<Sprite> back = Sprite::create(localPath("flour1_0.png"));
        RefPtr<Sprite> front = Sprite::create(localPath("flour1_1.png"));
        if (back) {
            flourBagBack = back.get();
            PizzaStepHelp::placeRightOf(flourBagBack, in.containerAt.x, in.containerAt.y);
            contentLayer->addChild(flourBagBack);
            flourBagBack->runAction(moveIn());
        }
        if (front) {
            flourBagFront = front.get();
            PizzaStepHelp::placeRightOf(flourBagFront, in.containerAt.x, in.containerAt.y);
            contentLayer->addChild(flourBagFront, 10);
            flourBagFront->runAction(moveIn());
        }
    } else if (in.container) {
        if (RefPtr<Sprite> box = Sprite::create(localPath(in.container))) {
            PizzaStepHelp::placeRightOf(box.get(), in.containerAt.x, in.containerAt.y);
            contentLayer->addChild(box.get());
            box->runAction(moveIn());
            // A reference to the member that fits the index. Only 2, 3 and 4 get here, since flour
            // has its own branch and water has no container.
            Sprite*& slot = index == 2 ? yeastBowl : index == 3 ? saltBowl : oilBowl;
            slot = box.get();
        }
    }

    RefPtr<DragNode> tool = _createDrageNode(localPath(in.tool), false);
    if (!tool) return;
    DragNode* t = tool.get();
    t->setActionPoint(in.actionPoint);
    // _addIngredient finds the table row again through this tag.
    t->setTag(index);
    if (*in.name) t->setName(in.name);
    PizzaStepHelp::placeRightOf(t, in.toolAt.x, in.toolAt.y);
    contentLayer->addChild(t, in.toolZ);
    // Addresses of the members in table order, so that index 1 fills waterJug.
    DragNode** slots[kIngredients] = {&flourCup, &waterJug, &yeastSpoon, &saltSpoon, &oilSpoon};
    *slots[index] = t;
    // The tool takes touches only once it is at rest and its home is recorded, which is where
    // _back sends it. The action runs on the tool itself, so the captured pointer is valid when
    // the callback fires.
    t->runAction(Sequence::create(moveIn(), CallFunc::create([t] {
                                      t->setOrgPositionDefault();
                                      t->setTouchEnabled(true);
                                  })));
}

void PizzaMixScene::_createMixUI() {
    const float half = visibleSize.width / 2;
    RefPtr<Sprite> back = Sprite::create(localPath("bowl0.png"));
    RefPtr<Sprite> front = Sprite::create(localPath("bowl1.png"));
    if (!back) {
        ELOGE(kTag, "bowl picture %s is missing", localPath("bowl0.png").c_str());
        // An empty sprite stands in, because the pours and the whisk read bowlBack's position and
        // box untested.
        back = Sprite::create();
    }
    bowlBack = back.get();
    // Waits half a screen to the left and takes half a second to come in; the front follows with
    // the same move.
    KDVisibleRect::setPositionAdapted(bowlBack, 320 - half, 400);
    contentLayer->addChild(bowlBack, 0);
    bowlBack->runAction(MoveBy::create(0.5f, Vec2(half, 0)));
    if (front) {
        bowlFront = front.get();
        bowlFront->setPosition(bowlBack->getPosition());
        contentLayer->addChild(bowlFront, 10);
        bowlFront->runAction(MoveBy::create(0.5f, Vec2(half, 0)));
    }
    RefPtr<Node> content = Node::create();
    mixContent = content.get();
    // Stands at its final place from the start: it is still empty, so nothing shows while the bowl
    // slides in. At z 5 its layers lie between the bowl's back at 0 and front at 10.
    KDVisibleRect::setPositionAdapted(mixContent, 320, 410);
    contentLayer->addChild(mixContent, 5);
}

void PizzaMixScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(20);
    // Only later touches of the whisk pass here, as the first stirring move sets mixStarted.
    // Lifting the whisk stopped the sound and the flip, so both start again.
    if (prop == whisk && mixStarted) {
        AudioHelp::getInstance()->playLoopEffect("stir.mp3");
        whisk->setLocalZOrder(5);
        const Rect box = bowlBack->getBoundingBox();
        // Keeps the spoon inside the bowl's mouth: a 500 by 400 box allows an area 280 wide and
        // 120 high, starting 150 in and 170 up.
        whisk->setLimitRect(Rect(box.origin.x + 150, box.origin.y + 170, box.size.width - 220, box.size.height * 0.3f));
        whisk->setOrgPositionDefault();
        startFlip();
    }
}

void PizzaMixScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    // State 0 is the empty cup: carrying it over the bag fills it. In state 1 it is full, and only
    // a drop on the bowl matters.
    if (prop == flourCup && prop->dragState == 0) {
        if (flourBagBack && flourBagBack->getBoundingBox().containsPoint(prop->getPosition())) scoopFlour();
        return;
    }
    // The touch point is tested against a box in world space, unlike the cup above, which shares
    // its parent with the bag.
    if (prop == whisk && bowlBack && worldBox(bowlBack).containsPoint(point)) _mixBatter();
}

void PizzaMixScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    guideLayer->removeGuide();
    AudioHelp::getInstance()->stopLoopEffect();
    // The full cup can be caught while it still drifts towards the bowl; without this the drift
    // would carry it on after the release.
    prop->stopAllActions();
    // The whisk stays where it is let go and is never poured or sent back.
    if (prop == whisk) {
        // The flip stops where it stands.
        if (mixContent) mixContent->stopAllActions();
        return;
    }
    // An empty cup has nothing to pour, so it is left where it was dropped.
    if (prop == flourCup && prop->dragState == 0) return;
    if (!bowlBack) return;
    Rect drop = bowlBack->getBoundingBox();
    // The origin stays, so the extra room lies to the right and above, where tools are held: a 500
    // by 400 box at (100, 200) accepts drops up to (700, 700).
    drop.size.width += 100;
    drop.size.height += 100;
    if (drop.containsPoint(prop->getPosition())) {
        // Turned off before the pour, so the same tool cannot be dropped in a second time.
        prop->setTouchEnabled(false);
        _addIngredient(prop);
    } else {
        _back(prop);
    }
}

void PizzaMixScene::dragNodeClicked(DragNode*, const Vec2&) {}

void PizzaMixScene::scoopFlour() {
    DragNode* cup = flourCup;
    guideLayer->removeGuide();
    // dragState stays 0 until the scoop is over, so further moves over the bag would start it
    // again if touch stayed on.
    cup->setTouchEnabled(false);
    cup->setPosition(flourBagBack->getPosition() + Vec2(0, 200));
    cup->setLocalZOrder(5);
    // Builds a new sequence per call, as back and front need one each. It lasts 1.2 s and the bag
    // leaves 1.3 s after it begins, so the pulse is over by then.
    auto pulse = [] {
        return Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1.f), ScaleTo::create(0.3f, 1.1f),
                                ScaleTo::create(0.3f, 1.f));
    };
    // The cup dips into the bag for 0.5 s, changes to its filled picture, waits, and rises again
    // in 0.8 s. Then the bowl comes in as the bag goes out, and 1.2 s later the cup can be
    // dragged.
    cup->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.5f, Vec2(0, -200)), RotateBy::create(0.5f, -50.f)), CallFunc::create([=, this] {
            flourBagBack->runAction(pulse());
            if (flourBagFront) flourBagFront->runAction(pulse());
            showToolPicture(cup, "measuring_cup1.png");
        }),
        DelayTime::create(0.5f), Spawn::create(MoveBy::create(0.5f, Vec2(0, 300)), RotateBy::create(0.8f, 50.f)),
        CallFunc::create([this] {
            _createMixUI();
            for (Sprite* bag : {flourBagBack, flourBagFront})
                if (bag) bag->runAction(moveOutAndRemove());
            // The bag's sprites remove themselves when their slide ends, so the pointers are
            // dropped now; dragNodeTouchMoved tests flourBagBack.
            flourBagBack = flourBagFront = nullptr;
        }),
        DelayTime::create(1.2f), CallFunc::create([this, cup] {
            cup->setLocalZOrder(20);
            // Marks the cup as full: dragging no longer scoops and a drop on the bowl now pours.
            cup->dragState = 1;
            cup->setTouchEnabled(true);
            cup->runAction(MoveTo::create(1.f, bowlBack->getPosition() + Vec2(50, 200)));
        })));
}

void PizzaMixScene::_back(DragNode* tool) {
    // Touch stays off on the way home, so the tool cannot be caught in mid-flight.
    tool->setTouchEnabled(false);
    tool->back(0, [tool] { tool->setTouchEnabled(true); });
}

void PizzaMixScene::showToolPicture(DragNode* tool, const std::string& picture) {
    Sprite* sprite = tool->getDragSprite();
    // Changes the texture in place, so the tilt and position of a running pour are kept. A missing
    // picture is logged and the old one stays.
    if (sprite && !sprite->setTexture(localPath(picture))) ELOGW(kTag, "tool picture %s is missing", picture.c_str());
}

// Adds a layer to the bowl with opacity 0, so the caller has to fade it in. Returns null when the
// picture or the bowl's content is missing; mixContent keeps the layer, the caller only borrows
// it.
Sprite* PizzaMixScene::addBowlLayer(const std::string& picture, const Vec2& at, int z, int tag) {
    RefPtr<Sprite> layer = Sprite::create(localPath(picture));
    if (!layer || !mixContent) return nullptr;
    layer->setOpacity(0);
    layer->setPosition(at);
    mixContent->addChild(layer.get(), z, tag);
    return layer.get();
}

// Starts two things side by side: the tool's own sequence, and for flour and water a layer that
// appears in the bowl. The caller has made sure that bowlBack exists.
void PizzaMixScene::_addIngredient(DragNode* tool) {
    const int tag = tool->getTag();
    if (tag < 0 || tag >= kIngredients) return;
    const Ingredient& in = kIngredient[tag];
    tool->setLocalZOrder(5);
    tool->setTouchEnabled(false);
    tool->setPosition(bowlBack->getPosition() + in.pourOffset);

    AudioHelp* audio = AudioHelp::getInstance();
    // Reads the action point when it is called, so it belongs in the pour callback, after the tool
    // has tilted; called earlier, the stream would start from the upright spout.
    auto particleAtTool = [this, tool](const char* list, int z) {
        return PizzaStepHelp::addParticle(contentLayer, list, tool->getWorldSpaceActionPoint(), z);
    };
    auto fadeInLayer = [this](const char* picture, float scale, Vec2 at) {
        if (Sprite* layer = addBowlLayer(picture, at, 0, -1)) {
            layer->setScale(scale);
            layer->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.3f)));
        }
    };
    // A case may leave empty unset; the shared spoon picture is filled in after the switch.
    RefPtr<FiniteTimeAction> pour, empty;
    switch (tag) {
    case 0:
        pour = CallFunc::create([=, this] {
            audio->playPourPowderEffect();
            showToolPicture(tool, "measuring_cup2.png");
            particleAtTool("particle/flour.plist", 10);
        });
        empty = CallFunc::create([=, this] { showToolPicture(tool, "measuring_cup3.png"); });
        break;
    case 1:
        pour = CallFunc::create([=, this] {
            audio->playPourMilkEffect();
            showToolPicture(tool, "water2.png");
            if (Node* stream = particleAtTool("particle/water2.plist", 6)) stream->setName("waterstream");
            if (Node* drop = particleAtTool("particle/water.plist", 6)) drop->setName("waterdrop");
            // Tag 0 is the flour layer. It fades out in the same half second in which mix1.png
            // fades in below it, so the flour seems to turn wet.
            if (Node* flour = mixContent->getChildByTag(tag - 1))
                flour->runAction(Sequence::create(DelayTime::create(1.f), FadeOut::create(0.5f)));
            if (Sprite* wet = addBowlLayer("mix1.png", Vec2(), -1, -1))
                wet->runAction(Sequence::create(DelayTime::create(1.f), FadeIn::create(0.5f)));
        });
        empty = CallFunc::create([=, this] { showToolPicture(tool, "water3.png"); });
        break;
    case 2:
        pour = CallFunc::create([=, this] {
            audio->playEffect("pour.mp3");
            // The yeast borrows the flour's particles with its own grain; if that picture does not
            // load, the flour's grains remain.
            if (ParticleSystem* grains = particleAtTool("particle/flour.plist", 10))
                if (RefPtr<Texture2D> yeast = TextureCache::getInstance()->addImage(localPath("yeast_particle.png")))
                    grains->setTexture(yeast);
            fadeInLayer("yeast1.png", 0.5f, Vec2(-20, -30));
        });
        break;
    case 3:
        pour = CallFunc::create([=, this] {
            audio->playEffect("pour.mp3");
            if (Node* salt = particleAtTool("particle/salt.plist", 10)) salt->setScaleX(-1);
            fadeInLayer("salt1.png", 0.5f, Vec2(-50, 0));
        });
        break;
    default:
        pour = CallFunc::create([=, this] {
            audio->playPourMilkEffect();
            particleAtTool("particle/oil_pour.plist", 10);
            fadeInLayer("bowl_oil.png", 0.5f, Vec2(-20, 10));
        });
        break;
    }
    if (!empty) empty = CallFunc::create([=, this] { showToolPicture(tool, "spoon.png"); });

    Sprite* container = tag == 2 ? yeastBowl : tag == 3 ? saltBowl : tag == 4 ? oilBowl : nullptr;
    // Put off to a callback, so the container leaves together with its tool and not when the
    // sequence is built.
    auto containerOut = CallFunc::create([container] {
        if (container) container->runAction(moveOutAndRemove());
    });
    auto done = CallFunc::create([this, tool, row = in.row] {
        MenuLayer::addIngredient(kPizza, row, true);
        MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
        // The count goes in before it is raised: after the flour it is 0, and _finishAdd brings
        // ingredient 1.
        _finishAdd(addedCount);
        ++addedCount;
        // The member that points to this tool is cleared before the tool is removed, so none is
        // left dangling.
        DragNode** slots[kIngredients] = {&flourCup, &waterJug, &yeastSpoon, &saltSpoon, &oilSpoon};
        for (DragNode** slot : slots)
            if (*slot == tool) *slot = nullptr;
        tool->removeFromParent();
    });
    const Vec2 out(visibleSize.width, 0);
    RefPtr<FiniteTimeAction> sequence;
    // The sequences differ in length: flour and water take 6.3 s until done, yeast 4.8 s, salt and
    // oil 3.8 s. The next ingredient comes only after done.
    switch (tag) {
    case 0:
        sequence =
            Sequence::create(RotateBy::create(0.5f, -80.f), pour, DelayTime::create(3.f), empty, DelayTime::create(1.f),
                             RotateBy::create(0.3f, 80.f), DelayTime::create(0.5f), MoveBy::create(1.f, out), done);
        break;
    case 1:
        sequence =
            Sequence::create(RotateBy::create(0.5f, -90.f), pour, DelayTime::create(3.f), empty, DelayTime::create(1.f),
                             RotateTo::create(0.3f, 0.f), DelayTime::create(0.5f), MoveBy::create(1.f, out), done);
        break;
    case 2:
        sequence = Sequence::create(RotateBy::create(0.5f, 20.f), pour, DelayTime::create(2.f), empty,
                                    DelayTime::create(0.5f), RotateBy::create(0.3f, -20.f), DelayTime::create(0.5f),
                                    containerOut, MoveBy::create(1.f, out), done);
        break;
    default:
        sequence = Sequence::create(RotateBy::create(0.5f, 20.f), pour, DelayTime::create(1.5f), empty,
                                    RotateBy::create(0.3f, -20.f), DelayTime::create(0.5f), containerOut,
                                    MoveBy::create(1.f, out), done);
        break;
    }
    tool->runAction(sequence);

    const char* layerPicture = tag == 0 ? "flour2.png" : tag == 1 ? "mix_water.png" : nullptr;
    if (layerPicture) {
        // The layer carries the ingredient's tag, which is how the water's pour finds the flour.
        // It begins to show 2 s after the drop, when the tool has been pouring for 1.5 s.
        if (Sprite* layer = addBowlLayer(layerPicture, Vec2(), 0, tag)) {
            RefPtr<FiniteTimeAction> show = FadeIn::create(0.5f);
            if (tag == 1) show = Spawn::create(ScaleTo::create(0.5f, 1.3f), show);
            layer->runAction(Sequence::create(DelayTime::create(2.f), show));
        }
    }
}

// Counts 0 to 3 bring ingredients 1 to 4; after the oil the count is 4 and the whisk follows.
void PizzaMixScene::_finishAdd(int count) {
    if (count > 3)
        _showWhisk();
    else
        _showMixIngredient(count + 1);
}

void PizzaMixScene::_showWhisk() {
    RefPtr<DragNode> spoon = _createDrageNode(localPath("wood_spoon0.png"), true);
    if (!spoon) {
        // Without a spoon the stirring is skipped and the cloth comes at once.
        _finishMix();
        return;
    }
    whisk = spoon.get();
    PizzaStepHelp::placeRightOf(whisk, 320, 500);
    whisk->setActionPoint(Vec2(58, 40));
    whisk->setName("whrisk");
    contentLayer->addChild(whisk, 10);
    // No touch until the spoon has come to rest and its home is recorded.
    whisk->setTouchEnabled(false);
    DragNode* w = whisk;
    whisk->runAction(Sequence::create(DelayTime::create(0.5f),
                                      EaseBackOut::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)).get()),
                                      CallFunc::create([w] {
                                          w->setOrgPositionDefault();
                                          w->setTouchEnabled(true);
                                      })));
}

void PizzaMixScene::_removeWhisk() {
    // Null when the spoon's picture did not load, as _finishMix is then called without one.
    if (!whisk) return;
    whisk->setTouchEnabled(false);
    whisk->runAction(Sequence::create(DelayTime::create(0.5f),
                                      EaseBackOut::create(MoveBy::create(1.f, Vec2(visibleSize.width, 0)).get())));
}

void PizzaMixScene::startFlip() {
    if (!mixContent) return;
    Node* content = mixContent;
    // Ends a flip still running, so repeated calls do not stack up and mirror the dough twice.
    content->stopAllActions();
    // Mirrors the content every 0.3 s, the scale going 1, -1, 1, which makes the dough look
    // stirred.
    content->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), CallFunc::create([content] {
                                                                  content->setScaleX(-content->getScaleX());
                                                              }))
                                                 .get()));
}

void PizzaMixScene::_mixBatter() {
    // The first move over the bowl only sets the stirring up: sound, picture, limits and flip. It
    // returns without being counted.
    if (!mixStarted) {
        mixStarted = true;
        AudioHelp::getInstance()->playLoopEffect("stir.mp3");
        if (RefPtr<Sprite> stirring = Sprite::create(localPath("wood_spoon1.png")))
            whisk->setDragSprite(stirring.get());
        // Below the bowl's front at z 10, so the spoon stands in the bowl and not before it.
        whisk->setLocalZOrder(5);
        const Rect box = bowlBack->getBoundingBox();
        whisk->setLimitRect(Rect(box.origin.x + 150, box.origin.y + 170, box.size.width - 220, box.size.height * 0.3f));
        whisk->setOrgPositionDefault();
        whisk->setPosition(bowlBack->getPosition() + Vec2(100, 100));
        startFlip();
        return;
    }
    ++mixMoves;
    // Acts only on full multiples of kMovesPerStage; the moves between change nothing.
    if (mixMoves % kMovesPerStage != 0) return;
    const int stage = mixMoves / kMovesPerStage;
    if (stage > kLastStage) return;
    // Clears the ingredient layers or the previous dough, so one picture shows at a time. Stage 1
    // brings mix2.png, since mix1.png already came with the water.
    mixContent->removeAllChildren();
    // asset-series: content/make/pizza/0/mix%d.png 1-5
    if (RefPtr<Sprite> dough = Sprite::create(localPath("mix" + std::to_string(stage + 1) + ".png")))
        mixContent->addChild(dough.get());
    if (stage < kLastStage) return;
    // The flip has to end before the scale is reset, or it could mirror the dough again.
    mixContent->stopAllActions();
    if (RefPtr<Sprite> resting = Sprite::create(localPath("wood_spoon0.png"))) whisk->setDragSprite(resting.get());
    // The flip may have stopped at -1. Growing to 1.2 from there would squeeze the dough through
    // zero width in _ferment.
    mixContent->setScaleX(1);
    _finishMix();
    mixMoves = 0;
    AudioHelp::getInstance()->stopLoopEffect();
}

void PizzaMixScene::_finishMix() {
    _removeWhisk();
    _showMixIngredient(kCloth);
}

void PizzaMixScene::_ferment() {
    // With no dough to grow, the step ends at once.
    if (!mixContent) {
        _finishAll();
        return;
    }
    // The dough waits half a second under the cloth and swells to 1.2 over four, so the finish
    // comes 4.5 s after the call.
    mixContent->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(4.f, 1.2f),
                                           CallFunc::create([this] { _finishAll(); })));
}

void PizzaMixScene::_finishAll() {
    PizzaStepHelp::playFinish(this);
    // Gives the finish effect two seconds before the next scene takes over.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([] {
                                   SceneManager::replaceTheScene<PizzaAddIngredientScene>(true, -1);
                               })));
}
