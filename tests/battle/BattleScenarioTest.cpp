// Whole headless battles: a winner in time, and the same log and state hash for the same seed,
// in one process and in separate battle_sim processes.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleReset.h"
#include "battle/BattleSimulation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace {

// What one battle leaves behind for comparison, copied out because the simulation and its runtime
// are gone by the time a test looks at it.
struct RunResult {
    std::vector<std::string> log;
    uint64_t hash = 0;
    BattleSimulation::Winner winner = BattleSimulation::Winner::None;
    double seconds = 0;
};

// Battle state is process-wide, so it is reset on both sides of the run. The inner block destroys
// the simulation, then the runtime, before the second reset. The scenario must exist, as the
// result of Find is dereferenced unchecked.
RunResult RunInProcess(const std::string& scenario, int32_t seed) {
    Quenzo::ResetBattleStateForTests();
    engine::Log::SetConsoleEnabled(false);
    RunResult r;
    {
        engine::Runtime runtime;
        BattleSimulation::Options options;
        options.seed = seed;
        BattleSimulation sim(*BattleScenario::Find(scenario), options);
        sim.Run();
        r.log = sim.log();
        r.hash = sim.StateHash();
        r.winner = sim.winner();
        r.seconds = sim.seconds();
    }
    Quenzo::ResetBattleStateForTests();
    return r;
}

// Collects standard output only. A pipe that can't be opened gives an empty string, and the exit
// status is not looked at.
std::string RunProcess(const std::string& args) {
    const std::string command = std::string(SKIRMISH_BATTLE_SIM) + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

// Rebuilds the tool's output from an in-process result. The hash is padded to 16 lower-case hex
// digits, so 255 reads 00000000000000ff.
std::string Expected(const RunResult& r) {
    std::string out;
    for (const auto& line : r.log) out += line + "\n";
    out += "winner " + BattleSimulation::WinnerName(r.winner) + "\n";
    char hash[32];
    std::snprintf(hash, sizeof hash, "hash %016" PRIx64 "\n", r.hash);
    return out + hash;
}

TEST(BattleScenarioTest, Melee3v3ReachesAWinnerTheSameWayEveryRun) {
    const RunResult first = RunInProcess("melee_3v3", 7);
    ASSERT_NE(first.winner, BattleSimulation::Winner::None) << "undecided after " << first.seconds << " s";
    EXPECT_LE(first.seconds, 60.0);
    const RunResult second = RunInProcess("melee_3v3", 7);
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.hash, first.hash);
    // The log holds the fight: deaths, and the end line.
    int deaths = 0;
    // Adds one per line that holds the text, however often it occurs there.
    for (const auto& line : first.log) deaths += line.find(" dies") != std::string::npos;
    EXPECT_GE(deaths, 3);
    EXPECT_NE(first.log.back().find("end, winner"), std::string::npos);
    // Another seed is another battle.
    EXPECT_NE(RunInProcess("melee_3v3", 8).hash, first.hash);

    // Two processes give the same output as this one.
    const std::string a = RunProcess("--seed 7 --scenario melee_3v3");
    const std::string b = RunProcess("--seed 7 --scenario melee_3v3");
    EXPECT_EQ(a, b);
    // Comparing a with b alone would also pass if both were empty; this ties them to a real
    // battle.
    EXPECT_EQ(a, Expected(first));
}

TEST(BattleScenarioTest, TheToolRefusesAnUnknownScenario) {
    EXPECT_TRUE(RunProcess("--scenario nothing_here").empty());
    // Shows that the tool does start, so the empty output above is not just a failed launch.
    EXPECT_NE(RunProcess("--list").find("melee_3v3"), std::string::npos);
}

}  // namespace
