#include "art/baby/ArtCharacters.h"

#include <algorithm>
#include <array>
#include <future>
#include <system_error>

#include "art/baby/ArtBaby.h"
#include "art/baby/ArtBabyMeshes.h"
#include "art/baby/ArtSkins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Animator.h"
#include "platform/render/ModelSnapshot.h"
#include "platform/ui/Sprite.h"
#include "skins/AssetManager.h"

namespace {

// The skins in their order, then the front-end's own looks.
constexpr int SKINS = 5;

// Colours far from the skins' and from each other, so that a chain reads at once.
const std::array<ArtBabyLook, ArtCharacters::COUNT - SKINS> OWN_LOOKS = {{
    // Bunny: lilac dress, golden hair, white ears with pink insides.
    {{0.80f, 0.72f, 1.00f},
     {0.98f, 0.78f, 0.36f},
     {0.80f, 0.72f, 1.00f},
     ArtAccessory::BunnyEars,
     {1.00f, 1.00f, 1.00f},
     {1.00f, 0.62f, 0.76f}},
    // Beanie: red dress, dark hair, a yellow beanie with a white rim and pompom.
    {{0.94f, 0.22f, 0.26f},
     {0.30f, 0.18f, 0.10f},
     {0.94f, 0.22f, 0.26f},
     ArtAccessory::Beanie,
     {1.00f, 0.84f, 0.20f},
     {1.00f, 1.00f, 1.00f}},
    // Headphones: teal dress, black hair, pink headphones with dark cushions.
    {{0.10f, 0.76f, 0.72f},
     {0.14f, 0.11f, 0.14f},
     {0.10f, 0.76f, 0.72f},
     ArtAccessory::Headphones,
     {1.00f, 0.36f, 0.62f},
     {0.22f, 0.22f, 0.30f}},
    // Propeller cap: navy dress, ginger hair, a yellow cap with blue blades.
    {{0.22f, 0.32f, 0.78f},
     {0.96f, 0.46f, 0.16f},
     {0.22f, 0.32f, 0.78f},
     ArtAccessory::PropellerCap,
     {1.00f, 0.84f, 0.20f},
     {0.30f, 0.70f, 1.00f}},
}};

int Clamped(int character) { return character >= 0 && character < ArtCharacters::COUNT ? character : 0; }

// Seconds into the cheer: arms up, a little off the ground.
constexpr float CHEER_TIME = 0.16f;

// The picture of a character as it is to be drawn: the model cheering, turned a little.
engine::ModelSnapshot Pose(int character) {
    std::unique_ptr<engine::GameObject> model = ArtCharacters::Build(character);
    if (auto* animator = model->GetComponent<engine::Animator>()) {
        animator->Play("Win");
        animator->Evaluate(CHEER_TIME);
    }
    engine::SnapshotView view;
    view.width = view.height = ArtCharacters::SPRITE_SIZE;
    view.yaw = 22.0f;
    view.pitch = 8.0f;
    view.margin = 0.05f;
    view.outlineWidth = 4.0f;
    return engine::ModelSnapshot::Capture(*model, view);
}

// The pictures being drawn, and the sprites made of them. Main thread only.
struct Pictures {
    std::future<std::vector<std::vector<uint8_t>>> drawing;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
};

Pictures& Shared() {
    static Pictures pictures;
    return pictures;
}

} // namespace

std::string ArtCharacters::ModelName(int character) {
    const int n = Clamped(character);
    if (n < SKINS) return AssetManager::SkinModelName(PlayerSkin(n));
    return "Character" + std::to_string(n) + "Model";
}

const ArtBabyLook& ArtCharacters::LookOf(int character) {
    const int n = Clamped(character);
    return n < SKINS ? ArtSkins::LookOf(PlayerSkin(n)) : OWN_LOOKS[size_t(n - SKINS)];
}

void ArtCharacters::Register() {
    const std::shared_ptr<const ArtBabyMeshes> meshes = ArtBabyMeshes::Make();
    for (int n = SKINS; n < COUNT; ++n)
        engine::Prefabs::Register(ModelName(n),
                                  [n, meshes] { return ArtBaby::Build(ModelName(n), LookOf(n), meshes); });
}

std::unique_ptr<engine::GameObject> ArtCharacters::Build(int character) {
    return ArtBaby::Build(ModelName(character), LookOf(character), ArtBabyMeshes::Make());
}

std::vector<uint8_t> ArtCharacters::Picture(int character) { return Pose(Clamped(character)).Draw(); }

void ArtCharacters::PrepareSprites() {
    Pictures& pictures = Shared();
    if (pictures.drawing.valid() || !pictures.sprites.empty()) return;
    // One after another on one thread: the start of the game keeps the other cores, and
    // only one picture's samples are held at a time.
    std::vector<engine::ModelSnapshot> poses;
    for (int n = 0; n < COUNT; ++n) poses.push_back(Pose(n));
    auto draw = [poses = std::move(poses)]() mutable {
        std::vector<std::vector<uint8_t>> drawn;
        for (engine::ModelSnapshot& pose : poses) {
            drawn.push_back(pose.Draw());
            pose = {}; // its triangles are no longer needed
        }
        return drawn;
    };
    // Where there are no threads (a browser build without them), they are drawn when the
    // sprites are first asked for.
    try {
        pictures.drawing = std::async(std::launch::async, std::move(draw));
    } catch (const std::system_error&) {
        pictures.drawing = std::async(std::launch::deferred, std::move(draw));
    }
}

const std::vector<std::shared_ptr<const engine::Sprite>>& ArtCharacters::Sprites() {
    Pictures& pictures = Shared();
    if (!pictures.sprites.empty()) return pictures.sprites;
    PrepareSprites();
    std::vector<std::vector<uint8_t>> drawn = pictures.drawing.get();
    for (int n = 0; n < COUNT; ++n)
        pictures.sprites.push_back(
            engine::Sprite::Create(ModelName(n), SPRITE_SIZE, SPRITE_SIZE, std::move(drawn[size_t(n)])));
    return pictures.sprites;
}
