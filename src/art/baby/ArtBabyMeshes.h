#pragma once
// The meshes of the baby figure, shared by every skin and every copy (the colours of a skin
// are in its materials), so that a whole chain of babies draws in a handful of instanced
// calls. Built once and held by the skin builders.

#include <memory>

#include "platform/core/Vec3.h"

namespace engine {
class Mesh;
}

struct ArtBabyMeshes {
    // Where the parts sit in the figure, in metres with the feet at y = 0: a baby about
    // 1 m tall with a big round head.
    static constexpr float HEAD_RADIUS = 0.22f;
    static constexpr engine::Vec3 HEAD_CENTRE{0.0f, 0.76f, 0.0f};
    static constexpr engine::Vec3 SHOULDER{0.165f, 0.50f, 0.0f};
    static constexpr engine::Vec3 HIP{0.078f, 0.24f, 0.0f};
    static constexpr float ARM_LENGTH = 0.22f;
    static constexpr float LEG_LENGTH = 0.21f;
    // Top of the figure with its tallest accessory, which the fill reaches at 100 %.
    static constexpr float FIGURE_TOP = 1.08f;
    // Sideways growth of body, dress and hair at full weight (blend shape 0 at 100).
    static constexpr float BODY_SWELL = 0.085f;
    static constexpr float DRESS_SWELL = 0.075f;
    static constexpr float HAIR_SWELL = 0.03f;
    // Radius of the ball a baby rides in the ball-roller mode.
    static constexpr float BALL_RADIUS = 0.6f;
    // Metres from the camera beyond which the far head and limbs are drawn: there a head is
    // under 20 pixels tall in the portrait window.
    static constexpr float FAR_DISTANCE = 20.0f;
    // Beyond this the distant meshes: a head is under 8 pixels tall there.
    static constexpr float DISTANT_DISTANCE = 50.0f;
    // Beyond this a figure is under 26 pixels tall and its idle sway moves a quarter of a pixel
    // in a twentieth of a second: it is posed on every third frame only.
    static constexpr float SLOW_POSE_DISTANCE = 40.0f;

    // Builds every mesh below.
    static std::shared_ptr<const ArtBabyMeshes> Make();
    // Builds the ball alone (it belongs to the baby object, not to a skin).
    static std::shared_ptr<engine::Mesh> MakeBall();

    // Head with its face (eyes with shines, cheeks, mouth, ears) in vertex colours, centred
    // on HEAD_CENTRE. Its bounds reach down to the feet and up to FIGURE_TOP, so that the
    // result screen's fill, which runs over the bounds, rises over the whole figure.
    std::shared_ptr<engine::Mesh> head;
    // Weight meshes (blend shape 0 "Weight"): torso and bell dress in figure space, hair in
    // head space (a cap over the back of the head and a tuft on top).
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> dress;
    std::shared_ptr<engine::Mesh> hair;
    // The same hair without the tuft, for a head that wears a cap.
    std::shared_ptr<engine::Mesh> hairUnderCap;
    // Limbs hanging down from their pivot: arm with its hand, leg with its shoe.
    std::shared_ptr<engine::Mesh> arm;
    std::shared_ptr<engine::Mesh> leg;
    // Every part above with fewer segments, drawn beyond FAR_DISTANCE from the camera (the
    // head keeps its bounds; the weight meshes only while no weight is set, as they have no
    // blend shape). A level's waiting babies are most of what a frame draws.
    std::shared_ptr<engine::Mesh> farHead;
    std::shared_ptr<engine::Mesh> farBody;
    std::shared_ptr<engine::Mesh> farDress;
    std::shared_ptr<engine::Mesh> farHair;
    std::shared_ptr<engine::Mesh> farHairUnderCap;
    std::shared_ptr<engine::Mesh> farArm;
    std::shared_ptr<engine::Mesh> farLeg;
    // The same parts coarser still, drawn beyond DISTANT_DISTANCE (on the same terms).
    std::shared_ptr<engine::Mesh> distantHead;
    std::shared_ptr<engine::Mesh> distantBody;
    std::shared_ptr<engine::Mesh> distantDress;
    std::shared_ptr<engine::Mesh> distantHair;
    std::shared_ptr<engine::Mesh> distantHairUnderCap;
    std::shared_ptr<engine::Mesh> distantArm;
    std::shared_ptr<engine::Mesh> distantLeg;
    // Soft round shadow on the ground (black, alpha fading to the rim).
    std::shared_ptr<engine::Mesh> shadow;
    // A right wing reaching out along +x from its root; the left one is the same turned
    // half round (it is symmetric front to back, so that makes its mirror image).
    std::shared_ptr<engine::Mesh> wing;
    // A dumbbell along x, centred on the grip.
    std::shared_ptr<engine::Mesh> dumbbell;
    // A striped beach ball of BALL_RADIUS.
    std::shared_ptr<engine::Mesh> ball;
};
