#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The shared button bar of every scene. Each layout operation makes its buttons on first use,
// tags and places them against the visible area's borders and may animate them; a button
// reports to `buttonCallback` when the finger is lifted on it.
class GameUILayoutLayer : public engine::Node {
public:
    static engine::RefPtr<GameUILayoutLayer> create();
    ~GameUILayoutLayer() override = default;

    std::function<void(engine::Button* button)> buttonCallback;

    bool init() override;

    void showNormalLayout(bool flag = true);
    void showMenuUILayout(bool flag = true);
    void showQNRMore();
    void showNextLayout(bool bounce, bool top);
    void showNextLayout2(bool bounce, bool top);
    void showBackLayout(bool bounce, bool top);
    void showResetLayout(bool bounce, bool top);
    void showMakeUILayout(bool bounce);
    void showEatLayout(bool animated);
    void showSaleLayout(bool animated);
    void showEatAgainLayout(bool flag, bool drop);
    void showSaleAgainLayout(bool flag, bool drop);
    void showShareUILayout(bool flag = true);
    void showServeUILayout(bool flag = true);
    void showHomeUILayout(bool animated);
    void showCointLayout(bool flag = true);
    void showDecorateUILayout(bool flag = true);

    void updateCoint();
    engine::Node* getButton(int tag) const;
    void hideButton(int tag);
    void hideNext();
    void hideReset();
    void hideBack();
    bool eatAgainIsShow() const;

    engine::RefPtr<engine::Button> _createButton(const std::string& picture);
    void _onButtonCallback(engine::Ref* sender, engine::Widget::TouchEventType type);
    void _showHomeButtonAnimation(engine::Button* button, float fadeDuration, float delay);

    enum Tag {
        kTagStart = 0,
        kTagRate = 5,
        kTagBack = 6,
        kTagNext = 7,
        kTagReset = 8,
        kTagPhoto = 10,
        kTagHome = 14,
        kTagEatAgain = 15,
        kTagEat = 16,
        kTagServe = 17,
        kTagPrivacy = 19,
        kTagMenu = 20,
        kTagCoinLabel = 22,
        kTagCoinFrame = 23,
    };

protected:
    GameUILayoutLayer() = default;

private:
    // Makes the button once (z 0 in the bar) and sets its tag.
    engine::Button* ensure(engine::Button*& slot, const char* picture, int tag);
    // The next, back, reset, eat, serve and again buttons come back visible, enabled and unturned.
    engine::Button* revive(engine::Button*& slot, const char* picture, int tag);
    void pulse(engine::Button* button);
    void hop(engine::Button* button);
    void arrive(engine::Button* button);
    void drop(engine::Button* button, float restHeight);
    void hide(engine::Node* node);

    engine::Button* start_ = nullptr;
    engine::Button* rate_ = nullptr;
    engine::Button* privacy_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Button* back_ = nullptr;
    engine::Button* reset_ = nullptr;
    engine::Button* eat_ = nullptr;
    engine::Button* serve_ = nullptr;
    engine::Button* menu_ = nullptr;
    engine::Node* moreGames_ = nullptr;
    engine::Button* photo_ = nullptr;
    engine::Button* home_ = nullptr;
    engine::Button* eatAgain_ = nullptr;
    engine::Button* saleAgain_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Sprite* coinFrame_ = nullptr;
    int coinCount = 0;
};
