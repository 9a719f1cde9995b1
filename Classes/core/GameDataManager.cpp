/*
 * Saves and reads the values that outlive a run through the engine's UserDefault store. Each
 * setter flushes at once, so a saved value does not wait for a later write. Price records travel
 * as the text form of FoodData.
 */
#include "core/GameDataManager.h"

#include "engine/files/UserDefault.h"

namespace {

// Index 3 gives "Price3"; another prefix would lose the prices already saved.
std::string priceKey(int index) { return "Price" + std::to_string(index); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

} // namespace

void GameDataManager::setup() {}

void GameDataManager::setCoint(float coins) {
    store()->setFloatForKey("Coint", coins);
    store()->flush();
}

float GameDataManager::getCoint() const { return store()->getFloatForKey("Coint", 0.0f); }

void GameDataManager::setBoxName(const std::string& path) {
    store()->setStringForKey("Box", path);
    store()->flush();
}

std::string GameDataManager::getBoxName() const { return store()->getStringForKey("Box", ""); }

void GameDataManager::setFirstTimePrice(bool firstTime) {
    store()->setBoolForKey("FirstTime", firstTime);
    store()->flush();
}

// Until a value has been saved the answer is true.
bool GameDataManager::getFirstTimePrice() const { return store()->getBoolForKey("FirstTime", true); }

void GameDataManager::setPriceDataString(int index, const std::string& text) {
    store()->setStringForKey(priceKey(index), text);
    store()->flush();
}

std::string GameDataManager::getPriceDataString(int index) const {
    return store()->getStringForKey(priceKey(index), "");
}

// The record's text must hold no comma: it would make an eighth part, and reading back would give
// the default record.
void GameDataManager::setPriceData(int index, FoodData data) { setPriceDataString(index, data.convertToString()); }

FoodData GameDataManager::getPriceData(int index) const {
    return FoodData::convertToFoodData(getPriceDataString(index));
}
