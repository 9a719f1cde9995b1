#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// From the current opacity to `opacity`.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
};

// From the current colour to `color`.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;

private:
    Color3B end_;
    Color3B start_;
};

// Adds to each channel of the colour at the start (the result kept within 0 to 255).
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3B start_;
};

// Hides and shows the target `times` times over the duration; stopping it restores the
// visibility the target had at the start.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine
