/*
 * Leads the player through making a pizza up to the oven: flour, dough, rolling, oil, sauce,
 * cheese and toppings, then the bake scene. A stage is started by the end of the one before, from
 * an action's callback or a drag hook that has counted enough work, so the delays in the sequences
 * are part of the control flow. The cheese and topping layers have the pan's centre as origin,
 * which lets saveLayer turn them into pictures of one size for the next steps. Node members are
 * mostly plain pointers into the scene tree; bakedToppingLayer is held by reference instead.
 */
#include "pizza/PizzaAddIngredientScene.h"

#include <algorithm>
#include <cmath>

#include "Depends/Extension/MyRenderTexture.h"
#include "Unit/CircleMove.h"
#include "Unit/GuideLayer.h"
#include "Unit/TouchLayer.h"
#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/ItemScrollView.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/render/Waves.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "pizza/PizzaBakeScene.h"
#include "pizza/PizzaStepHelp.h"
#include "v2.0/ScribbleNode.h"

using namespace engine;

namespace {
const char* const kTag = "PizzaAddIngredientScene";
using B = KDVisibleRect::BorderType;
// Pictures handed between the steps, in the writable folder:
// asset-ignore: normal_cheese.png
// asset-ignore: normal_dec.png
// asset-ignore: normal_decripe.png

// A fresh random number, as the shreds and puffs draw them.
int nextRandom() { return Random::shared().nextInt(0, 1 << 30); }

// The bounding box comes in the parent's coordinates. Only its origin is converted and its size is
// kept, so the result fits as long as the parents are neither scaled nor rotated. A node without a
// parent keeps its box as it is.
Rect worldBox(Node* node) {
    Rect box = node->getBoundingBox();
    if (Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

// The counterpart of PizzaStepHelp::placeRightOf: props are placed off to the right first, and
// this move by one visible width brings them in.
RefPtr<FiniteTimeAction> moveIn(float seconds) { return MoveBy::create(seconds, Vec2(-visibleSize.width, 0)); }

// Waits, hops out to the right with a back-in ease, then runs `gone` and leaves the tree.
RefPtr<FiniteTimeAction> leaveRight(std::function<void()> gone) {
    // Takes 1.3 s in all. The callback stands before RemoveSelf so that the caller's pointer is
    // nulled while the node is still in the tree; the other way round there would be a moment with
    // a pointer to a removed node.
    return Sequence::create(DelayTime::create(0.8f),
                            EaseBackIn::create(MoveBy::create(0.5f, Vec2(visibleSize.width, 0)).get()),
                            CallFunc::create(std::move(gone)), RemoveSelf::create());
}

RefPtr<Waves> rollingWaves(float seconds, bool moving) { return Waves::create(seconds, 20, 20, 2, 5, moving, moving); }

// Asked twice: when an item is chosen, to arm placing, and again when the finger lifts, against
// the category that is open by then.
bool isToppingType(const std::string& typeName) {
    return typeName == "meat" || typeName == "fruit" || typeName == "vegetable";
}
} // namespace

int& PizzaAddIngredientScene::oilStrokes() {
    // A static local, so the count is shared by all instances and outlives the scene. brush sets
    // it back to 0 when the coat is finished; a scene left halfway passes its remainder on to the
    // next one.
    static int strokes = 0;
    return strokes;
}

int& PizzaAddIngredientScene::sauceStrokes() {
    static int strokes = 0;
    return strokes;
}

int& PizzaAddIngredientScene::shredCount() {
    static int shreds = 0;
    return shreds;
}

bool PizzaAddIngredientScene::coverageDone(int coverage, int reference) {
    // A reference of 0 means that the finished coat could not be measured. It counts as done, so
    // that a missing picture does not hold up the step. Otherwise the coverage is taken as a
    // percentage of the reference: 30 against 60 is 50.
    if (reference <= 0) return true;
    return coverage * 100.0 / reference >= kCoverageDone;
}

int PizzaAddIngredientScene::coatOpacity(int coverage, int reference) {
    if (reference <= 0) return 0;
    // Fades the paint on the tool as the pizza gets covered. With a reference of 40, a coverage of
    // 0 gives 225, 10 gives 175 and 40 gives 25; 50 would give -25 and is raised to 0. The result
    // therefore stays within 0 to 225 and fits the uint8_t that brush casts it to.
    const int opacity = static_cast<int>(225 - coverage * 200.0 / reference);
    return std::max(0, opacity);
}

RefPtr<Scene> PizzaAddIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<PizzaAddIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<PizzaAddIngredientScene> PizzaAddIngredientScene::create() {
    RefPtr<PizzaAddIngredientScene> step(new PizzaAddIngredientScene());
    if (!step->init()) return nullptr;
    return step;
}

PizzaAddIngredientScene::~PizzaAddIngredientScene() = default;

void PizzaAddIngredientScene::_initData() { setExPath("content/make/pizza/1/"); }

void PizzaAddIngredientScene::onEnter() { ExtensionScene::onEnter(); }

bool PizzaAddIngredientScene::init() {
    if (!ExtensionScene::init()) return false;
    // Has to come before the first localPath call, since it sets the folder those names are looked
    // up in.
    _initData();
    // A new pizza: the bake and cut steps must never find an earlier pizza's layers.
    for (const char* name : {"normal_cheese.png", "normal_dec.png", "normal_decripe.png"})
        PizzaStepHelp::forgetPicture(name);

    if (RefPtr<Sprite> bg = Sprite::create(localPath("pizza_bg2.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    }
    _createRollUI();
    _showSpreadFlour();
    // The dough is poured at 3 s and the rolling pin follows at 5 s. With its picture loaded, the
    // pour takes 2.1 s to show the dough grid, and the pin can be touched after its slide of 0.5
    // s, so the dough is there at 5.1 s and rolling can start at 5.5 s. Keep that order when
    // changing a duration.
    runAction(Sequence::create(DelayTime::create(3.f), CallFunc::create([this] { _pourDough(); }),
                               DelayTime::create(2.f), CallFunc::create([this] { _showRollTool(); })));

    RefPtr<GuideLayer> guide = GuideLayer::create();
    uiLayer->addChild(guide.get(), 10);
    // Must be set before a prop can be dragged: dragNodeTouchEnded and the cheese step use
    // guideLayer without testing it.
    guideLayer = guide.get();
    uiLayout->showNormalLayout(true);
    return true;
}

void PizzaAddIngredientScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button || button->getTag() != GameUILayoutLayer::kTagNext) return;
    // Switched off at once, because a second tap would run _finishDecorate again, with its saves
    // and its change of scene.
    button->setTouchEnabled(false);
    uiLayout->hideNext();
    _finishDecorate();
}

// ---- flour, dough, rolling ---------------------------------------------------------------

void PizzaAddIngredientScene::_createRollUI() {
    RefPtr<Sprite> flour = Sprite::create(localPath("powder.png"));
    // An empty sprite stands in for a missing picture here and in the later steps, so that the
    // code that fades, moves or measures these members need not test them.
    if (!flour) flour = Sprite::create();
    flourLayer = flour.get();
    KDVisibleRect::setPositionAdapted(flourLayer, 320, 350);
    flourLayer->setOpacity(0);
    contentLayer->addChild(flourLayer);

    // The dough picture is a child of the grid so that the waves run on the grid bend it. The grid
    // is hidden until _pourDough has tipped the dough out, and its position is the centre that
    // rollMove measures from.
    RefPtr<NodeGrid> grid = NodeGrid::create();
    doughGrid = grid.get();
    KDVisibleRect::setPositionAdapted(doughGrid, 320, 350);
    contentLayer->addChild(doughGrid);
    RefPtr<Sprite> dough = Sprite::create(localPath("dough1.png"));
    if (!dough) dough = Sprite::create();
    doughPicture = dough.get();
    doughGrid->addChild(doughPicture);
    doughGrid->setVisible(false);
}

void PizzaAddIngredientScene::_showSpreadFlour() {
    if (RefPtr<Sprite> cup = Sprite::create(localRootPath("0/measuring_cup2.png"))) {
        PizzaStepHelp::placeRightOf(cup.get(), 320, 480);
        cup->setRotation(100);
        contentLayer->addChild(cup.get(), 10);
        RefPtr<ParticleSystem> dust = ParticleSystem::create("particle/flour2.plist");
        ParticleSystem* emitter = dust.get();
        if (emitter) {
            emitter->setPosition(7, 119);
            emitter->setVisible(false);
            // As a child of the cup the dust follows it. It also lives as long as the cup, whose
            // own sequence runs the callbacks, so the plain pointer they capture holds until the
            // last one removes the emitter.
            cup->addChild(emitter);
        }
        BezierConfig path{KDVisibleRect::getPosition(200, 200), KDVisibleRect::getPosition(900, 400),
                          KDVisibleRect::getPosition(800, 900)};
        cup->runAction(Sequence::create(
            moveIn(0.5f), Spawn::create(JumpBy::create(1.f, Vec2(), 30, 2), RotateBy::create(0.5f, -140.f)),
            CallFunc::create([emitter] {
                if (emitter) emitter->setVisible(true);
            }),
            DelayTime::create(0.6f), BezierTo::create(0.5f, path), CallFunc::create([emitter] {
                if (emitter) emitter->removeFromParent();
            })));
    }
    for (int i = 0; i < 6; ++i) {
        RefPtr<Sprite> puff = Sprite::create(localPath("powder0.png"));
        // All six puffs use the same picture, so if it fails once there is no point in trying
        // again.
        if (!puff) break;
        const int rx = nextRandom(), ry = nextRandom(), rw = nextRandom();
        // Scatters the puffs in steps of 10 over x from 100 to 590 and y from 200 to 690. The
        // delay below varies from 1.5 to 2.4 s, so they do not all burst together.
        KDVisibleRect::setPositionAdapted(puff.get(), 100 + 10 * (rx % 50), 200 + 10 * (ry % 50));
        puff->setOpacity(0);
        contentLayer->addChild(puff.get(), 5);
        puff->runAction(Sequence::create(DelayTime::create(1.5f + 0.1f * (rw % 10)), FadeIn::create(0.5f),
                                         Spawn::create(FadeOut::create(0.5f), ScaleTo::create(0.3f, 2.f)),
                                         RemoveSelf::create()));
    }
    flourLayer->runAction(Sequence::create(DelayTime::create(2.f), FadeIn::create(2.f)));
}

void PizzaAddIngredientScene::_pourDough() {
    const float half = visibleSize.width / 2;
    RefPtr<Sprite> back = Sprite::create(localRootPath("0/bowl0.png"));
    RefPtr<Sprite> front = Sprite::create(localRootPath("0/bowl1.png"));
    RefPtr<Sprite> dough = Sprite::create(localRootPath("0/mix5.png"));
    // A function rather than one shared action: back and front need a sequence of their own, as a
    // running action belongs to one node. Equal steps keep the two halves together.
    auto bowlPart = [half] {
        return Sequence::create(MoveBy::create(0.5f, Vec2(half, 150)), RotateBy::create(0.3f, 50.f),
                                DelayTime::create(0.3f), MoveBy::create(0.3f, Vec2(-200, 0)),
                                RotateBy::create(0.3f, Vec3(0, -40.f, 0)), MoveBy::create(0.5f, Vec2(-half, 0)),
                                RemoveSelf::create());
    };
    if (back) {
        bowlBack = back.get();
        KDVisibleRect::setPositionAdapted(bowlBack, 210 - half, 400);
        contentLayer->addChild(bowlBack, 5);
        bowlBack->runAction(Sequence::create(bowlPart(), CallFunc::create([this] { bowlBack = nullptr; })));
    }
    if (front) {
        bowlFront = front.get();
        KDVisibleRect::setPositionAdapted(bowlFront, 210 - half, 400);
        contentLayer->addChild(bowlFront, 10);
        bowlFront->runAction(Sequence::create(bowlPart(), CallFunc::create([this] { bowlFront = nullptr; })));
    }
    // Without a picture of the poured dough there is no fall to wait for, so the grid is shown
    // straight away and rolling can go on.
    if (!dough) {
        doughGrid->setVisible(true);
        return;
    }
    batter = dough.get();
    KDVisibleRect::setPositionAdapted(batter, 210 - half, 450);
    // Lies at 6, between the back of the bowl at 5 and its front at 10, so the dough appears to
    // sit inside it.
    contentLayer->addChild(batter, 6);
    batter->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(half, 50)), RotateBy::create(0.3f, 50.f),
                                       JumpBy::create(0.8f, Vec2(), 120, 1), MoveBy::create(0.5f, Vec2(50, -30)),
                                       CallFunc::create([this] {
                                           // The grid appears in the same step in which the
                                           // falling dough goes, so there is no gap between them.
                                           // The member is cleared before the node is removed.
                                           doughGrid->setVisible(true);
                                           Sprite* gone = batter;
                                           batter = nullptr;
                                           gone->removeFromParent();
                                       })));
}

