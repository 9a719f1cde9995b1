// The sauce cup: its pictures, and its eatable result whose sauce is bitten away while the cup stays.
#include <string>

#include <gtest/gtest.h>

#include "Unit/SauceUtil.h"
#include "decoration/MakeEatLayer.h"
#include "tests/game/eating/EatingFixture.h"

using namespace engine;

namespace {

class SauceUtilTest : public EatingFixture {};

// The length is checked first because the subtraction is unsigned: a 3-character path against a
// 10-character tail would wrap to a huge start position and make compare() throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(SauceUtilTest, TheCupHoldsTheSauceOfItsNumber) {
    // One single-digit and one two-digit number, so the picture name is checked without zero
    // padding: sauce3.png and sauce12.png.
    for (int index : {3, 12}) {
        SCOPED_TRACE(index);
        RefPtr<SauceUtil> cup = SauceUtil::create(index);
        ASSERT_TRUE(cup && cup->cupSprite && cup->sauceSprite);
        EXPECT_TRUE(endsWith(cup->cupSprite->getTexture()->getPath(), "content/category/sauce/sauce_cup.png"));
        EXPECT_TRUE(endsWith(cup->sauceSprite->getTexture()->getPath(),
                             "content/category/sauce/sauce" + std::to_string(index) + ".png"));
        EXPECT_EQ(cup->getContentSize(), cup->cupSprite->getContentSize());
        EXPECT_EQ(cup->sauceSprite->getPosition(), Vec2::ZERO);
    }
    // A number without a picture still gives an object; only its sauce sprite is null, and callers
    // have to expect a null result from it.
    RefPtr<SauceUtil> none = SauceUtil::create(99);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->sauceSprite);
    EXPECT_FALSE(none->getDecorateResult()) << "no sauce picture, nothing to eat";
}

TEST_F(SauceUtilTest, TheResultIsACupCopyUnderTheBitableSauce) {
    RefPtr<SauceUtil> cup = SauceUtil::create(1);
    RefPtr<Node> result = cup->getDecorateResult();
    ASSERT_TRUE(result);
    // The order matters: child 0 is the cup copy and child 1 the sauce, so the sauce is drawn over
    // the cup.
    ASSERT_EQ(result->getChildren().size(), 2u);
    auto* copy = dynamic_cast<Sprite*>(result->getChildren()[0].get());
    auto* sauce = dynamic_cast<MakeEatLayer*>(result->getChildren()[1].get());
    ASSERT_TRUE(copy && sauce);
    EXPECT_EQ(sauce->getName(), "eatLayer");
    const Size size = cup->sauceSprite->getContentSize();
    // Shifting the layer by half its size centres the picture on the result's origin. A sauce of
    // 200 by 100 would sit at (-100, -50).
    EXPECT_EQ(sauce->getPosition(), Vec2(-size.width / 2, -size.height / 2));
    EXPECT_EQ(copy->getPosition(), Vec2::ZERO);
    EXPECT_EQ(cup->sauceSprite->getPosition(), Vec2::ZERO) << "the cup's own sauce is put back";

    Texture2D* cupPicture = copy->getTexture();
    // Changing the original cup's texture after the result was built shows whether the two sprites
    // are independent.
    cup->cupSprite->setTexture(cup->sauceSprite->getTexture());
    EXPECT_EQ(copy->getTexture(), cupPicture) << "the result's cup is a picture of its own";
}

TEST_F(SauceUtilTest, ABiteWhereTheFryDipsTakesTheSauceAndLeavesTheCup) {
    RefPtr<SauceUtil> cup = SauceUtil::create(1);
    RefPtr<Node> result = cup->getDecorateResult();
    result->setPosition(320, 480);
    // The result joins the scene before the bite because doEat() is given a world position.
    scene->addChild(result);
    auto* sauce = dynamic_cast<MakeEatLayer*>(result->getChildByName("eatLayer"));
    ASSERT_TRUE(sauce);
    MyRenderTexture* picture = sauce->getRenderTexture();
    // The sauce fills the cup's mouth, near the top of its picture.
    const int w = picture->getPixelsWide(), h = picture->getPixelsHigh();
    const int x = w / 2, y = h - 32;
    // Without opaque sauce here beforehand, the zero alpha after the bite would prove nothing.
    ASSERT_EQ(alphaAt(picture, x, y), 255) << "sauce at the cup's mouth";
    // Picture coordinates start at the bottom left, the result's at the picture's centre, so half
    // the size is taken off. For a picture of 200 by 300, the pixel (100, 268) becomes (0, 118)
    // before the conversion to world space.
    const Vec2 dip = result->convertToWorldSpace(Vec2(x - w / 2.f, y - h / 2.f));
    sauce->doEat(dip);
    EXPECT_EQ(alphaAt(picture, x, y), 0);
    EXPECT_EQ(sauce->getEatCount(), 1);
    auto* copy = dynamic_cast<Sprite*>(result->getChildren()[0].get());
    EXPECT_TRUE(copy->isVisible() && copy->getTexture()) << "the cup stays";
}

} // namespace
