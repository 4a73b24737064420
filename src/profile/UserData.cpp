#include "profile/UserData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Json.h"
#include "platform/core/NumberText.h"

namespace {

// Member order matters: the unknown members go back in the order the file had them.
using Json = engine::OrderedJson;

// Magnitudes from here up round to infinity as a float: the largest float plus half its spacing.
constexpr double FLOAT_LIMIT = double(std::numeric_limits<float>::max()) + 0x1p103;

// The double nearest to the shortest decimal that reads back as `value`, so that the file
// carries "0.1" and not the float widened to double ("0.10000000149011612").
double FiniteShortestDecimal(float value) {
    // JSON has no NaN or infinity, and a member that cannot be read back would cost the player
    // the whole record.
    if (!std::isfinite(value)) return 0.0;
    return engine::ShortestDecimal(value);
}

// The ten members of the record, in file order.
constexpr std::array<std::string_view, 10> MEMBERS = {
    "noAds",       "firstOpen",  "rateShowed",   "coins",           "level",
    "currentSkin", "ownedSkins", "skinProgress", "unlockSkinIndex", "keyAmount"};

std::optional<int32_t> AsInt32(const Json& value) {
    constexpr int64_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGH = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(HIGH)) return std::nullopt;
        return int32_t(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t i = value.get<int64_t>();
    if (i < LOW || i > HIGH) return std::nullopt;
    return int32_t(i);
}

std::optional<float> AsFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!(std::fabs(d) < FLOAT_LIMIT)) return std::nullopt;
    return float(d);
}

// Reads the members of one save-file object; the first unusable member is remembered and
// every later read is skipped.
class MemberReader {
public:
    explicit MemberReader(const Json& object_) : object(object_) {}

    void Bool(const char* name, bool& out) {
        const Json* value = Find(name);
        if (!value) return;
        if (!value->is_boolean()) return Fail(name, "true or false");
        out = value->get<bool>();
    }
    void Int(const char* name, int32_t& out) {
        const Json* value = Find(name);
        if (!value) return;
        const auto parsed = AsInt32(*value);
        if (!parsed) return Fail(name, "a 32-bit integer");
        out = *parsed;
    }
    void Float(const char* name, float& out) {
        const Json* value = Find(name);
        if (!value) return;
        const auto parsed = AsFloat(*value);
        if (!parsed) return Fail(name, "a number in the float range");
        out = *parsed;
    }
    void Skin(const char* name, PlayerSkin& out) {
        int32_t raw = static_cast<int32_t>(out);
        Int(name, raw);
        out = static_cast<PlayerSkin>(raw);
    }
    void Skins(const char* name, std::vector<PlayerSkin>& out) {
        const Json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return Fail(name, "an array of skin numbers");
        std::vector<PlayerSkin> skins;
        skins.reserve(value->size());
        for (const Json& entry : *value) {
            const auto parsed = AsInt32(entry);
            if (!parsed) return Fail(name, "an array of skin numbers");
            skins.push_back(static_cast<PlayerSkin>(*parsed));
        }
        out = std::move(skins);
    }

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

private:
    // The member, or null when it is absent or an earlier member already failed.
    const Json* Find(const char* name) const {
        if (!Ok()) return nullptr;
        const auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    void Fail(const char* name, const char* expected) {
        error = std::string("member \"") + name + "\" is not " + expected;
    }

    const Json& object;
    std::string error;
};

} // namespace

std::string UserData::ToJson() const {
    engine::OrderedJson skins = engine::OrderedJson::array();
    for (const PlayerSkin skin : ownedSkins) skins.push_back(static_cast<int32_t>(skin));

    engine::OrderedJson record;
    record["noAds"] = noAds;
    record["firstOpen"] = firstOpen;
    record["rateShowed"] = rateShowed;
    record["coins"] = coins;
    record["level"] = level;
    record["currentSkin"] = static_cast<int32_t>(currentSkin);
    record["ownedSkins"] = std::move(skins);
    record["skinProgress"] = FiniteShortestDecimal(skinProgress);
    record["unlockSkinIndex"] = unlockSkinIndex;
    record["keyAmount"] = keyAmount;
    for (const auto& [name, value] : otherMembers) {
        // Kept as read, so it parses; a record built by hand with broken text loses only it.
        if (auto parsed = engine::ParseOrderedJson(value)) record[name] = std::move(*parsed);
    }
    return record.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string* error) {
    const auto parsed = engine::ParseOrderedJson(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = std::string("the text is a JSON ") + parsed->type_name() + ", not an object";
        return std::nullopt;
    }
    UserData data;
    MemberReader read(*parsed);
    read.Bool("noAds", data.noAds);
    read.Bool("firstOpen", data.firstOpen);
    read.Bool("rateShowed", data.rateShowed);
    read.Int("coins", data.coins);
    read.Int("level", data.level);
    read.Skin("currentSkin", data.currentSkin);
    read.Skins("ownedSkins", data.ownedSkins);
    read.Float("skinProgress", data.skinProgress);
    read.Int("unlockSkinIndex", data.unlockSkinIndex);
    read.Int("keyAmount", data.keyAmount);
    if (!read.Ok()) {
        if (error) *error = read.Error();
        return std::nullopt;
    }
    for (const auto& [name, value] : parsed->items())
        if (std::find(MEMBERS.begin(), MEMBERS.end(), name) == MEMBERS.end())
            data.otherMembers.emplace_back(name, value.dump());
    return data;
}
