/*
 * Remembers the last star tapped and lets the rate button choose between a toast and the store
 * page by that number.
 */
#include "screens/RatePopup.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "services/GameLinks.h"
#include "services/Utils.h"

void RatePopup::OnStarClicked(int32_t index) {
    starNumber = index;
    for (size_t i = 0; i < stars.size(); ++i) {
        const engine::UiImage* star = stars[i].Get();
        engine::GameObject* filled = star ? star->GetGameObject()->Child(0) : nullptr;
        // Index 3 fills stars 0, 1 and 2 and clears the rest, so a lower second tap takes marks
        // away.
        if (filled) filled->SetActive(int64_t(i) < int64_t(index));
    }
}

void RatePopup::OnRateClicked() const {
    if (starNumber <= 0) {
        Utils::Toast(std::string(NO_STAR_TOAST));
        return;
    }
    if (starNumber < STORE_RATING) {
        Utils::Toast(std::string(THANKS_TOAST));
        return;
    }
    // The store's app-details page of this game (its package id is the link's id value).
    const std::string link(GameLinks::STORE_PAGE);
    engine::Engine* running = engine::Engine::Current();
    // With no running engine, or a backend that reports failure, the tap leaves only a log
    // warning.
    if (!running || !running->GetBackend().OpenUrl(link)) engine::Log::Warning("Cannot open " + link);
}
