#include "snake/Character.h"

#include "snake/Baby.h"

Baby* Character::LeaderBaby() const { return body.Get(); }
