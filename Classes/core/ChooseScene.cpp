/*
 * Shows five food carts that drop in from above and lets the player pick one. init takes the
 * carts' places from a layout file, builds each cart from an overlay, a button and hopping foods,
 * and starts the entrance and the spoken prompts. A finished touch on a button stores the food,
 * plays its voice and opens its recipe page after two seconds. One index from 0 to 4 ties together
 * the layout tags, picture names, button tags, voices and the final switch, so their orders must
 * change together.
 */
#include "core/ChooseScene.h"

#include <string>

#include "burger/BurgerDisplayIngredientScene.h"
#include "core/AudioHelp.h"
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
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KDVisibleRect.h"
#include "framework/SceneManager.h"
#include "fries/FriesDisplayIngredientScene.h"
#include "hotdog/HotdogDisplayIngredientScene.h"
#include "nachos/NachoDisplayIngredientScene.h"
#include "pizza/PizzaDisplayIngredientScene.h"

using namespace engine;

namespace {
const char* const kTag = "ChooseScene";
using B = KDVisibleRect::BorderType;

// Indexed by food number, in the same order as the switch in onButtonCallback: 0 is hotdog and 4
// is fries.
const char* const kVoices[5] = {"vo_choose_hotdog.mp3", "vo_choose_nachos.mp3", "vo_choose_pizza.mp3",
                                "vo_choose_burger.mp3", "vo_choose_fries.mp3"};

// The foods that hop on the carts: cart, picture number, offset, z, wait, turn time, jumps.
struct CartFood {
    int food, picture;
    Vec2 offset;
    int z;
    float wait, turn;
    float height;
    int jumps;
};
// Food 1 has two rows and so gets two pictures. The -1 of food 2 orders its picture behind the
// cart's overlay and button, which are added without a z of their own.
const CartFood kCartFoods[] = {
    {0, 0, {60, 80}, 0, 1.0f, 1.5f, 80, 3}, {1, 0, {40, 80}, 0, 1.2f, 1.7f, 82, 3},
    {1, 1, {20, 80}, 0, 1.2f, 2.0f, 82, 3}, {2, 0, {-20, 130}, -1, 0.f, 2.0f, 80, 2},
    {3, 0, {75, 95}, 0, 1.6f, 2.1f, 86, 3}, {4, 0, {80, 100}, 0, 1.8f, 2.3f, 88, 3},
};
} // namespace

// Each food hops in the empty column above its own counter: no other cart stands in it.
const std::array<Vec2, 5> ChooseScene::kFallbackPlaces = {Vec2(150, 742), Vec2(522, 742), Vec2(372, 426),
                                                          Vec2(136, 118), Vec2(505, 118)};

