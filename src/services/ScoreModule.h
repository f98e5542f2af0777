#pragma once
// Best-score keeper: the local score of a board is an int in the given store under the board id,
// the server score comes from the leaderboard. "High" boards keep the highest score, "low" boards
// (times, moves) the lowest.
#include <functional>
#include <string>

#include "services/IDataService.h"
#include "services/ILeaderBoardService.h"

namespace Root {

class ScoreModule {
public:
    // Both must outlive the module.
    ScoreModule(IDataService& dataService, ILeaderBoardService& leaderBoardService)
        : dataService(&dataService), leaderBoardService(&leaderBoardService) {}

    int GetLocalScore(const std::string& boardId, int defaultValue);
    int GetServerScore(const std::string& boardId, int defaultValue);
    // The better of the local and the server score, written back locally.
    int GetBestHighScore(const std::string& boardId, int defaultValue = 0);
    int GetBestLowScore(const std::string& boardId, int defaultValue);
    // Stores `score` when it beats the best so far; returns whether it did.
    bool SetNewBestHighScore(const std::string& boardId, int score);
    bool SetNewBestLowScore(const std::string& boardId, int score);
    // Sends the local best to the leaderboard; the callback gets the result.
    void SubmitHighScore(const std::string& boardId, std::function<void(bool)> callback);
    void SubmitLowScore(const std::string& boardId, int defaultValue, std::function<void(bool)> callback);

private:
    IDataService* dataService;
    ILeaderBoardService* leaderBoardService;
};

}  // namespace Root