void PizzaAddIngredientScene::_showRollTool() {
    AudioHelp::getInstance()->playEffect("vo_roll_dough.mp3");
    AudioHelp::getInstance()->playEffect("cut_tool_fall.mp3");
    RefPtr<DragNode> roller = _createDrageNode(localPath("roller.png"), true);
    if (!roller) return;
    rollTool = roller.get();
    // The rolling point is the middle of the pin.
    const Size size = rollTool->getContentSize();
    rollTool->setActionPoint(Vec2(size.width / 2, size.height / 2));
    PizzaStepHelp::placeRightOf(rollTool, 320, 790);
    contentLayer->addChild(rollTool, 10);
    rollTool->setTouchEnabled(false);
    rollTool->setName("rolltool");
    DragNode* tool = rollTool;
    rollTool->runAction(Sequence::create(moveIn(0.5f), CallFunc::create([tool] {
                                             // The home position is taken after the slide, since
                                             // before it the pin still stands off the screen.
                                             // Touches are allowed last, so a drag cannot start
                                             // from a wrong home.
                                             tool->setOrgPositionDefault();
                                             tool->setTouchEnabled(true);
                                         })));
}

void PizzaAddIngredientScene::flattenDough() {
    if (!doughGrid) return;
    // Ends the endless waves that dragNodeTouchBegin started on the grid. A last wave of 0.1 s
    // with moving switched off takes their place.
    doughGrid->stopAllActions();
    doughGrid->runAction(rollingWaves(0.1f, false));
}