RefPtr<Scene> ChooseScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    // If the layer cannot be created, the scene is still returned, but empty.
    if (RefPtr<ChooseScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<ChooseScene> ChooseScene::create() {
    RefPtr<ChooseScene> choose(new ChooseScene());
    if (!choose->init()) return nullptr;
    return choose;
}

// Sets the folder that localPath puts before the picture names, so init calls it before it loads a
// picture.
void ChooseScene::_initData() { setExPath("content/choose/"); }

std::array<Vec2, 5> ChooseScene::cartPlaces() const {
    // Starts from the full set of defaults, so a missing file or a single missing tag still leaves
    // a usable place for each cart.
    std::array<Vec2, 5> places = kFallbackPlaces;
    // The template is read for its children's places only and never shown.
    RefPtr<Node> layout = LayoutLoader::createNode("res/ChooseLayer.csb");
    if (!layout) {
        ELOGE(kTag, "cart layout res/ChooseLayer.csb cannot be read: the carts take their default places");
        return places;
    }
    LayoutLoader::doLayout(layout.get());
    KDVisibleRect::setPositionAdapted(layout.get(), 0, 0, B::Center, B::Center);
    for (int n = 0; n < 5; ++n) {
        if (Node* place = layout->getChildByTag(n))
            places[n] = place->getPosition();
        else
            ELOGE(kTag, "cart layout has no place tagged %d: that cart takes its default place", n);
    }
    return places;
}

// Across, a place is centred with the design; up, the rows are spread over the visible height,
// so that on a screen taller than the design the carts still reach its bottom and the foods
// get room to hop (on a screen of the design's height the place is the design place).
Vec2 ChooseScene::placeOnScreen(const Vec2& designPlace) const {
    Vec2 place = KDVisibleRect::getPositionAdapted(designPlace, B::Center, B::Center);
    const float designHeight = KDVisibleRect::getDesignSize().height;
    // Replaces the adapted height with a proportional one: on a screen 1.2 times as high as the
    // design, y 742 becomes 890.4. The check avoids a division by zero and then keeps the adapted
    // y.
    if (designHeight > 0) place.y = designPlace.y * visibleSize.height / designHeight;
    return place;
}

bool ChooseScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();

    if (RefPtr<Sprite> bg = Sprite::create(localPath("bg.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
        background = bg.get();
    } else {
        ELOGE(kTag, "background %s is missing", localPath("bg.jpg").c_str());
    }

    uiLayout->showNormalLayout(true);
    uiLayout->hideButton(GameUILayoutLayer::kTagMenu);

    const std::array<Vec2, 5> places = cartPlaces();
    for (int n = 0; n < 5; ++n) {
        RefPtr<Node> cart = Node::create();
        addChildToContentLayer(cart.get());
        // Starts one visible height above its place. The MoveBy below takes off the same amount,
        // so the two must stay equal for the cart to land on its place.
        cart->setPosition(placeOnScreen(places[n]) + Vec2(0, visibleSize.height));

        // asset-series: content/choose/cart%d_%d.png 0-4 0-1
        // asset-ignore: _0.png
        // asset-ignore: _1.png
        const std::string prefix = localPath("cart" + std::to_string(n));
        RefPtr<Sprite> overlay = Sprite::create(prefix + "_0.png");
        if (!overlay) {
            ELOGE(kTag, "cart overlay %s_0.png is missing", prefix.c_str());
            // An empty sprite stands in, because the overlay is added to the cart and is the
            // target of the fade at the end of the entrance.
            overlay = Sprite::create();
        }
        // Hidden until the last step of the entrance fades it in.
        overlay->setOpacity(0);
        cart->addChild(overlay.get());

        RefPtr<Button> button = Button::create(prefix + "_1.png", "", "", Button::TextureType::Local);
        // onButtonCallback reads the food number back from this tag.
        button->setTag(n);
        button->addTouchEventListener(
            [this](Ref* sender, Widget::TouchEventType type) { onButtonCallback(sender, type); });
        cart->addChild(button.get());

        addFoods(cart.get(), n);

        // The carts follow each other half a second apart: cart 0 waits 0.5 s and lands at 1.5 s,
        // cart 4 waits 2.5 s and lands at 3.5 s. On landing a cart is squashed wide and flat, held
        // for 0.1 s, then springs back to full size before its overlay appears, which ends at 3.1
        // s for cart 0 and 5.1 s for cart 4.
        cart->runAction(Sequence::create(DelayTime::create(0.5f + 0.5f * n),
                                         MoveBy::create(1.f, Vec2(0, -visibleSize.height)),
                                         ScaleTo::create(0.5f, 1.1f, 0.7f), DelayTime::create(0.1f),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                         TargetedAction::create(overlay.get(), FadeIn::create(0.5f))));
    }

    // The delays add up within the sequence: the first voice starts after 1 s and the second after
    // 4 s, while the last carts are still arriving.
    runAction(Sequence::create(
        DelayTime::create(1.f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_choose_page0.mp3"); }),
        DelayTime::create(3.f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_choose_page1.mp3"); })));
    AudioHelp::getInstance()->playBackGroundMusic("bgm1.mp3");
    return true;
}

// The wait comes once; the turn and the hops then repeat for ever.
void ChooseScene::addFoods(Node* cart, int food) {
    for (const CartFood& f : kCartFoods) {
        // The whole table is searched, with no stop at the first match, so that a food can have
        // several pictures.
        if (f.food != food) continue;
        const std::string path = localPath(std::to_string(food) + "_" + std::to_string(f.picture) + ".png");
        RefPtr<Sprite> picture = Sprite::create(path);
        if (!picture) {
            ELOGE(kTag, "cart food %s is missing", path.c_str());
            // A missing picture costs just that decoration; the cart and its button still work.
            continue;
        }
        picture->setPosition(f.offset);
        cart->addChild(picture.get(), f.z);
        Sprite* self = picture.get();
        const CartFood motion = f;
        // An endless action cannot be a step that a sequence waits for, so the callback starts it
        // as an action of its own. The raw pointer holds because the sprite runs this very
        // sequence. A full turn and a jump with no travel both end where they began, so the
        // repeats do not drift. The round lasts as long as its longer part: for food 4 the turn
        // takes 2.3 s and the hops 1.5 s.
        picture->runAction(Sequence::create(DelayTime::create(f.wait), CallFunc::create([self, motion]() {
                                                self->runAction(RepeatForever::create(Spawn::create(
                                                    RotateBy::create(motion.turn, 360.f),
                                                    JumpBy::create(1.5f, Vec2(0, 0), motion.height, motion.jumps))));
                                            })));
    }
}

void ChooseScene::onEnter() { ExtensionScene::onEnter(); }

void ChooseScene::onButtonCallback(Ref* sender, Widget::TouchEventType type) {
    // Reacts to the end of a touch on the button, and to the first pick alone: a second one would
    // queue another scene change during the two seconds of waiting.
    if (type != Widget::TouchEventType::Ended || picked) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int food = button->getTag();
    // Keeps the index within kVoices and the cases of the switch below.
    if (food < 0 || food >= 5) return;
    // Set after the checks, so a rejected sender does not block a later pick.
    picked = true;
    // Stored before the recipe page is created, so it is already in place when that scene starts.
    GameDataManager::getInstance()->currentFood = food;
    if (Node* cart = button->getParent())
        cart->runAction(
            Repeat::create(Sequence::create(ScaleTo::create(1.f, 1.2f), ScaleTo::create(1.f, 1.0f)).get(), 4));
    MenuLayer::reset();
    AudioHelp::getInstance()->playBackGroundMusic("bgm_make.mp3");
    AudioHelp::getInstance()->playEffect(kVoices[food]);
    // Two seconds later the food's recipe page replaces this scene.
    runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([food] {
                                   // The food is captured by value because this runs after
                                   // onButtonCallback has returned and its locals are gone.
                                   switch (food) {
                                   case 0:
                                       SceneManager::replaceTheScene<HotdogDisplayIngredientScene>(true, -1);
                                       break;
                                   case 1:
                                       SceneManager::replaceTheScene<NachoDisplayIngredientScene>(true, -1);
                                       break;
                                   case 2:
                                       SceneManager::replaceTheScene<PizzaDisplayIngredientScene>(true, -1);
                                       break;
                                   case 3:
                                       SceneManager::replaceTheScene<BurgerDisplayIngredientScene>(true, -1);
                                       break;
                                   case 4:
                                       SceneManager::replaceTheScene<FriesDisplayIngredientScene>(true, -1);
                                       break;
                                   // Not reached from here, as the number was already checked to
                                   // be 0 to 4.
                                   default:
                                       break;
                                   }
                               })));
}

// The drag callbacks are empty because this scene is driven by the cart buttons alone.
void ChooseScene::dragNodeTouchBegin(DragNode*, const Vec2&) {}
void ChooseScene::dragNodeTouchMoved(DragNode*, const Vec2&) {}
void ChooseScene::dragNodeTouchEnded(DragNode*, const Vec2&) {}
void ChooseScene::dragNodeClicked(DragNode*, const Vec2&) {}
