#include "core/RateUsPopup.h"

engine::RefPtr<RateUsPopup> RateUsPopup::create() { return engine::createAndInit<RateUsPopup>(); }

void RateUsPopup::onKeyBackClicked() {
    engine::RefPtr<RateUsPopup> keep(this); // the callable takes the popup off the stage
    if (auto call = backCallback) call();
}
