#pragma once
// The run's pause: its button at the top left and its card (see PausePanel), built into the
// game scene over the HUD.

struct PausePanelBuilder {
    static void Build();
};