void PizzaAddIngredientScene::rollMove(const Vec2& point) {
    if (!doughGrid) return;
    const Vec2 centre = doughGrid->getPosition();
    // A square of 500 by 500 around the dough: with the grid at (320, 350) it reaches from 70 to
    // 570 and from 100 to 600 in the parent's coordinates. Just the origin is converted to world
    // coordinates, where the touch point is.
    Rect square(centre.x - 250, centre.y - 250, 500, 500);
    if (Node* parent = doughGrid->getParent()) square.origin = parent->convertToWorldSpace(square.origin);
    if (!square.containsPoint(point)) return;
    // Progress is counted in move events inside the square, not in distance, so a slow finger that
    // sends many moves gets on just as well.
    ++rollMoves;
    if (rollMoves % 10 == 0) {
        // The flour thins by one step of opacity per ten moves and stops at 1; endRolling fades
        // out the rest.
        const int opacity = flourLayer->getOpacity() - 1;
        if (opacity > 0) flourLayer->setOpacity(static_cast<uint8_t>(opacity));
    }
    if (rollMoves % kRollStage != 0) return;
    // The dough changes at three multiples of kRollStage: the second picture is laid over the
    // first, then its texture is swapped for dough3 and dough4. Stage 3 waits 1 s before
    // endRolling, and moves may go on meanwhile; a stage of 4 or more matches no branch, so the
    // ending is not scheduled twice.
    const int stage = rollMoves / kRollStage;
    if (stage == 1) {
        RefPtr<Sprite> rolled = Sprite::create(localPath("dough2.png"));
        if (!rolled) return;
        doughGrid->addChild(rolled.get());
        doughPicture = rolled.get();
        doughPicture->setOpacity(100);
        doughPicture->setScale(0.8f);
        doughPicture->runAction(Sequence::create(FadeTo::create(0.1f, 255), ScaleTo::create(2.f, 1.f)));
    } else if (stage == 2 || stage == 3) {
        // asset-series: content/make/pizza/1/dough%d.png 3-4
        doughPicture->setTexture(localPath("dough" + std::to_string(stage + 1) + ".png"));
        if (stage == 3)
            doughPicture->runAction(
                Sequence::create(DelayTime::create(1.f), CallFunc::create([this] { endRolling(); })));
    }
}

void PizzaAddIngredientScene::endRolling() {
    // Touches go off first: from here the grid's actions belong to the ending, and a new touch on
    // the pin would stop them in dragNodeTouchBegin. _finishRoll follows 2 s later, when the pin
    // has moved away.
    rollTool->setTouchEnabled(false);
    flattenDough();
    flourLayer->runAction(FadeTo::create(0.3f, 0));
    AudioHelp::getInstance()->stopLoopEffect();
    rollTool->runAction(Sequence::create(
        DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(1.2f * visibleSize.width, 0)),
        MoveBy::create(0.5f, Vec2(visibleSize.width, 0)), CallFunc::create([this] { _finishRoll(); })));
    doughPicture->setScale(1.f);
}

void PizzaAddIngredientScene::_finishRoll() {
    AudioHelp::getInstance()->stopLoopEffect();
    _showPan();
    // The pan has just been added without an order of its own, so the dough is raised to 10 to hop
    // above it. Hop and slide both last 1 s, so the dough lands when the pan has arrived.
    doughGrid->setLocalZOrder(10);
    doughGrid->runAction(
        Sequence::create(JumpBy::create(1.f, Vec2(), 400, 1), rollingWaves(1.f, true), CallFunc::create([this] {
                             RefPtr<Sprite> base = Sprite::create(localPath("dough4.png"));
                             if (!base) base = Sprite::create();
                             pizzaBase = base.get();
                             pizzaBase->setPosition(doughGrid->getPosition());
                             // Added after the pan at the same order and therefore drawn over it.
                             // The oil, sauce, cheese and topping layers are added later in the
                             // same way, so the order of creation is what stacks the pizza.
                             contentLayer->addChild(pizzaBase);
                             // The grid goes once this action is over; nothing reads it after.
                             NodeGrid* grid = doughGrid;
                             doughGrid = nullptr;
                             doughPicture = nullptr;
                             grid->runAction(RemoveSelf::create());
                             _createSauceUI();
                         })));
}

