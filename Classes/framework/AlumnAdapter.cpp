/*
 * Accepts every album and favourites call without doing anything: images are not stored, the
 * callbacks passed in are never run, and the lookups give empty strings, null images and a count
 * of 0.
 */
#include "Classes/framework/AlumnAdapter.h"

#include "engine/render/Image.h"

void AlumnAdapter::saveToAlumn(const engine::Image*, const std::function<void(bool)>&) {}
void AlumnAdapter::finished(bool) {}
void AlumnAdapter::saveFavFinished(bool) {}
void AlumnAdapter::deleteFavImage(int) {}
void AlumnAdapter::saveFavData() {}
void AlumnAdapter::saveToFav(const engine::Image*, const std::function<void(bool)>&) {}
void AlumnAdapter::saveToFav(const std::string&, const engine::Image*, const std::function<void(bool)>&) {}

std::string AlumnAdapter::getFavImagePathByID(int) { return {}; }
std::string AlumnAdapter::getFavDataPathByID(int) { return {}; }
std::string AlumnAdapter::getFavNameByID(int) { return {}; }
std::string AlumnAdapter::getFavIconNameByID(int) { return {}; }
// The empty braces make a null reference, so callers must test the result before using it.
engine::RefPtr<engine::Image> AlumnAdapter::getFavIconByID(int) { return {}; }
engine::RefPtr<engine::Image> AlumnAdapter::getFavImageByID(int) { return {}; }
int AlumnAdapter::getFavCount() { return 0; }
