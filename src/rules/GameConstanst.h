#pragma once
// Constants shared across the run: physics layers, fog distances, flight and jump values.

#include <string_view>

struct GameConstanst {
    // Physics and render layers
    static constexpr int Gameplay = 8;  // not read by the game
    static constexpr int Player = 9;    // not read by the game
    static constexpr int Element = 10;  // track elements; the snake's hit test looks only here
    static constexpr int Obstacle = 11; // not read by the game
    static constexpr int UILayer = 5;   // 3D models shown on screens
    static constexpr std::string_view ObstacleTag = "Obstacle"; // not read by the game

    // Fog: blended to near when the second-to-last part begins, far at set-up and on a win.
    // Both pairs hold the same values; the pair is kept so a designer can tell them apart.
    static constexpr float FogStartDistanceNear = 80.0f;
    static constexpr float FogEndDistanceNear = 150.0f;
    static constexpr float FogStartDistanceFar = 80.0f;
    static constexpr float FogEndDistanceFar = 150.0f;

    // Run values
    static constexpr float FlyHeight = 5.0f;     // ground distance of every baby on a flight
    static constexpr float StartPosition = 6.0f; // metres into the first part where the snake starts
    static constexpr int BABY_VALUE = 1;         // gems per remaining follower at the finish

    // Jumps
    static constexpr float START_JUMP_VELOCITY = 10.5f; // upward start speed, m/s
    static constexpr float JUMP_GRAVITY = 16.0f;        // downward acceleration, m/s²
};
