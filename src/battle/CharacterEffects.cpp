/*
 * Counts every play, whether or not the log records it.
 */
#include "battle/CharacterEffects.h"

void CharacterEffects::Play(int particleSystemIndex, engine::Vector3 position, engine::Vector3 scale) {
    ++m_PlayCount;
    if (keepLog) log.push_back({particleSystemIndex, position, scale});
}
