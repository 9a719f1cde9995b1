#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/ScrollView.h"

// A horizontal page view whose pages are narrower than the view: the current page rests in the
// middle, its neighbours show at the sides, and the first child of every page shrinks with its
// distance from the middle. Pages move one by one (the inner container stays put); a drag
// moves them, the lifted finger picks a page and an automatic scroll brings it to the middle.
class FlowPageView : public engine::ScrollView {
public:
    enum class EventType { Turning };
    using EventCallback = std::function<void(engine::Ref* sender, EventType type)>;

    static engine::RefPtr<FlowPageView> create();
    ~FlowPageView() override = default;
    bool init() override;

    void addPage(engine::Widget* page);
    void insertPage(engine::Widget* page, int index);
    void removePage(engine::Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<engine::RefPtr<engine::Widget>>& getPages() const { return pages_; }
    engine::Widget* getPage(int index) const;
    int getCurPageIndex() const { return curPageIdx_; }
    // Takes effect at the next layout pass (the page jumps there).
    void setCurPageIndex(int index);
    // After changing pageSize or pageOffset.
    void requestDoLayout() { layoutDirty_ = true; }
    // Told when an automatic scroll has brought a page to rest.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Brings the page to the middle in 0.2 s (or the given time); nothing for an unknown index.
    void scrollToPage(int index);
    void scrollToPageAnimation(int index, float seconds);
    // Rescales the pages' first children from where the pages stand.
    void refresh();

    virtual void doLayout();
    // One drag or scroll step; true when the pages moved freely (not held at an end page).
    virtual bool scrollPages(engine::Vec2 delta);
    void autoScroll(float dt);
    bool isAutoScrolling() const { return autoScrolling_; }

    void update(float dt) override;
    void setContentSize(const engine::Size& size) override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    std::function<void(int pageIndex)> onPageChanged;
    engine::Vec2 pageOffset;
    // Zero: the view's own size, taken at the first layout.
    engine::Size pageSize;
    float minScale = 1.f;
    float maxScale = 1.f;
    // Some drag step of the present touch moved more than 3 units along x.
    bool isMoved = false;
    // true: a lifted finger turns at most one page; false: it may turn several.
    bool turnOnePage = true;

protected:
    FlowPageView() = default;
    void handlePressLogic(engine::Touch* touch) override;
    void handleMoveLogic(engine::Touch* touch) override;
    void handleReleaseLogic(engine::Touch* touch) override;
    virtual void updateAllPagesSize();
    virtual void updateAllPagesPosition();

private:
    enum class DragDirection { Left, Right };

    float restX() const;
    float sideSpace() const;
    void movePages(engine::Vec2 delta);

    std::vector<engine::RefPtr<engine::Widget>> pages_;
    int curPageIdx_ = 0;
    bool layoutDirty_ = true;
    float autoScrollDistance_ = 0.f;
    float autoScrollSpeed_ = 0.f;
    // 1: pages move towards +x; 0: towards -x.
    int autoScrollDirection_ = 0;
    bool autoScrolling_ = false;
    DragDirection dragDirection_ = DragDirection::Left;
    EventCallback eventCallback_;
};
