#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Image;
}

// The favourites album of the makers' framework. The game keeps no favourites: every operation
// does nothing, and the queries answer "none".
class AlumnAdapter {
public:
    static void saveToAlumn(const engine::Image* image, const std::function<void(bool)>& callback);
    static void finished(bool ok);
    static void saveFavFinished(bool ok);
    static void deleteFavImage(int id);
    static void saveFavData();
    static void saveToFav(const engine::Image* image, const std::function<void(bool)>& callback);
    static void saveToFav(const std::string& name, const engine::Image* image,
                          const std::function<void(bool)>& callback);

    static std::string getFavImagePathByID(int id);
    static std::string getFavDataPathByID(int id);
    static std::string getFavNameByID(int id);
    static std::string getFavIconNameByID(int id);
    static engine::RefPtr<engine::Image> getFavIconByID(int id);
    static engine::RefPtr<engine::Image> getFavImageByID(int id);
    static int getFavCount();
};
