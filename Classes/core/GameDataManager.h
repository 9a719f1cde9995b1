#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FoodData.h"
#include "core/IngredientData.h"
#include "framework/SingleTon.h"

// The current play, carried in memory from scene to scene, plus a few values saved in the
// key-value store that outlive the run.
class GameDataManager : public SingleTon<GameDataManager> {
    friend class SingleTon<GameDataManager>;

public:
    static constexpr int kFryCount = 15;

    void setup();

    void setCoint(float coins);
    float getCoint() const;
    void setBoxName(const std::string& path);
    std::string getBoxName() const;
    void setFirstTimePrice(bool firstTime);
    bool getFirstTimePrice() const;
    void setPriceDataString(int index, const std::string& text);
    std::string getPriceDataString(int index) const;
    void setPriceData(int index, FoodData data);
    FoodData getPriceData(int index) const;

    bool foodFinished = false;
    int32_t cupIndex = 0;
    int32_t cupPatternIndex = 0;
    int32_t decorateDone = 0;
    int32_t friesBoxIndex = 7;
    // 0 hot dog, 1 nachos, 2 pizza, 3 burger, 4 fries.
    int32_t currentFood = 3;
    int32_t backgroundIndex = 0;
    std::vector<IngredientData> ingredientDatas;
    std::array<bool, kFryCount> ketchupFlags{};
    int32_t nachoPourCount = 0;

private:
    GameDataManager() = default;
};
