/*
 * Runs a cooking step in which ingredients are dragged one after the other from a bowl onto a pan.
 * init schedules the opening, which brings in the pan and the first bowl; _showIngredient then
 * builds a bowl and a hidden handful for one row. Releasing the handful leads either to _pour or
 * back to the bowl. _pour adds the pieces, appends them to the ingredientDatas list in
 * GameDataManager and, after a wait, opens nextAllowed. onButtonCallback then advances
 * ingredientIndex, until _finish replaces the scene with NachoBakeScene.
 */
#include "nachos/NachoAddIngredientScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Unit/ContainerNode.h"
#include "Unit/GuideLayer.h"
#include "Unit/StepHelp.h"
#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "nachos/NachoBakeScene.h"

using namespace engine;

namespace {
const char* const kTag = "NachoAddIngredient";
constexpr int kNachos = 1;
constexpr int kTagNext = 7;
constexpr int kTagMenu = 20;
// These are indexes into sNachoIngredients and must follow its order, since chips and beans get
// their own handling below.
constexpr int kChips = 0;
constexpr int kBeans = 1;
// Indexed by ingredient row, giving the recipe-card row: the tomato, row 2, ticks card row 3, and
// the cheese, row 5, ticks card row 2. It needs kRowCount entries, because recipeRow checks its
// argument against that count.
constexpr int kRecipeRows[] = {0, 1, 3, 5, 6, 2};

// The platform's random source reduced with a modulo, as the layouts are described.
int roll(int n) { return Random::shared().nextInt(0, INT_MAX) % n; }
float visW() { return visibleSize.width; }
void placeAdapted(Node* node, float x, float y) { KDVisibleRect::setPositionAdapted(node, x, y); }
} // namespace

// asset: content/make/nachos/0/bowl_n.png
// asset: content/make/nachos/0/bowl_nachos1.png
// asset: content/make/nachos/0/bowl_b.png
// asset: content/make/nachos/0/bowl_beans1.png
// asset: content/make/nachos/0/bowl_t.png
// asset: content/make/nachos/0/bowl_tomato1.png
// asset: content/make/nachos/0/bowl_o.png
// asset: content/make/nachos/0/bowl_onion1.png
// asset: content/make/nachos/0/bowl_p.png
// asset: content/make/nachos/0/bowl_pepper1.png
// asset: content/make/nachos/0/bowl_c.png
// asset: content/make/nachos/0/bowl_cheese1.png
// asset-ignore: 1.png
// asset-ignore: 0.png
const NachoAddIngredientScene::Row NachoAddIngredientScene::sNachoIngredients[kRowCount] = {
    {"bowl_n", "bowl_nachos", "nachos"}, {"bowl_b", "bowl_beans", "bean"},    {"bowl_t", "bowl_tomato", "tomoto"},
    {"bowl_o", "bowl_onion", "onion"},   {"bowl_p", "bowl_pepper", "pepper"}, {"bowl_c", "bowl_cheese", "cheese"},
};

// The result is used as a divisor for choosing pictures, so an unknown row gives 1 rather than 0.
// The names compared here must match the table's spelling, which also forms the picture file
// names.
int NachoAddIngredientScene::variantCount(int row) {
    if (row < 0 || row >= kRowCount) return 1;
    const std::string name = sNachoIngredients[row].name;
    return name == "tomoto" || name == "onion" ? 2 : 1;
}

int NachoAddIngredientScene::recipeRow(int row) { return row >= 0 && row < kRowCount ? kRecipeRows[row] : -1; }

