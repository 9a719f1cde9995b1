#pragma once

#include <functional>

#include "framework/SingleTon.h"

namespace engine {
class Node;
}

// Asks the player to rate the game with a popup of its own (sure, not now). Sure remembers
// "rated", opens the host's rating page and reports 1; not now reports 0.
class RateUsManager : public SingleTon<RateUsManager> {
public:
    // 1 sure, 0 not now or skipped; cleared after each report.
    std::function<void(int)> resultCallback;

    // With skip, a player who has rated is not asked: the report is 0 at once.
    void showRateUs(bool skipWhenRated);

    static constexpr const char* kRatedKey = "rated";

private:
    friend class SingleTon<RateUsManager>;
    RateUsManager() = default;

    void report(int result);
    void onSure(engine::Node* root);
    void onNotNow(engine::Node* root);
};
