#include "engine/base/RefString.h"

namespace engine {

RefPtr<RefString> RefString::create(const std::string& text) { return RefPtr<RefString>(new RefString(text)); }

} // namespace engine
