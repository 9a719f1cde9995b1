#pragma once

// What hears about the host's more-games pictures and page; every reaction does nothing by default.
class QNRMoreGameDelegate {
public:
    virtual void downloadImagesFinished();
    virtual void moreGameDidAppear();
    virtual void moreGameDidDisappear();

protected:
    QNRMoreGameDelegate() = default;
    // A delegate that goes away stops being the manager's delegate, so a late event reaches nobody.
    virtual ~QNRMoreGameDelegate();
};
