/*
 * Shows the decoration widgets on two alternating pages and works them with a scripted finger. One
 * frame counter drives it all: at the start of a page the old nodes are dropped and new ones
 * built, and after that touches are sent at fixed frame numbers. The touches go in through the
 * director and the widgets answer by callbacks: a chosen category refills the item strip, and a
 * chosen item puts pictures on the food. Those pictures are also kept in lists, whose lengths
 * decide where the next one goes.
 */
#include "DecorationShowcase.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorationUtil.h"
#include "decoration/ItemScrollView.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kW = 640.f, kH = 960.f;
// Frames each page stays on screen.
constexpr long kPageFrames = 9 * 60;

// Turns a design point with y up into a touch with y down: a height of 200 is sent as 760. The
// touch id is the same each time, so press, moves and release belong to one finger.
void finger(TouchPhase phase, Vec2 at) { Director::getInstance()->onTouch({9, phase, {at.x, kH - at.y}}); }

// The open bottom bun the burger layers stack on (the pack draws no bun yet).
std::string writeBun(const fs::path& dir) {
    const int w = 320, h = 90;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A rounded slab: golden crust below, the pale cut face on top.
            const float dx = (x - w / 2.f) / (w / 2.f - 2.f), dy = (h / 2.f - y) / (h / 2.f - 2.f);
            // Fourth powers instead of squares turn the ellipse into a rectangle with rounded
            // corners; a sum of 1 is the outline. dx and dy run from about -1 to 1, with dy
            // positive in the upper half because picture rows count downwards.
            const float shape = std::pow(std::fabs(dx), 4.f) + std::pow(std::fabs(dy), 4.f);
            // Pixels outside keep the vector's zeros and so stay transparent.
            if (shape > 1.f) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The rim wins over the face. In the middle column, row 3 has dy 0.98 and shape 0.91,
            // so it is rim; row 5 has dy 0.93 and shape 0.75, so it is face.
            const bool face = dy > 0.45f, rim = shape > 0.8f;
            p[0] = rim ? 170 : face ? 250 : 230;
            p[1] = rim ? 100 : face ? 222 : 160;
            p[2] = rim ? 40 : face ? 170 : 80;
            p[3] = 255;
        }
    const std::string path = (dir / "bun.png").string();
    Image::createFromRGBA(px.data(), w, h)->saveToFile(path);
    return path;
}

class DecorationPage : public Scene {
public:
    static RefPtr<DecorationPage> create(const fs::path& pictures) {
        RefPtr<DecorationPage> page(new DecorationPage());
        // Written before any page is built, since the burger page loads the bun by this path. The
        // folder must already exist.
        page->bun_ = writeBun(pictures);
        if (!page->init()) return nullptr;
        return page;
    }

    bool init() override {
        if (!Scene::init()) return false;
        // The pages ask the configuration for their categories and items, so it is loaded before
        // the first update.
        ConfigManager::getInstance()->loadFile("config/config.plist");
        addChild(LayerColor::create({255, 238, 214, 255}), -10);
        scheduleUpdate();
        return true;
    }

    void update(float) override {
        // Counts 0 to 539 and starts again.
        const long t = frame_++ % kPageFrames;
        // The flag flips before it is used and starts as true, so the first page is the burger.
        if (t == 0) buildPage(pizza_ = !pizza_);
        script(t);
    }

private:
    // Takes the last page out of the scene and forgets it. The lists must be emptied too: their
    // lengths place new pieces, and bake() changes each topping it finds there.
    void clearPage() {
        for (Node* n :
             std::initializer_list<Node*>{food_.get(), panel_.get(), bar_.get(), strip_.get(), sticker_.get()})
            if (n) n->removeFromParent();
        food_ = nullptr, panel_ = nullptr, bar_ = nullptr, strip_ = nullptr, sticker_ = nullptr;
        placed_.clear();
        toppings_.clear();
    }