void PizzaAddIngredientScene::_showPan() {
    RefPtr<Sprite> sprite = Sprite::create(localPath("pan.png"));
    if (!sprite) sprite = Sprite::create();
    pan = sprite.get();
    PizzaStepHelp::placeRightOf(pan, 320, 350);
    contentLayer->addChild(pan);
    pan->runAction(moveIn(1.f));
}

void PizzaAddIngredientScene::_removeRollTool() { AudioHelp::getInstance()->stopLoopEffect(); }

// ---- oil and sauce ---------------------------------------------------------------------

int PizzaAddIngredientScene::referenceCoverage(const std::string& target) const {
    // Draws the finished coat into a canvas of the base's size and reads how much of it is not
    // transparent, in whole percent. Anchor and position are zero so that the picture fills the
    // canvas from its corner. The player's canvas has the same size, which makes the two
    // percentages comparable. A failure gives 0, which coverageDone takes as done.
    const Size size = pizzaBase->getContentSize();
    RefPtr<MyRenderTexture> probe =
        MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    RefPtr<Sprite> picture = Sprite::create(target);
    if (!probe || !picture) return 0;
    picture->setAnchorPoint(Vec2());
    picture->setPosition(Vec2());
    probe->beginWithClear(0, 0, 0, 0);
    probe->visit(picture.get());
    probe->end();
    return static_cast<int>(100 - probe->getPercentageTransparent());
}

void PizzaAddIngredientScene::_createSauceUI() {
    AudioHelp::getInstance()->playEffect("vo_brush_oil.mp3");
    _showSauceIngredient();

    // The base lies where the grid stood when it went.
    const Size size = pizzaBase->getContentSize();
    // The table holds the addresses of the two members, so the loop can fill them. Oil comes first
    // because the canvas added later lies on top, and the sauce has to cover the oil.
    const std::pair<ScribbleNode**, const char*> canvases[] = {{&oilCanvas, "oil1.png"}, {&sauceCanvas, "sauce1.png"}};
    for (const auto& [slot, target] : canvases) {
        RefPtr<ScribbleNode> canvas = ScribbleNode::create(size);
        if (!canvas) continue;
        canvas->setPosition(pizzaBase->getPosition());
        contentLayer->addChild(canvas.get());
        canvas->useBrush("content/make/brush.png", 0, 1);
        canvas->useTarget(localPath(target));
        *slot = canvas.get();
    }
    // Measured once here, as the finished pictures do not change; brush compares its own coverage
    // with these values.
    oilReference = referenceCoverage(localPath("oil1.png"));
    sauceReference = referenceCoverage(localPath("sauce1.png"));

    RefPtr<DragNode> spoon = _createDrageNode(localPath("sauce_spoon0.png"), true);
    RefPtr<DragNode> brush = _createDrageNode(localPath("oil_brush0.png"), true);
    if (spoon) {
        sauceSpoon = spoon.get();
        PizzaStepHelp::placeRightOf(sauceSpoon, 480, 790);
        sauceSpoon->setActionPoint(Vec2(29, 174));
        sauceSpoon->setName("saucespoon");
        contentLayer->addChild(sauceSpoon);
        sauceSpoon->setTouchEnabled(false);
        // This keeps the order of the work: the spoon slides in and becomes touchable, but it
        // cannot be moved until _finishBrushOil allows it. The oil brush below has no such lock.
        sauceSpoon->setMovable(false);
        DragNode* tool = sauceSpoon;
        sauceSpoon->runAction(Sequence::create(moveIn(1.f), CallFunc::create([tool] {
                                                   tool->setOrgPositionDefault();
                                                   tool->setTouchEnabled(true);
                                               })));
    }
    if (brush) {
        oilBrush = brush.get();
        PizzaStepHelp::placeRightOf(oilBrush, 150, 790);
        oilBrush->setActionPoint(Vec2(34, 148));
        oilBrush->setName("oilbrush");
        contentLayer->addChild(oilBrush);
        oilBrush->setTouchEnabled(false);
        DragNode* tool = oilBrush;
        oilBrush->runAction(Sequence::create(moveIn(1.f), CallFunc::create([tool] {
                                                 tool->setOrgPositionDefault();
                                                 tool->setTouchEnabled(true);
                                             })));
    }
}

void PizzaAddIngredientScene::_showSauceIngredient() {
    RefPtr<Sprite> sauce = Sprite::create(localPath("sauce_plate.png"));
    RefPtr<Sprite> oil = Sprite::create(localPath("oil_plate.png"));
    if (!sauce) sauce = Sprite::create();
    if (!oil) oil = Sprite::create();
    saucePlate = sauce.get();
    oilPlate = oil.get();
    PizzaStepHelp::placeRightOf(saucePlate, 480, 790);
    PizzaStepHelp::placeRightOf(oilPlate, 150, 790);
    contentLayer->addChild(saucePlate);
    contentLayer->addChild(oilPlate);
    saucePlate->runAction(moveIn(1.f));
    oilPlate->runAction(moveIn(1.f));
}

// Serves both oil and sauce, called once per drag move. The first call just dips the tool: it
// turns it and hangs the paint on it as a child named coatName. Later calls paint, and every so
// often measure how far the coat has come, until the rest is filled in and the next stage starts.
void PizzaAddIngredientScene::brush(DragNode* tool, ScribbleNode* canvas, bool& dipped, int reference, int& strokes,
                                    float turn, const char* coat, const char* coatName, const char* target, bool oil) {
    if (!dipped) {
        dipped = true;
        tool->runAction(RotateBy::create(0.5f, turn));
        if (RefPtr<Sprite> paint = Sprite::create(localPath(coat))) {
            if (Sprite* body = tool->getDragSprite()) paint->setPosition(body->getPosition());
            tool->addChild(paint.get(), 1, coatName);
        }
        return;
    }
    if (!canvas) return;
    const Vec2 at = tool->getWorldSpaceActionPoint();
    // Paints the whole stretch since the last move, so that a fast drag leaves no gaps. With the
    // action point at (300, 400) and an offset of (6, -2) the stroke runs from (294, 402) to (300,
    // 400).
    canvas->paint(at - tool->getOffset(), at);
    ++strokes;
    // Measuring takes in the whole canvas, so it happens on strokes 20, 40 and so on. With a
    // reference of 0 it is not put off: the first stroke goes on to the checks below and finishes
    // the coat.
    if (strokes % 20 != 0 && reference > 0) return;
    const int coverage = static_cast<int>(100 - canvas->getCanvas()->getPercentageTransparent());
    if (Node* paint = tool->getChildByName(coatName))
        paint->setOpacity(static_cast<uint8_t>(coatOpacity(coverage, reference)));
    if (!coverageDone(coverage, reference)) return;
    // The counter outlives the scene, so it is cleared here for the next pizza. Painting the full
    // target then closes the places the player missed, and the opposite turn undoes the one made
    // when dipping.
    strokes = 0;
    canvas->paint(localPath(target));
    tool->runAction(RotateBy::create(0.5f, -turn));
    if (oil)
        _finishBrushOil();
    else
        _finishBrushSauce();
}