RefPtr<Scene> NachoAddIngredientScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    // If the layer cannot be created, the caller still receives a scene, but an empty one.
    if (RefPtr<NachoAddIngredientScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<NachoAddIngredientScene> NachoAddIngredientScene::create() {
    RefPtr<NachoAddIngredientScene> step(new NachoAddIngredientScene());
    if (!step->init()) return nullptr;
    return step;
}

void NachoAddIngredientScene::_initData() {
    setExPath("content/make/nachos/0/");
    ingredientIndex = 0;
}

void NachoAddIngredientScene::onEnter() { ExtensionScene::onEnter(); }

bool NachoAddIngredientScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    // _pour only appends, so without this the pieces of an earlier play would stay in the list
    // beside the new ones.
    GameDataManager::getInstance()->ingredientDatas.clear();
    if ((background = StepHelp::addSprite(bgLayer, localRootPath("bg/nachos_bg2.jpg"))))
        background->setPosition(visibleSize.toVec2() * 0.5f);
    // The first voice comes after 0.5 seconds; the second, the pan and the first bowl follow at
    // 2.5 seconds. Until then pan, pieces and handful are null.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3"); }),
                               DelayTime::create(2.f), CallFunc::create([this] {
                                   AudioHelp::getInstance()->playEffect("vo_drag_pan.mp3");
                                   _showPan();
                                   _showIngredient(0);
                               })));
    if (RefPtr<GuideLayer> guide = GuideLayer::create()) {
        uiLayer->addChild(guide.get());
        guideLayer = guide.get();
    }
    uiLayout->showNormalLayout(true);
    return true;
}

// Places the pan one visible width to the left and slides it in after half a second. The holder
// for the poured pieces is put straight at its final place, as it has nothing to show before the
// first pour, and it is added after the pan so that the pieces lie on top.
void NachoAddIngredientScene::_showPan() {
    if ((pan = StepHelp::addSprite(contentLayer, localPath("pan.png")))) {
        placeAdapted(pan, 320 - visW(), 320);
        pan->setScale(1.1f);
        pan->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(visW(), 0))));
    }
    RefPtr<Node> holder = Node::create();
    contentLayer->addChild(holder.get());
    placeAdapted(holder.get(), 310, 336);
    pieces = holder.get();
}

// The cast relies on _showIngredient having stored a ContainerNode pointer as the holder's user
// data; storing another type there would break it. Null before the first bowl.
ContainerNode* NachoAddIngredientScene::_container() const {
    return bowlHolder ? static_cast<ContainerNode*>(bowlHolder->getUserData()) : nullptr;
}

// Used for the beans, whose bowl changes between bowl_beans1 and bowl_beans2 as the spoon leaves
// and returns. Does nothing without a bowl.
void NachoAddIngredientScene::_setBowlFood(const char* picture) {
    if (ContainerNode* bowl = _container()) bowl->addFood(localPath(picture), "", Vec2::ZERO);
}

