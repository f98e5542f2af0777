#pragma once
// The merge hint a unit shows on the board: none, "this group could merge", "it merges here".
enum class CharacterMergeEffectState : int { DISABLE = 0, POSSIBLE = 1, INDICATE = 2 };
