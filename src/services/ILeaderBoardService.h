#pragma once
// Online score boards by board id.
#include <functional>
#include <string>

namespace Root {

class ILeaderBoardService {
public:
    virtual ~ILeaderBoardService() = default;
    virtual void ConnectService(std::function<void(bool)> callback) = 0;
    virtual bool IsConnected() = 0;
    virtual int GetPlayerScore(const std::string& boardId, int defaultValue) = 0;
    virtual void SubmitPlayerScore(const std::string& boardId, int value, std::function<void(bool)> callback) = 0;
    // Submits the value to two boards, then calls back once.
    virtual void SubmitPlayerScore(const std::string& boardId, const std::string& boardId2, int value,
                                   std::function<void(bool)> callback) = 0;
    virtual void ShowLeaderBoard(const std::string& boardId) = 0;
};

}  // namespace Root