void NachoAddIngredientScene::_showIngredient(int row) {
    if (row < 0 || row >= kRowCount) return;
    const Row& r = sNachoIngredients[row];
    const std::string food = localPath(std::string(r.foodPrefix) + "1.png");
    // Counted per bowl, because the chips' "next" depends on the number of pours from their own
    // bowl.
    pourCount = 0;

    RefPtr<Node> holder = Node::create();
    contentLayer->addChild(holder.get());
    bowlHolder = holder.get();
    RefPtr<ContainerNode> bowl = ContainerNode::create(bowlHolder);
    if (bowl) {
        bowl->addFood(food, "", Vec2::ZERO);
        bowl->addBody(localPath(std::string(r.bodyPrefix) + ".png"));
    }
    bowlHolder->setUserData(bowl.get());
    placeAdapted(bowlHolder, 260 - visW(), 760);

    // Cleared first, so that a failed creation leaves null instead of the previous bowl's handful.
    handful = nullptr;
    if (RefPtr<DragNode> prop = _createDrageNode(food, true)) {
        contentLayer->addChild(prop.get());
        handful = prop.get();
        // The drag picture stays hidden and the sprites added below are what the player sees, but
        // its box is still what dragNodeTouchEnded compares with the pan.
        if (Sprite* own = handful->getDragSprite()) own->setVisible(false);
        handful->setVisible(false);
        // Touch stays off until the bowl has arrived and the handful has been placed on it.
        handful->setTouchEnabled(false);
        handful->setName(r.name);
        // The tag carries the row to the touch handlers, which read it back to choose what is
        // poured.
        handful->setTag(row);
        if (row == kBeans) {
            // _pour finds the spoon by this name to change its picture.
            if (Sprite* spoon = StepHelp::addSprite(handful, localPath("spoon_beans.png"))) spoon->setName("bean");
        } else {
            // The other rows get five rings of four pieces, 20 in all, added from the outside in
            // so that the inner ones lie on top. With two variants, rings 4, 2 and 0 use picture 0
            // and rings 3 and 1 use picture 1.
            const int variants = variantCount(row);
            // Piece pictures: the series listed in the bake step.
            for (int ring = 4; ring >= 0; --ring) {
                // The ring starts at a random multiple of 72 degrees.
                float a = static_cast<float>(roll(10)) * 1.2566370614359172f;
                for (int i = 0; i < 4; ++i) {
                    Sprite* bit = StepHelp::addSprite(
                        handful, localPath(std::string(r.name) + std::to_string(ring % variants) + ".png"));
                    if (bit) {
                        bit->setRotation(static_cast<float>(roll(20) * 18));
                        // Radii run from 50 for ring 4 down to 10 for ring 0.
                        const float radius = static_cast<float>((ring + 1) * 10);
                        bit->setPosition(radius * std::cos(a), radius * std::sin(a));
                    }
                    // The gap grows with each piece: the four sit at the start angle plus 0, 0.5,
                    // 1.5 and 3 radians.
                    a += static_cast<float>(i + 1) * 0.5f;
                }
            }
        }
    }

    bowlHolder->runAction(Sequence::create(
        DelayTime::create(0.5f), EaseSineOut::create(MoveBy::create(1.f, Vec2(visW(), 0))),
        CallFunc::create([this, row] {
            if (handful) {
                // Bowl and handful share contentLayer as parent, so the position can be copied as
                // it is. This has to wait for the end of the slide, since the next line makes it
                // the home that a missed drop returns to.
                handful->setPosition(bowlHolder->getPosition());
                handful->setOrgPositionDefault();
                handful->setTouchEnabled(true);
                if (guideLayer && pan)
                    guideLayer->showGuideMove(contentLayer->convertToWorldSpace(bowlHolder->getPosition()),
                                              contentLayer->convertToWorldSpace(pan->getPosition()), 0);
            }
            if (row == kChips) {
                AudioHelp::getInstance()->playEffect("vo_add_nacho_chips.mp3");
            } else if (row == kBeans) {
                AudioHelp::getInstance()->playEffect("vo_add_other_ingredients0.mp3");
                // Run on the scene rather than on the bowl, so the second voice does not depend on
                // the bowl still being there.
                runAction(Sequence::create(DelayTime::create(3.f), CallFunc::create([] {
                                               AudioHelp::getInstance()->playEffect("vo_add_other_ingredients1.mp3");
                                           })));
            }
        })));
}

void NachoAddIngredientScene::dragNodeTouchBegin(DragNode* prop, const Vec2&) {
    if (prop != handful) return;
    handful->setVisible(true);
    // Shows the bowl with its other picture while the spoon is out; a miss or the end of the pour
    // sets bowl_beans1 again.
    if (handful->getTag() == kBeans) _setBowlFood("bowl_beans2.png");
}

void NachoAddIngredientScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}

void NachoAddIngredientScene::dragNodeClicked(DragNode*, const Vec2&) {}

