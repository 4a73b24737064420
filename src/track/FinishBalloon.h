#pragma once
// A multiplier balloon as the finish stretch lays it out: the stretch finds its balloons
// below itself, labels them "X1", "X2", ... and fades them by the head's distance.
// elements/BonusCoinElement is the balloon.

#include <string>

#include "track/Element.h"

class FinishBalloon : public Element {
public:
    // Shows the text on the balloon ("X1", "X2", ...).
    virtual void SetText(const std::string& value) = 0;
    // Sets the opacity of the balloon and its label: 0 transparent, 1 opaque; colours stay.
    virtual void SetAlpha(float value) = 0;
    // Makes ready, at the run's set-up, what SetAlpha changes, so that the fade during the
    // run makes nothing new.
    virtual void PrepareFade() {}
};
