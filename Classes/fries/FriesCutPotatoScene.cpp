/*
 * Runs the potato step as a loop around one reused prop: `potatoes` goes from basin to board as a
 * whole potato and, once cut, from board to plate as a pile of fries, with dragState 0 or 1
 * telling the two apart. The touch handlers lead to placePotato, cut and friesToPlate, which lock
 * the props and leave it to action callbacks to unlock them when the next move is allowed.
 * cutCount picks the stroke and its pictures; potatoCount picks the basin picture and ends the
 * loop.
 */
#include "fries/FriesCutPotatoScene.h"

#include "Unit/GuideLayer.h"
#include "core/AnimationHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "fries/FriesFryPotatoScene.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kFood = 4;
constexpr int kRowPotatoes = 0;
// Resting places of the plate and the basin. The plate starts one visible width to the left and
// the basin one to the right, so a slide by that same width brings them here.
const Vec2 kPlate(220, 600);
const Vec2 kBasin(500, 600);

// The range starts at 0, so a remainder of the result is never negative; friesToPlate relies on
// that for picture numbers and angles.
int randomNumber() { return engine::Random::shared().nextInt(0, 0x7fffffff); }

std::string number(int n) { return std::to_string(n); }

} // namespace

// If create gives null, the caller still gets a scene, only without the layer in it.
RefPtr<engine::Scene> FriesCutPotatoScene::scene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    if (RefPtr<FriesCutPotatoScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

// The RefPtr holds the object from the start, so when init fails it is released here and the
// caller gets null.
RefPtr<FriesCutPotatoScene> FriesCutPotatoScene::create() {
    RefPtr<FriesCutPotatoScene> scene(new FriesCutPotatoScene());
    if (!scene->init()) return nullptr;
    return scene;
}

FriesCutPotatoScene::~FriesCutPotatoScene() = default;

// Gives 0 outside 0 to 9, so the table is not read past its ends. cutAcross asks from n = 4 on: n
// = 5 gives 2 strips, n = 9 gives 6.
int FriesCutPotatoScene::stripsOfCut(int n) {
    static constexpr int kStrips[kCuts] = {1, 1, 1, 1, 1, 2, 3, 3, 2, 6};
    return n >= 0 && n < kCuts ? kStrips[n] : 0;
}

void FriesCutPotatoScene::onEnter() { ExtensionScene::onEnter(); }

void FriesCutPotatoScene::_initData() { setExPath("content/make/fries/1/"); }

// The folder is set before the first picture is loaded here. The rest is timed: board and basin
// start at 0.5 s and the second voice line comes at 2.5 s. guideLayer is filled in before those
// actions can run, which the basin's callback needs.
bool FriesCutPotatoScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    if (RefPtr<Sprite> bg = Sprite::create(localRootPath("bg/bg.jpg"))) {
        bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(bg);
        background = bg.get();
    }
    if (RefPtr<Sprite> worktop = Sprite::create(localRootPath("bg/bg_make1.png"))) {
        KDVisibleRect::setPositionAdapted(worktop, 320, 500);
        addChildToBGLayer(worktop);
    }
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, audio] {
                                   audio->playEffect("vo_cut_potato.mp3");
                                   _showBoard();
                                   _showPotatoPlate();
                               }),
                               DelayTime::create(2.0f),
                               CallFunc::create([audio] { audio->playEffect("vo_cut_potato1.mp3"); }))
                  .get());
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        addChildToUILayer(guide);
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// Enters from the left and is at rest after 1 s. A missing picture gives an empty sprite instead
// of null, so later code can still ask the board for its position.
void FriesCutPotatoScene::_showBoard() {
    RefPtr<Sprite> picture = Sprite::create(localPath("cutting board.png"));
    if (!picture) picture = Sprite::create();
    addChildToContentLayer(picture);
    KDVisibleRect::setPositionAdapted(picture, 320 - visibleSize.width, 310);
    picture->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)).get());
    board = picture.get();
}

// asset-series: content/make/fries/1/basin%d.png 1-4
void FriesCutPotatoScene::showBasin(int n) {
    // n is one more than the number of potatoes out of the basin. With one potato already cut, 2
    // is shown at rest, 3 while the next is dragged, and 2 again if that one misses the board.
    if (basinPotatoes) basinPotatoes->setTexture(localPath("basin" + number(n) + ".png"));
}