// Decides between pouring and returning by comparing the boxes of the handful's picture and the
// pan. The two have different parents, so both origins are first taken to world space.
void NachoAddIngredientScene::dragNodeTouchEnded(DragNode* prop, const Vec2&) {
    if (prop != handful || !pan) return;
    Sprite* own = handful->getDragSprite();
    if (!own) return;
    Rect drop = own->getBoundingBox();
    drop.origin = handful->convertToWorldSpace(drop.origin);
    Rect target = pan->getBoundingBox();
    target.origin = contentLayer->convertToWorldSpace(target.origin);
    // Rectangles that only touch count as over the pan.
    const bool over = drop.getMinX() <= target.getMaxX() && target.getMinX() <= drop.getMaxX() &&
                      drop.getMinY() <= target.getMaxY() && target.getMinY() <= drop.getMaxY();
    const int row = handful->getTag();
    if (over) {
        _pour(row);
        return;
    }
    // The callback keeps this pointer instead of reading the field, which may belong to another
    // bowl by the time the way back is finished.
    DragNode* missed = handful;
    missed->setTouchEnabled(false);
    missed->setVisible(false);
    if (row == kBeans) _setBowlFood("bowl_beans1.png");
    missed->back(1, [missed] { missed->setTouchEnabled(true); });
}

// Keeps the piece invisible for a second while the shower falls, then fades it in.
void NachoAddIngredientScene::_fadeInPiece(Sprite* piece) {
    piece->setOpacity(0);
    piece->runAction(Sequence::create(DelayTime::create(1.f), FadeIn::create(0.3f)));
}

// Adds one pour of pieces to the pan, records them and blocks further input for a moment. It
// expects a valid row and non-null pan and handful; dragNodeTouchEnded ensures the nodes, and the
// row comes from the tag set in _showIngredient.
void NachoAddIngredientScene::_pour(int row) {
    const Row& r = sNachoIngredients[row];
    const std::string first = localPath(std::string(r.name) + "0.png");
    std::vector<IngredientData>& records = GameDataManager::getInstance()->ingredientDatas;
    ++pourCount;

    if (RefPtr<ParticleSystem> shower = ParticleSystem::create("particle/nachos.plist")) {
        if (RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(first)) {
            // The shorter side of the piece's picture sets the particle size; if the picture does
            // not load, the size from the plist stays.
            const float size = std::min(texture->getContentSize().width, texture->getContentSize().height);
            shower->setTexture(texture);
            shower->setStartSize(size);
            shower->setEndSize(size + 2);
        }
        // Every pour adds one; a burst that removes itself keeps a long play from piling them up.
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(pan->getPosition() + Vec2(20, 250));
        contentLayer->addChild(shower.get());
    }

    // Called once a piece has its position and rotation, so that the data is taken from the
    // finished placement. The variant is passed separately because the picture number is chosen
    // here.
    auto record = [&records, row](Sprite* piece, int variant) {
        IngredientData data;
        data.convertToIngredientData(row, piece);
        data.variant = variant;
        records.push_back(data);
    };
    if (Sprite* centre = StepHelp::addSprite(pieces, first)) {
        centre->setPosition(Vec2::ZERO);
        centre->setRotation(static_cast<float>(roll(20) * 18));
        _fadeInPiece(centre);
        record(centre, 0);
    }
    const int variants = variantCount(row);
    // Rings 2, 1 and 0 add 15, 8 and 1 pieces; with the centre piece that makes the 25 of
    // kPiecesPerPour. A change to these counts needs the same change there.
    for (int ring = 2; ring >= 0; --ring) {
        // A random multiple of 36 degrees, shifted by 0.1 radians per row so that different
        // ingredients do not start at the same angles.
        float a = static_cast<float>(row * 0.1 + roll(10) * 0.6283185307179586);
        for (int i = 0; i < 7 * ring + 1; ++i) {
            const int variant = ring % variants;
            Sprite* piece =
                StepHelp::addSprite(pieces, localPath(std::string(r.name) + std::to_string(variant) + ".png"));
            const int rotation = roll(20) * 18;
            // Truncated to a whole number from 0 to 5, so ring 0 has a radius of 40 to 45 and ring
            // 2 one of 120 to 135.
            const int j = static_cast<int>(roll(10) * 0.6);
            const float radius = static_cast<float>((40 + j) * (ring + 1));
            const Vec2 at(radius * std::cos(a), radius * std::sin(a));
            // Advanced before the null check, so a picture that fails to load leaves a gap without
            // moving the pieces after it.
            a = static_cast<float>(a + (i + 1) * 0.5);
            if (!piece) continue;
            piece->setRotation(static_cast<float>(rotation));
            piece->setPosition(at);
            ELOGD(kTag, "======%f,%f", at.x, at.y);
            _fadeInPiece(piece);
            record(piece, variant);
        }
    }

    // The beans' spoon needs 1.5 seconds to empty and travel home, so its touch comes back after
    // 2; the other handfuls jump home at once and wait 1.
    const float wait = row == kBeans ? 2.f : 1.f;
    DragNode* prop = handful;
    if (row == kBeans) {
        // Holds the spoon above the pan: it changes to spoon_b after half a second, starts home
        // after one second, and is hidden with its full picture restored on arrival.
        prop->setPosition(pan->getPosition() + Vec2(50, 280));
        auto spoonShows = [this, prop](const char* picture) {
            if (auto* spoon = dynamic_cast<Sprite*>(prop->getChildByName("bean")))
                spoon->setTexture(localPath(picture));
        };
        prop->runAction(Sequence::create(DelayTime::create(0.5f),
                                         CallFunc::create([spoonShows] { spoonShows("spoon_b.png"); }),
                                         DelayTime::create(0.5f), MoveTo::create(0.5f, prop->getOrgPosition()),
                                         CallFunc::create([this, prop, spoonShows] {
                                             spoonShows("spoon_beans.png");
                                             prop->setVisible(false);
                                             _setBowlFood("bowl_beans1.png");
                                         })));
    } else {
        prop->setVisible(false);
        prop->setPosition(prop->getOrgPosition());
    }
    prop->setTouchEnabled(false);
    // Together with the disabled touch, this stops a second pour and a "next" until the wait below
    // has run out.
    nextAllowed = false;
    if (guideLayer) guideLayer->removeGuide();
    // On the handful, so a bowl taken away by "next" takes its pending wait with it.
    prop->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([this, prop, row] {
                                         prop->setTouchEnabled(true);
                                         if (row == kChips) {
                                             // Chips open "next" from the third pour on; after the
                                             // first two, nextAllowed stays false. The other rows
                                             // open it after a single pour.
                                             if (pourCount > 2) {
                                                 uiLayout->showNextLayout(true, true);
                                                 nextAllowed = true;
                                             }
                                             GameDataManager::getInstance()->nachoPourCount = pourCount;
                                         } else {
                                             uiLayout->showNextLayout(true, true);
                                             nextAllowed = true;
                                         }
                                     })));
}