    // As the burger and pizza pages lay them out: the panel's bottom at 70, the bar at 200, the
    // strip at 80 (burger, 120 high) or 40 (pizza, 200 high).
    void buildPage(bool pizza) {
        clearPage();
        food_ = Node::create();
        addChild(food_, 1);
        if (pizza) {
            RefPtr<Sprite> base = Sprite::create("content/make/pizza/1/sauce1.png");
            if (base) {
                base->setPosition(320, 600);
                base->setScale(0.9f);
                food_->addChild(base);
            }
        } else {
            RefPtr<Sprite> bun = Sprite::create(bun_);
            if (bun) {
                bun->setPosition(320, 480);
                food_->addChild(bun);
            }
        }
        panel_ = Sprite::create("content/category/icon/dec_frameq1.png");
        if (panel_) {
            panel_->setAnchorPoint({0.5f, 0.f});
            panel_->setPosition(320, 70);
            addChild(panel_, 2);
        }

        // The strip is made before the bar, because the bar's callback, showCategory(), writes to
        // it.
        strip_ = ItemScrollView::createWithSize({kW, pizza ? 200.f : 120.f}, false);
        addChild(strip_, 3);
        strip_->setDirection(ItemScrollView::Horizontal);
        strip_->onItemSelected = [this](int n, DecorateConfigData record) { place(n, record); };
        strip_->setPosition(0, pizza ? 40.f : 80.f);
        strip_->cellSelectedPath = "content/category/icon/c.png";
        strip_->setMargin(pizza ? 30.f : 40.f);

        bar_ = DecTypeScrollView::createWithSize({kW, 130});
        addChild(bar_, 4);
        bar_->setPosition(0, 200);
        bar_->onTypeSelected = [this](int, DecorateTypeConfigData record, bool) { showCategory(record); };
        bar_->iconPath = "content/category/icon/";
        bar_->setDirection(DecTypeScrollView::Horizontal);
        bar_->setSingleAsset(true);
        bar_->setMargin(pizza ? 30.f : 60.f);
        bar_->setSelectedAnimate(false);
        bar_->loadType(ConfigManager::getInstance()->getDecorateType(pizza ? "pizza" : "burger"));
        bar_->selectBtn(0);

        // A sticker with its edit frame on, to be scaled and turned by its handle.
        const std::string picture = std::string("content/category/sticker/") + (pizza ? "2" : "1") + ".png";
        RefPtr<Sprite> art = Sprite::create(picture);
        // Without the picture the frame falls back to 110 by 110.
        sticker_ = DecorationUtil::createDefault(art ? art->getContentSize() : Size(110, 110));
        if (sticker_ && art) {
            sticker_->addChild(art, 1);
            sticker_->setMoveLimitRect({60, 380, 520, 520});
            sticker_->setPosition(pizza ? 160.f : 480.f, 830);
            addChild(sticker_, 5);
        }
    }

    // Points the strip at the category's records and icons, then reloads; the reload comes last so
    // that it works from the new values.
    void showCategory(const DecorateTypeConfigData& type) {
        category_ = type.decTypeName;
        strip_->record = ConfigManager::getInstance()->getDecorateFile(type.decTypeName);
        strip_->iconPath = "content/category/" + type.decTypeName + "_icon/";
        strip_->reloadData(true);
    }

    void place(int n, const DecorateConfigData& record) {
        if (pizza_) {
            // A few pieces of the topping at spots over the pizza.
            const std::string folder = record.typeName.empty() ? record.name : record.typeName;
            for (int i = 0; i < 3; ++i) {
                // The list grows with each piece, so the three pieces land on different spots.
                // Each is 2.4 radians further round, at radius 40, 78, 116 or 154 in turn. With 5
                // pieces down, the angle is 12 and the radius 78, which gives about 386, 558.
                const float a = static_cast<float>(toppings_.size()) * 2.4f,
                            r = 40.f + static_cast<float>(toppings_.size() % 4) * 38.f;
                RefPtr<Sprite> piece =
                    Sprite::create("content/category/beforbake/" + folder + "/" + std::to_string(n) + ".png");
                if (!piece) return;
                piece->setPosition(320 + r * std::cos(a), 600 + r * std::sin(a));
                piece->setRotation(static_cast<float>(toppings_.size() * 37 % 360));
                food_->addChild(piece, 1);
                // The name is kept without its parent folder, so that bake() can look up the same
                // name among the baked pictures.
                toppings_.push_back({piece, folder + "/" + std::to_string(n) + ".png"});
            }
            return;
        }
        // A burger layer, 20 above the last, draggable along the burger as the burger page wraps them.
        RefPtr<Sprite> layer = Sprite::create("content/category/" + record.name + "/" + std::to_string(n) + ".png");
        if (!layer) return;
        RefPtr<DecorationUtil> holder = DecorationUtil::createDefault(layer->getContentSize() + Size(50, 50));
        if (!holder) return;
        holder->ignoreRotation(true);
        holder->setIgnoreTip(true);
        holder->addChild(layer, 1);
        holder->setMoveLimitRect({220, 480, 200, 300});
        // Each layer already placed raises the next by 22: 530, 552, 574 and so on.
        holder->setPosition(320, 530 + 22.f * static_cast<float>(placed_.size()));
        // The bun has order 0 and the layers count up from 1, so a later layer covers the earlier
        // ones.
        food_->addChild(holder, static_cast<int>(placed_.size()) + 1);
        placed_.push_back(holder);
    }

