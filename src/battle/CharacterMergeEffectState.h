#pragma once
// The merge hint a unit shows on the board.
enum class CharacterMergeEffectState : int { DISABLE = 0, POSSIBLE = 1, INDICATE = 2, MERGED = 3 };