void PizzaAddIngredientScene::_brushOil() {
    brush(oilBrush, oilCanvas, oilDipped, oilReference, oilStrokes(), -100.f, "oil_brush1.png", "brush_oil", "oil1.png",
          true);
}

void PizzaAddIngredientScene::_brushSauce() {
    brush(sauceSpoon, sauceCanvas, sauceDipped, sauceReference, sauceStrokes(), -90.f, "sauce_spoon1.png",
          "spoon_sauce", "sauce1.png", false);
}

void PizzaAddIngredientScene::_finishBrushOil() {
    // Brushing is driven by drag moves, and the dipped flag stays set, so switching off touch is
    // what keeps the finished coat from being finished again.
    oilBrush->setTouchEnabled(false);
    oilBrush->setMovable(false);
    // The spoon is missing when its picture did not load. Otherwise this lifts the lock that
    // _createSauceUI put on it.
    if (sauceSpoon) {
        sauceSpoon->setTouchEnabled(true);
        sauceSpoon->setMovable(true);
    }
    oilBrush->back(1, nullptr);
    oilPlate->runAction(leaveRight([this] { oilPlate = nullptr; }));
    oilBrush->runAction(leaveRight([this] { oilBrush = nullptr; }));
    AudioHelp::getInstance()->playEffect("vo_add_sauce.mp3");
}

void PizzaAddIngredientScene::_finishBrushSauce() {
    sauceSpoon->setTouchEnabled(false);
    sauceSpoon->back(0, nullptr);
    saucePlate->runAction(leaveRight([this] { saucePlate = nullptr; }));
    sauceSpoon->runAction(leaveRight([this] { sauceSpoon = nullptr; }));
    // Plate and spoon need 1.3 s to leave, so after 2 s the place at the right is free for the
    // grater, which comes to rest at the same coordinates.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([this] {
                                   _createCheeseUI();
                                   oilBrush = nullptr;
                                   sauceSpoon = nullptr;
                               })));
}

void PizzaAddIngredientScene::_removeSauceIngredient() {}

// ---- cheese and toppings ---------------------------------------------------------------

void PizzaAddIngredientScene::_createCheeseUI() {
    RefPtr<Node> layer = Node::create();
    cheeseLayer = layer.get();
    // With the pan's centre as its origin, the layer can take shred positions as offsets from the
    // middle of the pizza, and saveLayer can centre it in a picture.
    cheeseLayer->setPosition(pan->getPosition());
    contentLayer->addChild(cheeseLayer);
    _showCheeseIngredient();
}

void PizzaAddIngredientScene::_showCheeseIngredient() {
    RefPtr<DragNode> block = _createDrageNode(localPath("cheese0.png"), true);
    RefPtr<DragNode> box = _createDrageNode(localPath("grater.png"), true);
    if (!block || !box) {
        ELOGE(kTag, "cheese or grater picture missing: the cheese is skipped");
        // Goes straight to the end of the cheese step, so the player still gets to the toppings.
        // The grater member is not set in this case, which _finishCheeseSlice allows for.
        _finishCheeseSlice();
        return;
    }
    cheese = block.get();
    grater = box.get();
    PizzaStepHelp::placeRightOf(cheese, 150, 790);
    PizzaStepHelp::placeRightOf(grater, 480, 790);
    cheese->setName("cheese");
    grater->setName("grater");
    // Shreds leave the grater at the middle of its foot.
    grater->setActionPoint(Vec2(grater->getContentSize().width / 2, 10));
    contentLayer->addChild(cheese);
    contentLayer->addChild(grater);
    cheese->setTouchEnabled(false);
    grater->setTouchEnabled(false);
    grater->runAction(Sequence::create(moveIn(1.f), CallFunc::create([this] {
                                           grater->setOrgPositionDefault();
                                           // The grater has to be dragged to the pan before the
                                           // cheese has any effect: dragNodeTouchMoved ignores the
                                           // cheese while the grater's dragState is 0. The guide
                                           // therefore points from the grater to the pan first.
                                           grater->setTouchEnabled(true);
                                           guideLayer->showGuideMove(grater->getPosition(), pan->getPosition(), 0);
                                       })));
    cheese->runAction(Sequence::create(moveIn(1.f), CallFunc::create([this] {
                                           cheese->setOrgPositionDefault();
                                           cheese->setTouchEnabled(true);
                                           AudioHelp::getInstance()->playEffect("vo_slice_cheese.mp3");
                                       })));
}