// The base class handles the button first. A "next" that comes during a pour's wait or after the
// last bowl is then ignored.
void NachoAddIngredientScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button || button->getTag() != kTagNext || !nextAllowed || finishing) return;
    uiLayout->hideNext();
    // Ticks the ingredient just finished, so this has to come before the index is advanced.
    MenuLayer::addIngredient(kNachos, recipeRow(ingredientIndex), true);
    MenuLayer::showAddIngredientAnimation(uiLayout->getButton(kTagMenu));
    ++ingredientIndex;
    // 5 is the last row of the table, so this limit has to change along with kRowCount.
    if (ingredientIndex > 5) {
        _finish();
        return;
    }
    if (handful) handful->removeFromParent();
    handful = nullptr;
    // The old holder is kept in a local because _showIngredient overwrites bowlHolder. It slides
    // out to the left and removes itself while the new bowl is already waiting to come in.
    if (Node* leaving = bowlHolder)
        leaving->runAction(Sequence::create(MoveBy::create(1.f, Vec2(-visW(), 0)), RemoveSelf::create()));
    _showIngredient(ingredientIndex);
}

void NachoAddIngredientScene::_finish() {
    // Set before the two-second wait, during which the scene is still up and could receive another
    // "next" that would push the index further.
    finishing = true;
    StepHelp::playStepDone(this);
    runAction(Sequence::create(DelayTime::create(2.f),
                               CallFunc::create([] { SceneManager::replaceTheScene<NachoBakeScene>(true, -1); })));
}
