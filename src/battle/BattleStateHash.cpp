/*
 * Feeds unit and generator state into the caller's running hash; the order of the values is part
 * of the result.
 */
#include "battle/BattleStateHash.h"

#include <locale>
#include <sstream>

#include "battle/BaseCharacter.h"
#include "core/RandomUtils.h"
#include "engine/Random.h"

namespace BattleStateHash {

void Unit(Fnv1a& h, const BaseCharacter& u) {
    h.Value(static_cast<int>(u.CharacterClass()));
    h.Value(static_cast<int>(u.characterGroupTier));
    h.Value(u.hitPoint);
    const engine::Vector3 p = u.transform().position();
    h.Value(p.x);
    h.Value(p.y);
    h.Value(p.z);
}

void RandomSources(Fnv1a& h) {
    const auto st = engine::Random::Global().GetState();
    h.Value(st.s0);
    h.Value(st.s1);
    h.Value(st.s2);
    h.Value(st.s3);
    std::ostringstream mt;
    // The classic locale keeps digit grouping out of the generator's text, whatever the global
    // locale is.
    mt.imbue(std::locale::classic());
    mt << RandomUtils::rng();
    h.Text(mt.str());
}

}  // namespace BattleStateHash
