#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

// Skewers and barbecue pieces from piece codes "K,N": a kind index into a word table and a
// picture number. A code that is not two integers, or whose kind is outside the table, is
// skipped with a log line.
class StickFoodHelp {
public:
    StickFoodHelp() = default;
    ~StickFoodHelp() = default;

    // The stick with one piece per code, lined up from x = 150 with 8-unit gaps.
    static engine::RefPtr<engine::Sprite> createStick(const std::vector<std::string>& codes, bool cooked);
    // Loose pieces, not added to any parent.
    static std::vector<engine::RefPtr<engine::Sprite>> createBBQMeat(const std::vector<std::string>& codes,
                                                                     bool cooked);
};
