#include "run/FinishStage.h"

// The landing sequence itself (Land and its steps) is written with the finish elements.

void FinishStage::Fields(engine::FieldVisitor& v) {
    v("babyPoints", babyPoints);
    v("finishCamera", finishCamera);
    v("xText", xText);
}
