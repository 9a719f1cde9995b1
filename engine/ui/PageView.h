#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// A horizontal scroll view of pages, each the size of the view, that always comes to rest on
// one page. A drag of more than a fifth of the view turns to the next or previous page; a
// shorter one returns to the current page. Turning tells the listener.
class PageView : public ScrollView {
public:
    enum class EventType { Turning };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static RefPtr<PageView> create();
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<RefPtr<Widget>>& getPages() const { return pages_; }
    Widget* getPage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

    // -1 without pages.
    int getCurrentPageIndex() const { return current_; }
    // Glides to the page; an index beyond the ends is clamped.
    void scrollToPage(int index, float seconds = 0.3f);
    void setCurrentPageIndex(int index);

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    void setContentSize(const Size& size) override;

    static constexpr float kTurnShare = 0.2f;

protected:
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;

private:
    void layoutPages();
    int clampIndex(int index) const;
    void turnTo(int index);

    std::vector<RefPtr<Widget>> pages_;
    int current_ = -1;
    float pressInnerX_ = 0.f;
    EventCallback eventCallback_;
};

} // namespace engine
