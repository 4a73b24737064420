/*
 * Uses the theme's value as an index, so a value past the list hides every variant.
 */
#include "track/EnvironmentPart.h"

void EnvironmentPart::ActiveTheme(EnvironmentTheme theme) {
    const auto shown = static_cast<size_t>(theme);
    for (size_t i = 0; i < themes.size(); ++i)
        if (engine::GameObject* variant = themes[i].Get()) variant->SetActive(i == shown);
}
