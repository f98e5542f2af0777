#pragma once
// The formula inputs read from the shared records: the player record (Quenzo::PlayerSecret) and
// the main configuration (BaseGameConfig), looked up in Pool on every read, and the game state
// (Quenzo::Game), taken from Pool on first use and kept. Records given to the constructor are read
// instead of the shared ones.
#include "balance/IFormulaSource.h"

class BaseGameConfig;
namespace Quenzo {
class Game;
class PlayerSecret;
}  // namespace Quenzo

class RecordFormulaSource : public IFormulaSource {
public:
    RecordFormulaSource() = default;
    RecordFormulaSource(Quenzo::PlayerSecret* playerSecret, BaseGameConfig* baseGameConfig, Quenzo::Game* game)
        : m_PlayerSecret(playerSecret), m_BaseGameConfig(baseGameConfig), m_Game(game) {}

    Quenzo::PlayerSecret& PlayerSecret();
    ::BaseGameConfig& BaseGameConfig();
    Quenzo::Game& Game();

    FormulaPlayerState Player() override;
    void SetPlayerLevel(int level) override;
    const FormulaData& Formula() override;
    int FirstSlotBuy() override;
    const std::vector<int>& SlotPrice() override;
    const std::vector<int>& SlotPriceFixedV1() override;
    const std::vector<int>& SlotPriceFixedV2() override;
    FormulaSwitches Switches() override;

private:
    Quenzo::PlayerSecret* m_PlayerSecret = nullptr;
    ::BaseGameConfig* m_BaseGameConfig = nullptr;
    Quenzo::Game* m_Game = nullptr;
};
