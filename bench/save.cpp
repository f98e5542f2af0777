// One save and one load of a full player record through the protected store (JSON text, cipher,
// atomic file write / file read, decipher, JSON read). The key derivation, which runs once per
// process, is measured on its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/SafeLong.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/SecurityPlayerPrefs.h"
#include "state/PlayerSecret.h"

namespace {

// A temporary data folder for the default preference store, removed at exit.
struct BenchFolder {
    BenchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
        engine::Log::SetConsoleEnabled(false);
        engine::PreferenceStore::ResetForTests();
        engine::PreferenceStore::SetDataFolder(path);
    }
    ~BenchFolder() {
        engine::PreferenceStore::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// A player well into the game: a full board of 40 slots, talents, per-level statistics,
// PvP and battle-pass state.
Quenzo::PlayerSecret FullRecord() {
    Quenzo::PlayerSecret p;
    p.level = 180;
    p.levelOffset = 3.5f;
    p.safeMoney = Quenzo::SafeLong(1'250'000);
    p.totalMoney = 9'876'543;
    p.numberCardBuy = 420;
    p.openAppCount = 95;
    p.playerPvpName = "Player 4711";
    p.userIDFA = "00000000-0000-0000-0000-000000000000";
    for (int i = 0; i < 40; ++i)
        p.groups.push_back(std::make_shared<Quenzo::GroupUnit>(static_cast<CharacterClass>(i % 8),
                                                               static_cast<CharacterGroupTier>(i % 12), i));
    for (int t = 0; t < 6; ++t) p.talentLevelDictionary.Set(static_cast<TalentType>(t), 10 + t);
    p.playLevelData = std::make_shared<Quenzo::OrderedDictionary<int, PlayLevelData>>();
    for (int level = 0; level < 180; ++level) (*p.playLevelData)[level];
    p.pvpData = std::make_shared<PvpData>();
    p.AfterInit();
    return p;
}

void BM_KeyDerivation(benchmark::State& state) {
    Folder();
    for (auto _ : state) {
        Root::SecurityPlayerPrefs::ResetForTests();
        benchmark::DoNotOptimize(Root::SecurityPlayerPrefs::Initialize());
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

void BM_SavePlayerRecord(benchmark::State& state) {
    Folder();
    Root::SecurityPlayerPrefs::Initialize();
    Root::JsonDocumentModule json;
    Root::SecurePlayerPrefsModule secure(json);
    Quenzo::PlayerSecret record = FullRecord();
    for (auto _ : state) {
        ++record.openAppCount;  // a changed record, so every save writes the file
        secure.SetObject("PlayerData", record);
        if (!secure.Save()) state.SkipWithError("save failed");
    }
    state.counters["stored_bytes"] =
        static_cast<double>(engine::PreferenceStore::Default().GetString(Root::SecurityPlayerPrefs::EngineKey("PlayerData")).size());
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerRecord(benchmark::State& state) {
    BenchFolder& folder = Folder();
    Root::SecurityPlayerPrefs::Initialize();
    Root::JsonDocumentModule json;
    Root::SecurePlayerPrefsModule secure(json);
    secure.SetObject("PlayerData", FullRecord());
    secure.Save();
    for (auto _ : state) {
        // A fresh open reads the file, as at start-up.
        engine::PreferenceStore::ResetForTests();
        engine::PreferenceStore::SetDataFolder(folder.path);
        std::optional<Quenzo::PlayerSecret> record = secure.TryGetObject<Quenzo::PlayerSecret>("PlayerData");
        if (!record) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LoadPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
