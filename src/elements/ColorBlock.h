#pragma once
// Marks a block model of a colour wall; it has no behaviour of its own.

#include "platform/core/Component.h"

class ColorBlock : public engine::ComponentT<ColorBlock> {};