void PizzaAddIngredientScene::_sliceCheese() {
    guideLayer->removeGuide();
    ++sliceCount;
    ELOGD(kTag, "====m_pCheeseSlice=%f,%f", cheeseLayer->getPositionX(), cheeseLayer->getPositionY());
    // Converted on each call, because the grater circles above the pizza while it works and its
    // foot is somewhere else each time.
    const Vec2 from = cheeseLayer->convertToNodeSpace(grater->getWorldSpaceActionPoint());
    for (int i = 0; i < 3; ++i) {
        // asset-series: content/make/pizza/1/cheese1_%d.png 0-2
        RefPtr<Sprite> shred = Sprite::create(localPath("cheese1_" + std::to_string(i % 3) + ".png"));
        if (!shred) continue;
        shred->setPosition(from);
        cheeseLayer->addChild(shred.get());
        ELOGD(kTag, "=====%f,%f", from.x, from.y);
        // Gives turns of 0 to 395 degrees in steps of 5 and, on the next line, sizes from 0.5 to
        // 1.4 in steps of 0.1.
        const float turn = 5.f * (nextRandom() % 80);
        const float scale = 0.5f + 0.1f * (nextRandom() % 10);
        RefPtr<FiniteTimeAction> fall;
        // Two shreds drop close below the grater: MoveBy takes them -20 to 15 sideways and 60 to
        // 95 down. The third flies to a place of its own: MoveTo aims at x from -90 to 80 and y
        // from 90 to -80 around the pizza's middle, so the cheese spreads even when the grater's
        // path leaves gaps.
        if (i < 2) {
            const int rx = nextRandom(), ry = nextRandom();
            fall = MoveBy::create(0.5f, Vec2(5.f * (rx % 8) - 20, -60.f - 5.f * (ry % 8)));
        } else {
            const int rx = nextRandom(), ry = nextRandom();
            fall = MoveTo::create(0.5f, Vec2(10.f * (rx % 18) - 90, 90.f - 10.f * (ry % 18)));
        }
        shred->runAction(Spawn::create(RotateBy::create(0.5f, turn), ScaleTo::create(0.3f, scale), fall));
        ++shredCount();
        ELOGD(kTag, "+++++++++++slice count  %d", shredCount());
    }
    // The block wears down a little per slice: after the 180 slices it takes, it has lost 0.18 of
    // its scale.
    cheese->setScale(cheese->getScale() - 0.001f);
    // True for the first time at slice 180: at 60 and 120 the quotient is 1 and 2, which is not
    // above 2. Switching off the cheese's touches then keeps a later multiple, such as 240, from
    // ending the step again.
    if (sliceCount % 60 == 0 && sliceCount / 60 > 2) {
        cheese->setTouchEnabled(false);
        cheese->setVisible(false);
        _finishCheeseSlice();
        AudioHelp::getInstance()->stopLoopEffect();
    }
}

void PizzaAddIngredientScene::_finishCheeseSlice() {
    if (grater) {
        // The grater circles endlessly since the first contact with the cheese; without the stop
        // it would go on circling while it is meant to slide out.
        grater->stopAllActions();
        grater->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(visibleSize.width, 0)),
                                           CallFunc::create([this] { grater = nullptr; }), RemoveSelf::create()));
    }
    // Everything that makes up the pizza so far moves up by the same 190 at the same time, so the
    // layers stay aligned. A canvas that was not created is passed over.
    for (Node* layer : {static_cast<Node*>(pan), static_cast<Node*>(pizzaBase), static_cast<Node*>(oilCanvas),
                        static_cast<Node*>(sauceCanvas), cheeseLayer})
        if (layer) layer->runAction(Sequence::create(DelayTime::create(1.5f), MoveBy::create(0.5f, Vec2(0, 190))));
    if (RefPtr<Sprite> shelf = Sprite::create(localRootPath("bg/pizza_bg3.png"))) {
        // Starts 140 below the middle and rises by 140 along with the pizza, so it ends up
        // centred.
        shelf->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 140);
        addChildToBGLayer(shelf.get());
        shelf->runAction(Sequence::create(DelayTime::create(1.5f), MoveBy::create(0.5f, Vec2(0, 140))));
    }
    // The lift is over at 2.0 s and this runs at 2.2 s. _showDecorations copies the pan's position
    // for the topping layer, so running it during the lift would leave the toppings beside the
    // pizza. The next button follows 2 s after the bar.
    runAction(Sequence::create(DelayTime::create(2.2f), CallFunc::create([this] {
                                   _savePizza();
                                   _showDecorations();
                               }),
                               DelayTime::create(2.f), CallFunc::create([this] {
                                   AudioHelp::getInstance()->playEffect("done.mp3");
                                   uiLayout->showNextLayout(true, true);
                               })));
}

void PizzaAddIngredientScene::saveLayer(Node* layer, const std::string& name) {
    if (!layer || !pan) return;
    const Size size = pan->getContentSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) {
        ELOGE(kTag, "no picture for %s", name.c_str());
        PizzaStepHelp::forgetPicture(name);
        return;
    }
    const Vec2 kept = layer->getPosition();
    // The layer's origin is the pizza's centre, so it goes to the middle of a picture of the pan's
    // size: for a pan of 500 by 480 that is (250, 240). The saved layers therefore fit over one
    // another. Whatever reaches beyond the pan's size is cut off, and the layer goes back to its
    // place afterwards.
    layer->setPosition(width / 2.f, height / 2.f);
    target->beginWithClear(0, 0, 0, 0);
    target->visit(layer);
    target->end();
    layer->setPosition(kept);
    PizzaStepHelp::savePicture(target.get(), name);
}

void PizzaAddIngredientScene::_savePizza() { saveLayer(cheeseLayer, "normal_cheese.png"); }

void PizzaAddIngredientScene::_savePizzaDecoration() { saveLayer(rawToppingLayer, "normal_dec.png"); }

void PizzaAddIngredientScene::_savePizzaDecorationRipe() { saveLayer(bakedToppingLayer.get(), "normal_decripe.png"); }