// Builds the basin and, separate from it, the hidden potato prop, which lies at the basin's final
// place from the start. It stays locked for the 1.5 s until the basin has arrived there.
void FriesCutPotatoScene::_showPotatoPlate() {
    RefPtr<Sprite> bowl = Sprite::create(localPath("basin.png"));
    if (!bowl) bowl = Sprite::create();
    addChildToContentLayer(bowl);
    KDVisibleRect::setPositionAdapted(bowl, visibleSize.width + kBasin.x, kBasin.y);
    basin = bowl.get();
    RefPtr<Sprite> inside = Sprite::create(localPath("basin1.png"));
    if (!inside) inside = Sprite::create();
    inside->setPosition(basin->getAnchorPointInPoints());
    basin->addChild(inside);
    basinPotatoes = inside.get();

    RefPtr<DragNode> prop = _createDrageNode(localPath("potatoes.png"), true);
    if (!prop) return;
    addChildToContentLayer(prop);
    KDVisibleRect::setPositionAdapted(prop, kBasin);
    prop->setVisible(false);
    prop->setTouchEnabled(false);
    prop->dragState = 0;
    prop->setName("potato");
    potatoes = prop.get();
    basin->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)),
                                      CallFunc::create([this] {
                                          potatoes->setOrgPositionDefault();
                                          potatoes->setTouchEnabled(true);
                                          // The board's 1 s slide began together with this 1.5 s
                                          // sequence, so it has stopped and the guide gets its
                                          // final position. The prop is still hidden here;
                                          // dragNodeTouchBegin makes it visible.
                                          guideLayer->showGuideMove(potatoes->getPosition(), board->getPosition(), 0);
                                      }))
                         .get());
}

// Called at the last stroke of each potato, but the plate is made once: later fries join those
// already lying on it.
void FriesCutPotatoScene::_showLeftPlate() {
    if (leftPlate) return;
    RefPtr<Sprite> plate = Sprite::create(localPath("plate.png"));
    if (!plate) plate = Sprite::create();
    addChildToContentLayer(plate);
    KDVisibleRect::setPositionAdapted(plate, kPlate.x - visibleSize.width, kPlate.y);
    plate->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)).get());
    leftPlate = plate.get();
}

// Starts the strokes for a new potato. cutCount still stands at 10 from the one before, and
// without the reset cut would refuse every stroke. The knife is built for the first potato and
// only sent back and unlocked for later ones; on its first entry it stays locked until the slide
// ends.
void FriesCutPotatoScene::_showKnife() {
    cutCount = 0;
    if (knife) {
        knife->back(0, nullptr);
        knife->setTouchEnabled(true);
        return;
    }
    RefPtr<DragNode> prop = _createDrageNode(localPath("knife2.png"), true);
    if (!prop) return;
    addChildToContentLayer(prop);
    KDVisibleRect::setPositionAdapted(prop, visibleSize.width + 550, 320);
    prop->setName("knife");
    prop->setTouchEnabled(false);
    knife = prop.get();
    knife->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), CallFunc::create([this] {
                                          knife->setOrgPositionDefault();
                                          knife->setTouchEnabled(true);
                                      }))
                         .get());
}

void FriesCutPotatoScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    // Order 10 lifts the prop above the potato and its pieces, which go no higher than 6.
    prop->setLocalZOrder(10);
    if (prop == potatoes && prop->dragState == 0) {
        prop->setVisible(true);
        showBasin(potatoCount + 2);
    }
}

// Cutting is tested on every move, so a stroke starts as soon as the knife gets over the potato,
// without waiting for the release.
void FriesCutPotatoScene::dragNodeTouchMoved(DragNode* prop, const Vec2&) {
    prop->setLocalZOrder(10);
    if (prop == knife) cut(prop);
}

void FriesCutPotatoScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (prop == potatoes) {
        if (prop->dragState == 0)
            placePotato(prop);
        else
            friesToPlate(prop);
    }
    guideLayer->removeGuide();
}

void FriesCutPotatoScene::dragNodeClicked(DragNode*, const Vec2&) {}

