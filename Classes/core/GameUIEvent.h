#pragma once

#include "framework/SingleTon.h"

// Performs the shared bar buttons by tag; the scene number of the dispatching scene decides
// where "next" leads.
class GameUIEvent : public SingleTon<GameUIEvent> {
    friend class SingleTon<GameUIEvent>;

public:
    // Tags it does not know do nothing.
    virtual void onButtonCallback(int tag);

    // The scene number of the scene that dispatched last.
    int sceneNumber = 0;

    static constexpr int kDrinkCupScene = 20;
    static constexpr int kDrinkCupShareScene = 21;

private:
    GameUIEvent() = default;
    void next();
    void startOver();
};
