#include "core/RateUsManager.h"

#include <climits>

#include "core/RateUsPopup.h"
#include "core/ShowDialog.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/UserDefault.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/QNRInternalLibManager.h"

using namespace engine;

namespace {

const char* const kTag = "RateUsManager";

// A button that can be seen and pressed; a missing picture gives none, so that the popup
// never stands on the screen without a way out.
RefPtr<Button> popupButton(const char* picture) {
    RefPtr<Button> button = Button::create(picture);
    if (!button || !button->getRendererNormal() || button->getContentSize().width <= 0.f) return nullptr;
    return button;
}

} // namespace

void RateUsManager::showRateUs(bool skipWhenRated) {
    const bool rated = UserDefault::getInstance()->getBoolForKey(kRatedKey, false);
    if (rated && skipWhenRated) {
        report(0);
        return;
    }

    Scene* scene = sceneForPopup(Director::getInstance()->getRunningScene());
    RefPtr<Sprite> picture = Sprite::create("dialog/rateus.png");
    RefPtr<Button> sure = popupButton("dialog/btn_sure.png");
    RefPtr<Button> notNow = popupButton("dialog/btn_notnow.png");
    if (!scene || !picture || !sure || !notNow) {
        // Whoever waits for the answer goes on as after not now.
        ELOGE(kTag, "the rate-us popup cannot be shown (%s): reported as not now",
              scene ? "a picture is missing" : "no running scene");
        report(0);
        return;
    }

    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<RateUsPopup> root = RateUsPopup::create();
    const Size window = Director::getInstance()->getWinSize();
    RefPtr<LayerColor> dim = LayerColor::create(Color4B(0, 0, 0, 160), window.width, window.height);
    dim->setPosition(-visible.width / 2, -visible.height / 2);
    root->addChild(dim.get());
    root->addChild(picture.get());

    Node* rootNode = root.get();
    root->backCallback = [this, rootNode]() { onNotNow(rootNode); };
    sure->setPosition(Vec2(370, 80));
    sure->addTouchEventListener([this, rootNode](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) onSure(rootNode);
    });
    picture->addChild(sure.get());
    notNow->setPosition(Vec2(160, 80));
    notNow->addTouchEventListener([this, rootNode](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) onNotNow(rootNode);
    });
    picture->addChild(notNow.get());

    scene->addChild(root.get(), INT_MAX);
    root->setPosition(Director::getInstance()->getVisibleOrigin() + Vec2(visible.width, visible.height) * 0.5f);

    // Nothing under the popup is touched while it is open.
    RefPtr<EventListenerTouchOneByOne> swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(swallow.get(), rootNode);
    // Nor does a finger that was down already press what it rests on when lifted.
    dispatcher->cancelTouchesBelow(swallow.get(), Director::getInstance()->getRunningScene());
}

void RateUsManager::report(int result) {
    // Taken out before the call, so a callable that asks again keeps its successor.
    std::function<void(int)> callback = std::move(resultCallback);
    resultCallback = nullptr;
    if (callback) callback(result);
}

void RateUsManager::onSure(Node* root) {
    RefPtr<Node> keep(root);
    report(1);
    UserDefault* settings = UserDefault::getInstance();
    settings->setBoolForKey(kRatedKey, true);
    // Flushed at once: a kill before the next write must not ask the player again.
    settings->flush();
    QNRInternalLibManager::getInstance()->rateUs();
    root->removeFromParent();
}

void RateUsManager::onNotNow(Node* root) {
    RefPtr<Node> keep(root);
    report(0);
    root->removeFromParent();
}