    // Where the bar's button or the strip's cell is now drawn, in the world.
    Vec2 buttonAt(int index) const {
        Node* b = bar_->getScrollView()->getInnerContainer()->getChildByTag(index);
        return b ? b->convertToWorldSpace(Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2))
                 : Vec2(-100, -100);
    }
    Vec2 cellAt(size_t index) const {
        const auto& cells = strip_->getCells();
        return index < cells.size() ? cells[index]->convertToWorldSpace(Vec2::ZERO) : Vec2(-100, -100);
    }

    // Presses at one frame and releases two frames later; the caller has to pass the same point
    // both times.
    void tapAt(long t, long at, Vec2 where) {
        if (t == at) finger(TouchPhase::Began, where);
        if (t == at + 2) finger(TouchPhase::Ended, where);
    }

    // The finger's script over one page: items of the first category, a drag along the strip,
    // a second and third category and their items, the sticker's handle, a drag of the sticker.
    void script(long t) {
        if (!bar_ || !strip_) return;
        // Pairs of the frame of the press and the cell's index in the strip.
        static const std::vector<std::pair<long, size_t>> itemTaps = {{100, 0}, {130, 1}, {250, 0},
                                                                      {280, 1}, {370, 0}, {400, 1}};
        // The point is looked up only on the frame of the press and kept in tap_, so the release
        // hits the same place even if the strip has moved. Taps are at least 30 frames apart, so
        // sharing tap_ mixes nothing up.
        for (const auto& [at, cell] : itemTaps)
            if (t == at) tap_ = cellAt(cell);
        for (const auto& [at, cell] : itemTaps)
            tapAt(t, at, tap_);
        // Both ends are fixed at the start; reading the cell again during the drag would chase the
        // moving strip.
        if (t == 160) drag_ = {cellAt(1), cellAt(1) - Vec2(180, 0)};
        if (t >= 160 && t <= 172) stroke(t - 160, 12);
        if (t == 210) tap_ = buttonAt(1);
        if (t == 330) tap_ = buttonAt(2);
        tapAt(t, 210, tap_);
        tapAt(t, 330, tap_);
        if (sticker_) {
            const Vec2 centre = sticker_->convertToWorldSpace(Vec2::ZERO);
            const Vec2 handle = sticker_->getZoomSprite()->convertToWorldSpace(
                Vec2(sticker_->getZoomSprite()->getContentSize().width / 2,
                     sticker_->getZoomSprite()->getContentSize().height / 2));
            // The target is the handle's offset from the centre, turned by 0.5 and lengthened to
            // 1.2 times, which asks the sticker to turn and grow.
            if (t == 60 || t == 440) drag_ = {handle, centre + (handle - centre).rotated(0.5f) * 1.2f};
            if (t >= 60 && t <= 72) stroke(t - 60, 12);
            // Replaces the target just set for this frame: the second pull turns the other way and
            // shrinks.
            if (t == 440) drag_.second = centre + (handle - centre).rotated(-0.6f) * 0.85f;
            if (t >= 440 && t <= 452) stroke(t - 440, 12);
            // Towards the middle on both pages, as the sticker starts at x 160 on the pizza page
            // and 480 on the burger page.
            if (t == 480) drag_ = {centre, centre + Vec2(pizza_ ? 60.f : -60.f, -40.f)};
            if (t >= 480 && t <= 492) stroke(t - 480, 12);
        }
        // After the sticker's drag, with 40 frames left to see the result.
        if (pizza_ && t == 500) bake();
    }

    // One frame of a straight drag: step 0 presses, the last step releases, and those between
    // move. Step 6 of 12 is halfway. Needs steps above zero.
    void stroke(long step, long steps) {
        const Vec2 at = drag_.first.lerp(drag_.second, static_cast<float>(step) / static_cast<float>(steps));
        finger(step == 0 ? TouchPhase::Began : step == steps ? TouchPhase::Ended : TouchPhase::Moved, at);
    }

    // The toppings turn to their baked twins.
    void bake() {
        for (auto& [piece, name] : toppings_)
            piece->setTexture("content/category/afterbake/" + name);
    }

    std::string bun_;
    long frame_ = 0;
    bool pizza_ = true;
    std::string category_;
    RefPtr<Node> food_;
    RefPtr<Sprite> panel_;
    RefPtr<DecTypeScrollView> bar_;
    RefPtr<ItemScrollView> strip_;
    RefPtr<DecorationUtil> sticker_;
    std::vector<RefPtr<DecorationUtil>> placed_;
    std::vector<std::pair<RefPtr<Sprite>, std::string>> toppings_;
    Vec2 tap_;
    // Start and end of the drag under way, in world units.
    std::pair<Vec2, Vec2> drag_;
};

} // namespace

// Null when the scene cannot be initialised.
RefPtr<Scene> createDecorationShowcase(const fs::path& pictures) { return DecorationPage::create(pictures); }
