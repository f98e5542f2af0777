/*
 * Reconciles a board's locally stored score with its leaderboard score and records new bests. The
 * GetBest methods write the winner back to the local store, and the Submit methods send that local
 * value without asking the server first.
 */
#include "services/ScoreModule.h"

#include <algorithm>

namespace Root {

int ScoreModule::GetLocalScore(const std::string& boardId, int defaultValue) {
    return dataService->GetInt(boardId, defaultValue);
}

int ScoreModule::GetServerScore(const std::string& boardId, int defaultValue) {
    return leaderBoardService->GetPlayerScore(boardId, defaultValue);
}

int ScoreModule::GetBestHighScore(const std::string& boardId, int defaultValue) {
    const int best = std::max(GetLocalScore(boardId, defaultValue), GetServerScore(boardId, defaultValue));
    // The write happens even when both sides fell back to the default. With no scores and default
    // 0, the board then holds 0, and a later SetNewBestHighScore with 0 returns false.
    dataService->SetInt(boardId, best);
    return best;
}

int ScoreModule::GetBestLowScore(const std::string& boardId, int defaultValue) {
    // The default competes as a score, so it must be worse than real ones: local 40 and no server
    // score give 40 with default 999, but 0 with default 0.
    const int best = std::min(GetLocalScore(boardId, defaultValue), GetServerScore(boardId, defaultValue));
    dataService->SetInt(boardId, best);
    return best;
}

bool ScoreModule::SetNewBestHighScore(const std::string& boardId, int score) {
    // HasKey lets a first score in whatever its value, even a negative one. After that a tie is no
    // record: with 50 stored, 50 returns false and 51 is saved.
    if (dataService->HasKey(boardId) && score <= GetLocalScore(boardId, score)) return false;
    dataService->SetInt(boardId, score);
    return true;
}

bool ScoreModule::SetNewBestLowScore(const std::string& boardId, int score) {
    if (dataService->HasKey(boardId) && score >= GetLocalScore(boardId, score)) return false;
    dataService->SetInt(boardId, score);
    return true;
}

void ScoreModule::SubmitHighScore(const std::string& boardId, std::function<void(bool)> callback) {
    leaderBoardService->SubmitPlayerScore(boardId, GetLocalScore(boardId, 0), std::move(callback));
}

void ScoreModule::SubmitLowScore(const std::string& boardId, int defaultValue, std::function<void(bool)> callback) {
    // With no local score the default itself is submitted, so it reaches the leaderboard as a
    // result.
    leaderBoardService->SubmitPlayerScore(boardId, GetLocalScore(boardId, defaultValue), std::move(callback));
}

}  // namespace Root
