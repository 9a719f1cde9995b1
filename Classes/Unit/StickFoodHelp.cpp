/*
 * Turns piece codes such as "2,3" into food sprites. readCode splits a code into a kind, looked up
 * in the table its caller passes, and a picture number; both creators build the picture path from
 * these plus a suffix that depends on cooked. createStick lines the pieces up on a stick sprite,
 * while createBBQMeat returns them loose. A bad code or a missing picture drops that piece alone.
 */
#include "Unit/StickFoodHelp.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "core/StringHelp.h"
#include "engine/base/Log.h"

using namespace engine;

// asset-series: content/make/skewer/meat/meat%d_%d.png 1-4 1,3
// asset-series: content/make/skewer/vegetable/vegetable%d_%d.png 1-4 1,3
// asset-series: content/make/skewer/seafood/seafood%d_%d.png 1-4 1,3
// asset-series: content/make/skewer/other/other%d_%d.png 1-4 1,3
// asset-series: content/make/bbq/marinade/marinade%d_%d.png 1-4 1,4
// asset-series: content/make/bbq/sausage/sausage%d_%d.png 1-4 2,3
// The suffixes alone name no file:
// asset-ignore: _1.png
// asset-ignore: _2.png
// asset-ignore: _3.png
// asset-ignore: _4.png

static const char* const sSkewerKinds[] = {"meat", "vegetable", "seafood", "other"};
// The order is part of the code format: a code's first number is an index here, and createBBQMeat
// treats entry 0 as the marinade.
static const char* const sBbqKinds[] = {"marinade", "sausage"};

namespace {

constexpr const char* kTag = "StickFoodHelp";
constexpr float kFirstPieceX = 150.f;
constexpr float kPieceGap = 8.f;

// Accepts one whole decimal number with spaces allowed after it: "12 " gives 12, while "3a" or an
// empty text fails and leaves value alone.
bool readInt(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    long number = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    while (*end == ' ')
        ++end;
    if (*end != '\0') return false;
    value = static_cast<int>(number);
    return true;
}

// The kind word and picture number of a code, or false (with a log line) for a code outside the form.
template <size_t N>
bool readCode(const std::string& code, const char* const (&kinds)[N], std::string& kind, int& number) {
    std::vector<std::string> parts = StringHelp::split(code, ",");
    int k = 0;
    if (parts.size() < 2 || !readInt(parts[0], k) || !readInt(parts[1], number)) {
        ELOGW(kTag, "piece code \"%s\" is not two numbers; skipped", code.c_str());
        return false;
    }
    if (k < 0 || k >= static_cast<int>(N)) {
        ELOGW(kTag, "piece code \"%s\": no kind %d; skipped", code.c_str(), k);
        return false;
    }
    kind = kinds[k];
    return true;
}

} // namespace

RefPtr<Sprite> StickFoodHelp::createStick(const std::vector<std::string>& codes, bool cooked) {
    RefPtr<Sprite> stick = Sprite::create("content/make/skewer/stick.png");
    if (!stick) {
        ELOGW(kTag, "no stick picture; the pieces stand on an empty stick");
        stick = Sprite::create();
    }
    const char* suffix = cooked ? "_3.png" : "_1.png";
    for (const std::string& code : codes) {
        std::string kind;
        int number = 0;
        if (!readCode(code, sSkewerKinds, kind, number)) continue;
        std::string path = "content/make/skewer/" + kind + "/" + kind + std::to_string(number) + suffix;
        RefPtr<Sprite> piece = Sprite::create(path);
        if (!piece) continue;
        // Counting the children numbers just the pieces added, so a skipped code leaves no hole
        // and tag n - 1 is the piece before.
        const int n = static_cast<int>(stick->getChildrenCount());
        piece->setTag(n);
        stick->addChild(piece.get());
        // With the anchor on the left edge, x is where a piece begins: a first piece 60 wide ends
        // at 150 + 60 = 210 and the next starts at 218.
        piece->setAnchorPoint(Vec2(0.f, 0.5f));
        Node* previous = n > 0 ? stick->getChildByTag(n - 1) : nullptr;
        if (previous)
            piece->setPosition(previous->getBoundingBox().getMaxX() + kPieceGap, previous->getPositionY());
        else
            piece->setPosition(kFirstPieceX, stick->getContentSize().height / 2);
    }
    return stick;
}

std::vector<RefPtr<Sprite>> StickFoodHelp::createBBQMeat(const std::vector<std::string>& codes, bool cooked) {
    std::vector<RefPtr<Sprite>> pieces;
    for (const std::string& code : codes) {
        std::string kind;
        int number = 0;
        if (!readCode(code, sBbqKinds, kind, number)) continue;
        const bool marinade = kind == sBbqKinds[0];
        // Code "1,2" gives sausage2_3.png when cooked and sausage2_2.png when not.
        const char* suffix = marinade ? (cooked ? "_4.png" : "_1.png") : (cooked ? "_3.png" : "_2.png");
        std::string path = "content/make/bbq/" + kind + "/" + kind + std::to_string(number) + suffix;
        // The result can be shorter than codes, so its indices need not match theirs.
        if (RefPtr<Sprite> piece = Sprite::create(path)) pieces.push_back(piece);
    }
    return pieces;
}