// Accepts the drop when the drag picture overlaps the board at all. The prop is then only hidden,
// not used up: separate sprites on the board stand in for it during the cutting, and it comes back
// later as the pile of fries.
void FriesCutPotatoScene::placePotato(DragNode* prop) {
    Sprite* picture = prop->getDragSprite();
    engine::Rect drop = picture ? picture->getBoundingBox() : engine::Rect();
    // The picture's box is in the prop's own space, so its corner has to be moved to world space
    // before the comparison with the board.
    drop.origin = prop->convertToWorldSpace(drop.origin);
    if (!board || !drop.intersectsRect(board->getBoundingBox())) {
        prop->setTouchEnabled(false);
        // The basin gets its potato back only once the prop has returned; touch stays off on the
        // way so that it cannot be caught in between.
        prop->back(0, [this, prop] {
            prop->setVisible(false);
            showBasin(potatoCount + 1);
            prop->setTouchEnabled(true);
        });
        return;
    }
    const Vec2 onBoard = board->getPosition() + Vec2(0, 30);
    prop->setTouchEnabled(false);
    prop->setPosition(onBoard);
    prop->setVisible(false);
    // Made for the first potato and kept. For later ones only the textures, orders and visibility
    // are set back to the start.
    if (!boardPotato) {
        RefPtr<Sprite> potato = Sprite::create();
        addChildToContentLayer(potato);
        potato->setPosition(onBoard);
        boardPotato = potato.get();
        RefPtr<Sprite> face = Sprite::create();
        addChildToContentLayer(face);
        face->setPosition(board->getPosition() + Vec2(-1, 30));
        cutPiece = face.get();
    }
    boardPotato->setTexture(localPath("potatoes_1/2.png"));
    cutPiece->setTexture(localPath("potatoes_1/2_0.png"));
    // Needed for every potato, because the fourth stroke swaps the two: it leaves the potato at 2
    // and the cut piece at 6.
    boardPotato->setLocalZOrder(6);
    cutPiece->setLocalZOrder(2);
    boardPotato->setVisible(true);
    cutPiece->setVisible(true);
    if (!stripHolder) {
        RefPtr<engine::Node> holder = engine::Node::create();
        addChildToContentLayer(holder);
        holder->setPosition(onBoard);
        // Below both the potato and the cut piece, so freed strips appear underneath them.
        holder->setLocalZOrder(1);
        stripHolder = holder.get();
    }
    _showKnife();
}

// Starts one stroke when the knife's position lies inside the potato's box. The knife then snaps
// to the place of this stroke: knifeOffset gives 50 for n = 0 down to -85 for n = 3, then 150 for
// n = 4 down to -100 for n = 9, so both passes run from right to left.
void FriesCutPotatoScene::cut(DragNode* prop) {
    const int n = cutCount;
    if (!boardPotato || n >= kCuts || !boardPotato->isVisible()) return;
    if (!boardPotato->getBoundingBox().containsPoint(prop->getPosition())) return;
    // Locked until the stroke is over: the finger must take the knife again for the next cut.
    prop->setTouchEnabled(false);
    // The cutting picture comes with the first stroke and stays until cutAcross puts knife2.png
    // back after the tenth.
    if (n == 0)
        if (RefPtr<Sprite> cutting = Sprite::create(localPath("knife1.png"))) prop->setDragSprite(cutting.get());
    prop->setPosition(boardPotato->getPosition() + Vec2(knifeOffset(n), 0));
    // The stroke takes 0.5 s with the sound between its two downward moves. The potato changes
    // only at the end, when the blade is down.
    prop->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(2, -30)), CallFunc::create([] {
                                         SingleTon<AudioHelp>::getInstance()->playEffect("cut.mp3");
                                     }),
                                     MoveBy::create(0.3f, Vec2(2, -50)), CallFunc::create([this, n] {
                                         if (n <= 3)
                                             cutAlong(n);
                                         else
                                             cutAcross(n);
                                     }))
                        .get());
}