void PizzaAddIngredientScene::_showDecorations() {
    RefPtr<Node> raw = Node::create();
    rawToppingLayer = raw.get();
    rawToppingLayer->setPosition(pan->getPosition());
    contentLayer->addChild(rawToppingLayer);
    // Not added to the scene: the reference keeps it alive while it collects the baked twin of
    // each topping unseen, until _savePizzaDecorationRipe draws it.
    bakedToppingLayer = Node::create();

    const float height = visibleSize.height;
    if (RefPtr<Sprite> frame = Sprite::create("content/category/icon/dec_frameq1.png")) {
        decorationFrame = frame.get();
        KDVisibleRect::setPositionAdapted(decorationFrame, 320, 70 - height, B::Center, B::Bottom);
        addChildToUILayer(decorationFrame);
        decorationFrame->runAction(MoveBy::create(0.5f, Vec2(0, height)));
    }

    RefPtr<DecTypeScrollView> bar = DecTypeScrollView::createWithSize(Size(visibleSize.width, 130));
    if (bar) {
        categoryBar = bar.get();
        KDVisibleRect::setPositionAdapted(categoryBar, 0, 200, B::Left, B::Bottom);
        // Set before the types are loaded and the first button is selected further down, so that
        // the selection finds its handler.
        categoryBar->onTypeSelected = [this](int index, DecorateTypeConfigData record, bool selected) {
            _onTypeCallback(index, record, selected);
        };
        categoryBar->iconPath = "content/category/icon/";
        categoryBar->bgPath = "";
        uiLayer->addChild(categoryBar, 1);
        categoryBar->setDirection(DecTypeScrollView::Horizontal);
        categoryBar->setScale(1.f, 0.8f);
        categoryBar->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 1.f).get()));
        categoryBar->setSingleAsset(true);
        categoryBar->setMargin(30);
        categoryBar->setSelectedAnimate(false);
        // The pizza page's category buttons and item icons, named by config/config.plist:
        // asset: content/category/icon/icon_meat.png
        // asset: content/category/icon/icon_meat_h.png
        // asset: content/category/icon/icon_vegetable.png
        // asset: content/category/icon/icon_vegetable_h.png
        // asset: content/category/icon/icon_fruit.png
        // asset: content/category/icon/icon_fruit_h.png
        // asset-series: content/category/meat_icon/%d.png 1-4
        // asset-series: content/category/vegetable_icon/%d.png 1-5
        // asset-series: content/category/fruit_icon/%d.png 1-4
        categoryBar->loadType(ConfigManager::getInstance()->getDecorateType("pizza"));
        categoryBar->selectBtn(0);
    }

    RefPtr<TouchLayer> touches = TouchLayer::create();
    touchLayer = touches.get();
    touchLayer->touchBeganCallback = [this](Touch* touch, Event* event) { TouchBegan(touch, event); };
    touchLayer->touchEndedCallback = [this](Touch* touch, Event* event) { TouchEnded(touch, event); };
    // Lies above the category bar, which has order 1 in the same layer.
    uiLayer->addChild(touchLayer, 2);
    touchLayer->setTouchLayerEnable(true);
    meatHintShown = fruitHintShown = vegetableHintShown = false;
}

void PizzaAddIngredientScene::_onTypeCallback(int, DecorateTypeConfigData record, bool selected) {
    categoryName = record.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    const DecorateConfigData items = ConfigManager::getInstance()->getDecorateFile(categoryName);
    categoryTypeName = items.typeName;
    // The old number belongs to the items of another category. With -1, TouchEnded places nothing
    // until an item of the new one is chosen.
    selectedItem = -1;
    if (!selected) {
        categoryTypeName.clear();
        if (itemStrip) {
            ItemScrollView* strip = itemStrip;
            // Cleared while the strip is still sliding out, so a category selected in that half
            // second builds a new strip instead of filling one that is about to be removed.
            itemStrip = nullptr;
            strip->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-150, 0)), RemoveSelf::create()));
        }
        return;
    }
    if (!itemStrip) {
        RefPtr<ItemScrollView> strip = ItemScrollView::createWithSize(Size(visibleSize.width, 200), false);
        if (!strip) return;
        itemStrip = strip.get();
        addChildToUILayer(itemStrip);
    }
    itemStrip->record = items;
    itemStrip->setDirection(ItemScrollView::Horizontal);
    itemStrip->onItemSelected = [this](int itemNumber, DecorateConfigData chosen) {
        _onDecorationCallback(itemNumber, chosen);
    };
    // The strip is reused from one category to the next and may still be moving in. Its old
    // actions are stopped and its scale and place set back, or the new slide would add to what was
    // left of the old one.
    itemStrip->stopAllActions();
    itemStrip->setScale(0);
    KDVisibleRect::setPositionAdapted(itemStrip, visibleSize.width, 40, B::Left, B::Bottom);
    itemStrip->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)), ScaleTo::create(0.2f, 1.f)));
    itemStrip->iconPath = "content/category/" + items.typeName + "_icon/";
    itemStrip->cellSelectedPath = "content/category/icon/c.png";
    itemStrip->setMargin(30);
    // Comes last, as it rebuilds the strip from the record and the icon paths set above.
    itemStrip->reloadData(true);
}

// Gives the address of the flag so that the caller can both read and set it. An unknown type gives
// null, and the caller then shows no hint.
bool* PizzaAddIngredientScene::hintFlag(const std::string& typeName) {
    if (typeName == "meat") return &meatHintShown;
    if (typeName == "fruit") return &fruitHintShown;
    if (typeName == "vegetable") return &vegetableHintShown;
    return nullptr;
}

void PizzaAddIngredientScene::_onDecorationCallback(int itemNumber, DecorateConfigData record) {
    AudioHelp::getInstance()->playSelectedEffect();
    selectedItem = itemNumber;
    placingArmed = false;
    if (!isToppingType(record.typeName)) return;
    // Stays armed after a topping is placed, so one choice of item serves for as many taps as the
    // player likes.
    placingArmed = true;
    bool* shown = hintFlag(record.typeName);
    if (shown && !*shown) {
        guideLayer->showGuideTap(Vec2(0.6f * visibleSize.width, 0.5f * visibleSize.height), 0);
        *shown = true;
    }
}

void PizzaAddIngredientScene::TouchBegan(Touch*, Event*) {}

