#pragma once
// The finish podium the snake lands on: a round winners' stage at the front, where the free
// babies stand on their places, and a runway behind it for the chain, whose babies line up
// where they arrive; a board with the multiplier ("X4") behind the winners; the podium's
// camera in front, looking back at their faces (disabled until the landing switches to it);
// confetti while the podium is shown.

class FinishStage;

class ArtPodium {
public:
    // Places for free babies: rows of ROW, SPACING metres apart, the front row first.
    static constexpr int POINTS = 15;
    static constexpr int ROW = 5;
    static constexpr float SPACING = 0.9f;

    // Builds the podium with its FinishStage in the scene being built (or the active one).
    static FinishStage* Build();
};
