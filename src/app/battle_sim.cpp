// Runs one headless battle of a named line-up and prints its event log and final-state hash:
//   battle_sim --seed 7 --scenario melee_3v3
// The same seed gives the same log and hash on every run. Engine log lines (warnings) go to stderr.
#include <CLI/CLI.hpp>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "battle/BattleScenario.h"
#include "battle/BattleSimulation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish: one headless battle"};
    int32_t seed = 0;
    std::string scenarioName = "melee_3v3";
    float maxSeconds = 120.0f;
    bool list = false;
    app.add_option("--seed", seed, "seed of the generators");
    app.add_option("--scenario", scenarioName, "line-up to fight");
    app.add_option("--max-seconds", maxSeconds, "game time after which an undecided battle stops")
        ->check(CLI::PositiveNumber);
    app.add_flag("--list", list, "list the scenarios and exit");
    CLI11_PARSE(app, argc, argv);

    if (list) {
        for (const auto& s : BattleScenario::All()) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    const BattleScenario* scenario = BattleScenario::Find(scenarioName);
    if (!scenario) {
        std::fprintf(stderr, "battle_sim: no scenario \"%s\" (--list shows them)\n", scenarioName.c_str());
        return 2;
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Runtime runtime;
    BattleSimulation::Options options;
    options.seed = seed;
    options.maxSeconds = maxSeconds;
    BattleSimulation sim(*scenario, options);
    sim.Run();
    for (const auto& line : sim.log()) std::printf("%s\n", line.c_str());
    std::printf("winner %s\n", BattleSimulation::WinnerName(sim.winner()).c_str());
    std::printf("hash %016" PRIx64 "\n", sim.StateHash());
    return sim.winner() == BattleSimulation::Winner::None ? 1 : 0;
}