// asset-series: content/make/fries/1/potatoes_1/%d.png 2-6
// asset-ignore: _0.png
// asset-ignore: 1.png
// asset-series: content/make/fries/1/potatoes_1/%d_%d.png 2-6 0
// asset-series: content/make/fries/1/potatoes_1/%d_%d.png 2-5 1
// asset-series: content/make/fries/1/potatoes_1/%d_%d.png 2 2
void FriesCutPotatoScene::cutAlong(int n) {
    // Picture numbers run ahead of the strokes because placePotato already shows number 2. Stroke
    // n puts up n + 3 and lets the strip of n + 2 fall: n = 0 shows 3.png and plays 2_0 to 2_2, n
    // = 3 shows 6.png and plays 5_0 and 5_1.
    const std::string folder = "potatoes_1/";
    boardPotato->setTexture(localPath(folder + number(n + 3) + ".png"));
    cutPiece->setTexture(localPath(folder + number(n + 3) + "_0.png"));
    RefPtr<Sprite> strip = Sprite::create(localPath(folder + number(n + 2) + "_0.png"));
    if (!strip) strip = Sprite::create();
    stripHolder->addChild(strip);
    if (n == 3) {
        // The 30 degree turn is undone in the same callback that brings in the first potatoes_2
        // picture, so the new picture stands unrotated.
        boardPotato->runAction(Sequence::create(engine::RotateBy::create(0.2f, 30), CallFunc::create([this] {
                                                    boardPotato->setRotation(0);
                                                    boardPotato->setTexture(localPath("potatoes_2/1.png"));
                                                    cutPiece->setVisible(false);
                                                    boardPotato->setLocalZOrder(2);
                                                    cutPiece->setLocalZOrder(6);
                                                }))
                                   .get());
        cutPiece->setPosition(board->getPosition() + Vec2(-2, 30));
        knife->setLocalZOrder(20);
    }
    RefPtr<engine::FiniteTimeAction> fall =
        AnimationHelp::createAnimate(localPath(folder + number(n + 2) + "_"), 0, n == 0 ? 2 : 1, false, true, 0.2f, 1);
    // Counting and unlocking wait for the strip's animation, so no stroke can begin while it
    // falls. At 4 the holder is emptied, since the strokes across use it for their own strips.
    auto done = CallFunc::create([this] {
        ++cutCount;
        if (cutCount == 4) stripHolder->removeAllChildren();
        knife->setTouchEnabled(true);
    });
    // Without an animation the callback still has to run, or the knife would stay locked and the
    // potato could not be finished.
    if (fall)
        strip->runAction(Sequence::create(fall, done).get());
    else
        strip->runAction(done.get());
}

// asset-series: content/make/fries/1/potatoes_2/%d_1.png 2-7
// asset-series: content/make/fries/1/potatoes_2/2_%d.png 3
// asset-series: content/make/fries/1/potatoes_2/3_%d.png 3-4
// asset-series: content/make/fries/1/potatoes_2/4_%d.png 3-5
// asset-series: content/make/fries/1/potatoes_2/5_%d.png 3-5
// asset-series: content/make/fries/1/potatoes_2/6_%d.png 3-4
// asset-series: content/make/fries/1/potatoes_2/7_%d.png 3-8
void FriesCutPotatoScene::cutAcross(int n) {
    // Stroke n uses picture set n - 2, with strips numbered from 3: n = 4 loads 2_1.png and the
    // strip 2_3.png, n = 9 loads 7_1.png and the strips 7_3.png to 7_8.png. These strips pile up
    // in the holder until the last stroke clears them.
    const std::string folder = "potatoes_2/" + number(n - 2) + "_";
    boardPotato->setTexture(localPath(folder + "1.png"));
    for (int i = 0; i < stripsOfCut(n); ++i)
        if (RefPtr<Sprite> strip = Sprite::create(localPath(folder + number(i + 3) + ".png")))
            stripHolder->addChild(strip);
    // The prop has been locked since placePotato, so its new state as fries takes effect only when
    // the knife is back and the pile is shown. The knife is not unlocked on this path; _showKnife
    // does that for the next potato.
    if (n == kCuts - 1) {
        _showLeftPlate();
        potatoes->dragState = 1;
        ++potatoCount;
        knife->back(10, [this] {
            if (RefPtr<Sprite> resting = Sprite::create(localPath("knife2.png"))) knife->setDragSprite(resting.get());
            boardPotato->setVisible(false);
            cutPiece->setVisible(false);
            stripHolder->removeAllChildren();
            if (RefPtr<Sprite> pile = Sprite::create(localPath("potatoes_2/potatoes.png")))
                potatoes->setDragSprite(pile.get());
            potatoes->setPosition(cutPiece->getPosition());
            potatoes->setVisible(true);
            potatoes->setTouchEnabled(true);
            guideLayer->showGuideMove(board->getPosition(), KDVisibleRect::getPositionAdapted(kPlate), 0);
        });
    } else {
        knife->setTouchEnabled(true);
    }
    ++cutCount;
}

