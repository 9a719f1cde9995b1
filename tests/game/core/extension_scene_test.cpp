/*
 * Drives ExtensionScene through a small subclass that records button tags and prop touches. The
 * fixture puts that layer in a running scene; tests then press buttons through the layer's bar,
 * send the back key or touch the screen, and look at dialogs, sounds, textures and the scene
 * stack. start() has to run before press(), dialog() or a touch, since it fills layer and scene.
 * The path rule for resource folders is checked on an object with no stage.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioHelp.h"
#include "core/Dialog.h"
#include "core/DragNode.h"
#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/MenuLayer.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/KeypadDispatchCenter.h"
#include "tests/game/core/GameFixture.h"

using engine::Director;
using engine::RefPtr;
using engine::Vec2;

namespace {

// A step scene as the flows write them, recording what reaches its hooks.
class StepScene : public ExtensionScene {
public:
    static RefPtr<StepScene> create() { return engine::createAndInit<StepScene>(); }
    StepScene() = default;

    // The tag is noted and then passed on to the base; without that call a press would be recorded
    // but would open no dialog and reach no shared action.
    void onButtonCallback(engine::Button* button) override {
        pressed.push_back(button->getTag());
        ExtensionScene::onButtonCallback(button);
    }
    // These hooks write their kind first, so a test can sort the records by prefix. The
    // coordinates after it are cut to whole numbers by text().
    void dragNodeTouchBegin(DragNode*, const Vec2& p) override { hooks.push_back("begin " + text(p)); }
    void dragNodeTouchMoved(DragNode*, const Vec2& p) override { hooks.push_back("moved " + text(p)); }
    void dragNodeTouchEnded(DragNode*, const Vec2& p) override { hooks.push_back("ended " + text(p)); }
    void dragNodeClicked(DragNode*, const Vec2& p) override { hooks.push_back("clicked " + text(p)); }

    static std::string text(const Vec2& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    std::vector<int> pressed;
    std::vector<std::string> hooks;
};

class BaseScene : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        fitDesign();
        touchRoad = TouchRoad::InputQueue;
    }
    // The fixture keeps its own reference to the layer beside the scene's, so a test can still use
    // it after removing it from the scene. The one frame puts the layer on the stage before the
    // test goes on.
    StepScene* start() {
        layer = StepScene::create();
        EXPECT_TRUE(layer);
        scene = engine::Scene::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        frames(1);
        return layer.get();
    }
    // Sends a new button through the bar's callback, so a tag can be tried whether or not the bar
    // shows a button for it.
    void press(int tag) {
        RefPtr<engine::Button> button = engine::Button::create();
        button->setTag(tag);
        layer->uiLayout->buttonCallback(button);
    }
    // Dialogs hang on the scene, not on the layer, and share one tag. The result is null when none
    // is open.
    engine::Node* dialog() { return scene->getChildByTag(ExtensionScene::kDialogTag); }

    RefPtr<StepScene> layer;
};

TEST(ResourceFolder, RootPathIsTheFoldersParent) {
    // For root, the last slash and what follows it are cut, then what follows the slash before
    // that: "content/make/fries/1" becomes "content/make/". With a single slash the text before it
    // stays whole, so "content/make" gives "content" with no slash, and with none nothing is left.
    // For local, folder and name are simply joined, so a folder needs its own closing slash.
    struct Case {
        const char* folder;
        const char* name;
        const char* root;
        const char* local;
    } cases[] = {
        {"content/make/fries/1/", "bg/bg.jpg", "content/make/fries/bg/bg.jpg", "content/make/fries/1/bg/bg.jpg"},
        {"a/", "x.png", "ax.png", "a/x.png"},
        {"", "x.png", "x.png", "x.png"},
        {"plain", "x.png", "x.png", "plainx.png"},
        {"content/make", "x.png", "contentx.png", "content/makex.png"},
        {"/x/", "x.png", "/x.png", "/x/x.png"},
        {"content/make/fries/1", "bg.png", "content/make/bg.png", "content/make/fries/1bg.png"},
    };
    RefPtr<StepScene> s = engine::makeRef<StepScene>();
    for (const Case& c : cases) {
        s->setExPath(c.folder);
        EXPECT_EQ(s->localRootPath(c.name), c.root) << c.folder;
        EXPECT_EQ(s->localPath(c.name), c.local) << c.folder;
    }
}

TEST_F(BaseScene, ThreeLayersAndTheBarInTheUILayer) {
    start();
    EXPECT_EQ(layer->bgLayer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->contentLayer->getLocalZOrder(), 100);
    EXPECT_EQ(layer->uiLayer->getLocalZOrder(), 200);
    EXPECT_EQ(layer->uiLayout->getParent(), layer->uiLayer);
    // At 10 the bar lies below the recipe cards, which go into the same layer at 100.
    EXPECT_EQ(layer->uiLayout->getLocalZOrder(), 10);
    EXPECT_EQ(layer->guideLayer, nullptr);
    EXPECT_EQ(layer->sceneNumber, 0);
    // The bar reports to the scene's own override.
    press(8);
    // Tag 8 has no shared action, so this sees the route from the bar to the override and nothing
    // else.
    EXPECT_EQ(layer->pressed, std::vector<int>{8});
}

TEST_F(BaseScene, BackOpensTheLeavePageDialogAndBackAgainClosesIt) {
    start();
    // The layer registered itself once while entering the stage; the back presses below reach it
    // through this delegate.
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 1u);
    backKey();
    engine::Node* open = dialog();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getLocalZOrder(), 9999);
    EXPECT_EQ(open->getPosition(), Director::getInstance()->getVisibleOrigin());
    backKey();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u); // still here
    // A third press shows that closing the dialog leaves the scene able to ask again.
    backKey();
    EXPECT_NE(dialog(), nullptr);
}

// Reads the stack, because during a transition the running scene can be the transition itself. The
// sizes are tested before back() and front() are used, and a second child, such as a leftover
// dialog, also gives false.
bool homeIsTheOnlyScene() {
    const auto& stack = Director::getInstance()->getSceneStack();
    return stack.size() == 1 && stack.back()->getChildrenCount() == 1 &&
           dynamic_cast<HomeScene*>(stack.back()->getChildren().front().get());
}

TEST_F(BaseScene, YesOnTheLeavePageDialogStopsTheLoopAndGoesHome) {
    start();
    // A pushed step over the root, as after a recipe page.
    RefPtr<StepScene> step = StepScene::create();
    RefPtr<engine::Scene> stepScene = engine::Scene::create();
    stepScene->addChild(step);
    Director::getInstance()->pushScene(stepScene);
    frames(1);
    SingleTon<AudioHelp>::getInstance()->playLoopEffect("grill.mp3");
    backKey();
    // The question opens on the pushed scene, so it is looked up there; dialog() would search the
    // root scene.
    auto* leave = dynamic_cast<Dialog*>(stepScene->getChildByTag(ExtensionScene::kDialogTag));
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(leave->positiveCallback);
    // The callback is run directly with null as its argument, so it must not depend on it.
    leave->positiveCallback(nullptr);
    EXPECT_EQ(SingleTon<AudioHelp>::getInstance()->getLoopEffectId(), 0u);
    // Both the pushed step and the root have to go, not just the top one. The second check, 70
    // frames later, shows that nothing comes back once a transition has had time to run.
    EXPECT_TRUE(homeIsTheOnlyScene());
    frames(70);
    EXPECT_TRUE(homeIsTheOnlyScene());
}

TEST_F(BaseScene, YesOnTheStartOverDialogForgetsTheSceneEffectsAndGoesHome) {
    start();
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    audio->playEffect("cut.mp3");
    audio->registerEffectScene("step");
    // Makes sure there is something to forget; with an empty list the later check would pass
    // without proving anything.
    ASSERT_FALSE(audio->getSceneEffects().empty());
    press(14);
    auto* startOver = dynamic_cast<Dialog*>(dialog());
    ASSERT_NE(startOver, nullptr);
    startOver->positiveCallback(nullptr);
    EXPECT_TRUE(audio->getSceneEffects().empty());
    EXPECT_TRUE(homeIsTheOnlyScene());
}

TEST_F(BaseScene, BackClosesTheStartOverDialogInstead) {
    start();
    press(14);
    ASSERT_NE(dialog(), nullptr);
    // Both dialogs are found under the same tag, so a leave question opened in place of this one
    // would be seen below as well.
    backKey();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u); // no leave-page dialog in its place
}

TEST_F(BaseScene, AFingerOnHomeWhenTheLeaveQuestionOpensOpensNoSecondDialog) {
    start();
    layer->uiLayout->showNormalLayout();
    frames(1);
    engine::Node* home = layer->uiLayout->getButton(GameUILayoutLayer::kTagHome);
    ASSERT_NE(home, nullptr);
    const Vec2 at = middleOf(home);
    // The finger goes down before the question opens and comes up after it. If that touch still
    // ended as a click, the home button would act under the open dialog.
    touch(engine::TouchPhase::Began, at);
    backKey();
    auto* leave = dynamic_cast<Dialog*>(dialog());
    ASSERT_NE(leave, nullptr);
    touch(engine::TouchPhase::Ended, at);
    frames(30);
    size_t dialogs = 0;
    // Counted by hand, because getChildByTag gives one match and would hide a second dialog.
    for (const auto& child : scene->getChildren())
        dialogs += child->getTag() == ExtensionScene::kDialogTag;
    EXPECT_EQ(dialogs, 1u);
    EXPECT_EQ(dialog(), leave);
    EXPECT_TRUE(layer->pressed.empty()) << "the home button fired under the question";
}

TEST_F(BaseScene, LeavingTheStageUnregistersFromTheBackKey) {
    start();
    // The fixture still holds the layer after this, so the delegate has to go when the node leaves
    // the stage, not when it is destroyed.
    layer->removeFromParent();
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 0u);
}

TEST_F(BaseScene, NextOnAStepSceneOnlyStopsSoundsAndDropsUnusedTextures) {
    start();
    AudioHelp* audio = SingleTon<AudioHelp>::getInstance();
    audio->playLoopEffect("grill.mp3");
    // The loop and the frying sound are both running now, which makes the two StopEffect events
    // expected below.
    audio->playFryEffect();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The returned texture is not kept here, so this test leaves the cache as its holder and it
    // counts as unused when the button is pressed.
    cache->addImage("content/common/button/btn_next.png");
    ASSERT_TRUE(cache->getTextureForKey("content/common/button/btn_next.png"));
    // Cleared so that the counts below cover the press alone.
    recorder().clear();

    press(7);
    EXPECT_EQ(SingleTon<GameUIEvent>::getInstance()->sceneNumber, 0);
    EXPECT_EQ(recorder().count(engine::AudioEvent::Kind::StopEffect), 2u);
    EXPECT_EQ(recorder().countPlays("sound/basic/next.mp3"), 1u);
    EXPECT_EQ(audio->getLoopEffectId(), 0u);
    EXPECT_FALSE(cache->getTextureForKey("content/common/button/btn_next.png"));
    frames(70);
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene.get());
}

TEST_F(BaseScene, TheSceneNumberGoesWithEveryPress) {
    start();
    layer->sceneNumber = 17;
    // The number reaches the shared event object even with a tag that has no action there.
    press(8);
    EXPECT_EQ(SingleTon<GameUIEvent>::getInstance()->sceneNumber, 17);
}

TEST_F(BaseScene, TheRecipeCardButtonOpensANewCardEachTime) {
    start();
    SingleTon<GameDataManager>::getInstance()->currentFood = 2;
    press(20);
    press(20);
    int cards = 0;
    // Cards are told from the bar and other children by type. The first is not closed before the
    // second press, so both must be there, each modal and above the bar.
    for (const auto& child : layer->uiLayer->getChildren())
        if (auto* card = dynamic_cast<MenuLayer*>(child.get())) {
            ++cards;
            EXPECT_EQ(card->getLocalZOrder(), 100);
            EXPECT_TRUE(card->isModal());
        }
    EXPECT_EQ(cards, 2);
    EXPECT_EQ(dialog(), nullptr); // tag 20 means nothing to the shared actions
}

TEST_F(BaseScene, PropsReportToTheHooksAndStayAboveTheFloor) {
    start();
    engine::LogCapture log;
    EXPECT_FALSE(layer->_createDrageNode("content/no_such_picture.png", true));
    EXPECT_TRUE(log.contains("no prop from picture"));

    RefPtr<DragNode> prop = layer->_createDrageNode("content/common/button/btn_next.png", true);
    ASSERT_TRUE(prop);
    // The prop comes back without a parent: the caller has to add it and hold the reference until
    // then.
    EXPECT_EQ(prop->getParent(), nullptr);
    // The floor is at 90, and the height is the full visible one, so the top edge lies 90 above
    // the visible height.
    EXPECT_EQ(prop->getLimitRect(), engine::Rect(0, 90, visibleSize.width, visibleSize.height));
    EXPECT_TRUE(prop->getTouchEnabled());
    prop->setPosition(300, 200);
    layer->addChildToContentLayer(prop);

    touch(engine::TouchPhase::Began, {300, 200});
    // A drag moves the prop by the step between touches: 200 to 150 takes it down 50, to 150.
    touch(engine::TouchPhase::Moved, {300, 150});
    touch(engine::TouchPhase::Moved, {300, 80}); // below the floor: dropped whole
    EXPECT_NEAR(prop->getPositionY(), 150, 0.1);
    // The step counts from the last touch, even one whose move was refused: 80 to 100 adds 20, so
    // the prop goes from 150 to 170 and stays 70 above the finger.
    touch(engine::TouchPhase::Moved, {320, 100});
    EXPECT_NEAR(prop->getPositionX(), 320, 0.1);
    EXPECT_NEAR(prop->getPositionY(), 170, 0.1);
    touch(engine::TouchPhase::Ended, {320, 100});
    ASSERT_GE(layer->hooks.size(), 3u);
    EXPECT_EQ(layer->hooks.front().rfind("begin", 0), 0u);
    EXPECT_EQ(layer->hooks.back().rfind("ended", 0), 0u);
    // Three moves were sent and two are recorded, since the one refused at the floor does not
    // reach the hook.
    EXPECT_EQ(std::count_if(layer->hooks.begin(), layer->hooks.end(),
                            [](const std::string& h) { return h.rfind("moved", 0) == 0; }),
              2);

    RefPtr<DragNode> still = layer->_createDrageNode("content/common/button/btn_home.png", false);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->getTouchEnabled());
}

} // namespace