void PizzaAddIngredientScene::TouchEnded(Touch* touch, Event*) {
    if (!placingArmed || selectedItem < 0 || !rawToppingLayer || !bakedToppingLayer) return;
    // asset-series: content/category/beforbake/meat/%d.png 1-4
    // asset-series: content/category/afterbake/meat/%d.png 1-4
    // asset-series: content/category/beforbake/vegetable/%d.png 1-5
    // asset-series: content/category/afterbake/vegetable/%d.png 1-5
    // asset-series: content/category/beforbake/fruit/%d.png 1-4
    // asset-series: content/category/afterbake/fruit/%d.png 1-4
    const std::string item = categoryTypeName + "/" + std::to_string(selectedItem) + ".png";
    RefPtr<Sprite> raw = Sprite::create("content/category/beforbake/" + item);
    // A topping whose picture did not load has no size to test: it is not placed.
    if (!raw) {
        ELOGW(kTag, "topping %s cannot be loaded", item.c_str());
        return;
    }
    const Size size = raw->getContentSize();
    // Keeps the topping inside a circle of 230 by taking off half its shorter side. An 80 by 60
    // topping gives a radius of 200: a tap at (150, 120) from the centre has a square of 36900
    // against 40000 and counts, while (160, 130) has 42500 and does not.
    const int radius = static_cast<int>(230 - std::min(size.width, size.height) / 2);
    const Vec2 at = touch->getLocation();
    // The circle's centre is 10 above that of the pan. It is converted to world coordinates
    // because the touch location comes in those.
    const Vec2 d = at - (pan->getParent()->convertToWorldSpace(pan->getPosition() + Vec2(0, 10)));
    if (d.x * d.x + d.y * d.y > static_cast<float>(radius) * radius) return;
    if (!isToppingType(categoryTypeName)) return;
    guideLayer->removeGuide();
    const float turn = 20.f * (nextRandom() % 10);
    raw->setRotation(turn);
    raw->setPosition(rawToppingLayer->convertToNodeSpace(at));
    rawToppingLayer->addChild(raw.get());
    if (RefPtr<Sprite> baked = Sprite::create("content/category/afterbake/" + item)) {
        // The twin gets the same turn and the same position within its own layer, so the two saved
        // pictures match topping for topping. If the baked picture is missing, the raw topping
        // stays and is absent from the baked layer.
        baked->setRotation(turn);
        baked->setPosition(raw->getPosition());
        bakedToppingLayer->addChild(baked.get());
    }
    AudioHelp::getInstance()->playSelectedEffect();
}

void PizzaAddIngredientScene::_removeDecorations() {
    if (decorationFrame) {
        // Squeezed flat over 0.5 s, and removed after that. The pointer is cleared right away, so
        // a second call finds nothing left to do.
        decorationFrame->runAction(Sequence::create(ScaleTo::create(0.5f, 1.f, 0.f), RemoveSelf::create()));
        decorationFrame = nullptr;
    }
    if (categoryBar) {
        categoryBar->runAction(Sequence::create(ScaleTo::create(0.5f, 1.f, 0.f), RemoveSelf::create()));
        categoryBar = nullptr;
    }
    if (itemStrip) {
        itemStrip->removeFromParent();
        itemStrip = nullptr;
    }
}

void PizzaAddIngredientScene::_finishDecorate() {
    AudioHelp::getInstance()->playEffect("vo_great_combination.mp3");
    _removeDecorations();
    PizzaStepHelp::addParticle(uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 10);
    // The pictures are written now and the scene changes 2 s later, so they are in place when the
    // bake scene starts, and the closing sound and particles have time to show.
    _savePizzaDecoration();
    _savePizzaDecorationRipe();
    // Toppings placed from now on would be lost with the scene.
    placingArmed = false;
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<PizzaBakeScene>(true, -1); })));
}

// ---- drag hooks --------------------------------------------------------------------------

void PizzaAddIngredientScene::dragNodeTouchBegin(DragNode* prop, const Vec2& point) {
    prop->setLocalZOrder(10);
    const std::string& name = prop->getName();
    if (name == "rolltool") {
        AudioHelp::getInstance()->playLoopEffect("roll_dough.mp3");
        if (doughGrid) {
            // Clears what is left of an earlier touch, so that just one endless wave runs on the
            // grid.
            doughGrid->stopAllActions();
            doughGrid->runAction(
                RepeatForever::create(Sequence::create(rollingWaves(1.f, true), DelayTime::create(0.1f)).get()));
        }
    } else if (name == "oilbrush") {
        // Sets a first dab where the finger lands, provided the tool has been dipped. It does not
        // count as a stroke; those come from the moves.
        if (oilDipped && oilCanvas) oilCanvas->paint(point);
    } else if (name == "saucespoon") {
        if (sauceDipped && sauceCanvas) sauceCanvas->paint(point);
    }
}

void PizzaAddIngredientScene::dragNodeTouchMoved(DragNode* prop, const Vec2& point) {
    const std::string& name = prop->getName();
    if (name == "rolltool") {
        rollMove(point);
    } else if (name == "oilbrush") {
        // The plate matters for dipping alone: the first contact with it sets the dipped flag
        // inside brush, and from then on any move paints. The sauce works in the same way.
        if (oilDipped || (oilPlate && worldBox(oilPlate).containsPoint(point))) _brushOil();
    } else if (name == "saucespoon") {
        if (sauceDipped || (saucePlate && worldBox(saucePlate).containsPoint(point))) _brushSauce();
    } else if (name == "cheese") {
        if (!grater || grater->dragState == 0) return;
        // Cheese is grated while the block is held over the grater's position. The first such move
        // starts the grater on its endless circle, and the moves after it each cut a slice.
        if (!PizzaStepHelp::propBox(cheese).containsPoint(grater->getPosition())) return;
        if (!gratingStarted) {
            gratingStarted = true;
            grater->runAction(
                RepeatForever::create(CircleMove::create(20.f, pan->getPosition() + Vec2(0, 80), 150, 2160).get()));
        } else {
            _sliceCheese();
        }
    }
}

void PizzaAddIngredientScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    guideLayer->removeGuide();
    const std::string& name = prop->getName();
    if (name == "rolltool") {
        AudioHelp::getInstance()->stopLoopEffect();
        flattenDough();
    } else if (name == "grater") {
        grater->setTouchEnabled(false);
        // Wherever the player lets go, the grater is put at its working place beside the pan and
        // can no longer be dragged. Setting dragState to 1 is what lets the cheese work, and the
        // new guide shows that it is next.
        grater->setPosition(pan->getPosition() + Vec2(150, 80));
        guideLayer->showGuideMove(cheese->getPosition(), grater->getPosition(), 0);
        grater->dragState = 1;
    } else if (name == "cheese") {
        // Before the first contact with the grater a released block goes back to its place. Once
        // grating has started it stays where it was let go, so the player can pick it up there and
        // continue.
        if (!gratingStarted) cheese->back(0, nullptr);
    }
}

void PizzaAddIngredientScene::dragNodeClicked(DragNode*, const Vec2&) {}