// asset-series: content/make/fries/1/potatoes_2/potatoes_2_%d.png 1-4
void FriesCutPotatoScene::friesToPlate(DragNode* prop) {
    // The pile goes to the plate wherever it was released; there is no overlap test as in
    // placePotato. Ten single fries, children of the plate, replace the hidden prop, so three
    // potatoes leave up to 30 there.
    if (!leftPlate) return;
    prop->setTouchEnabled(false);
    prop->setPosition(leftPlate->getPosition() + Vec2(50, 100));
    prop->setVisible(false);
    // A random start and steps of one give neighbouring fries different pictures: b = 6 gives 3,
    // 4, 1, 2, 3 and so on.
    const int b = randomNumber() % 10;
    for (int i = 0; i < 10; ++i) {
        RefPtr<Sprite> fry = Sprite::create(localPath("potatoes_2/potatoes_2_" + number((b + i) % 4 + 1) + ".png"));
        if (!fry) continue;
        // One of -10, -5, 0 or 5 degrees. The fry spins by up to 245 degrees on its way to x = 30
        // + 20 * i, so the callback sets this angle again at the end.
        const float rest = 5.f * static_cast<float>(randomNumber() % 4) - 10.f;
        fry->setPosition(50, 100);
        fry->setTag(i);
        fry->setRotation(rest);
        leftPlate->addChild(fry);
        Sprite* piece = fry.get();
        fry->runAction(Sequence::create(engine::Spawn::create(engine::RotateBy::create(
                                                                  1.0f, 5.f * static_cast<float>(randomNumber() % 50)),
                                                              engine::MoveTo::create(1.0f, Vec2(30.f + 20.f * i, 100))),
                                        CallFunc::create([piece, rest] { piece->setRotation(rest); }))
                           .get());
    }
    // The wait matches the 1 s flight of the fries. potatoCount went up at the last stroke, so it
    // is 3 after the third potato and the step ends.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                   if (potatoCount > 2) {
                                       _finish();
                                       return;
                                   }
                                   potatoes->setVisible(false);
                                   guideLayer->showGuideMove(basin->getPosition(), board->getPosition(), 0);
                                   if (RefPtr<Sprite> whole = Sprite::create(localPath("potatoes.png")))
                                       potatoes->setDragSprite(whole.get());
                                   // Has to be 0 again before touch comes back, or the next drag
                                   // would be handled as a pile of fries.
                                   potatoes->dragState = 0;
                                   KDVisibleRect::setPositionAdapted(potatoes, kBasin);
                                   potatoes->setOrgPositionDefault();
                                   potatoes->setTouchEnabled(true);
                               }))
                  .get());
}

// friesToPlate has left the prop locked and this path does not unlock it, so no further drop can
// start the ending twice. The 2 s leave time for the sounds and the burst before the scene is
// replaced.
void FriesCutPotatoScene::_finish() {
    MenuLayer::addIngredient(kFood, kRowPotatoes, true);
    MenuLayer::showAddIngredientAnimation(uiLayout->getButton(GameUILayoutLayer::kTagMenu));
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    audio->playEffect("done.mp3");
    audio->_playEffectNiceWork();
    if (RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create("particle/finish.plist")) {
        burst->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        burst->setAutoRemoveOnFinish(true);
        uiLayer->addChild(burst, 10);
    }
    runAction(Sequence::create(DelayTime::create(2.0f),
                               CallFunc::create([] { SceneManager::replaceTheScene<FriesFryPotatoScene>(true, -1); }))
                  .get());
}
