#pragma once
// An older configuration asset that the code still declares and nothing reads: one unit object
// template per class, from before the templates were named by the unit rows.
#include "engine/GameObject.h"
#include "engine/Object.h"

struct CharacterTemplateList {
    engine::Handle<engine::GameObject> characterPunchMan;
    engine::Handle<engine::GameObject> characterRockThrower;
    engine::Handle<engine::GameObject> characterGiantTanker;
    engine::Handle<engine::GameObject> characterStickMan;
    engine::Handle<engine::GameObject> characterMolotovThrower;
    engine::Handle<engine::GameObject> characterDoggyRunner;
    engine::Handle<engine::GameObject> characterBatMan;
    engine::Handle<engine::GameObject> characterGrenadeThrower;
};
