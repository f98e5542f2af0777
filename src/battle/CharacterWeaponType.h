#pragma once
// How a unit attacks: by contact, or with projectiles.
enum class CharacterWeaponType : int { Melee = 0, Ranger = 1 };
