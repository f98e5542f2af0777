/*
 * Keeps one integer score per board id in a map held in process memory, so scores last no longer
 * than the object. A submission creates the map if it is missing and overwrites the entry, while a
 * read falls back to the caller's default. Callbacks run synchronously, before the submitting call
 * returns.
 */
#pragma once
// Placeholder score boards: an in-memory table; every call succeeds at once.
#include <map>
#include <memory>

#include "services/ILeaderBoardService.h"

namespace Root {

class LeaderBoardMock : public ILeaderBoardService {
public:
    void ConnectService(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    bool IsConnected() override { return true; }
    int GetPlayerScore(const std::string& boardId, int defaultValue) override {
        if (!data) return defaultValue;
        auto it = data->find(boardId);
        return it == data->end() ? defaultValue : it->second;
    }
    void SubmitPlayerScore(const std::string& boardId, int value, std::function<void(bool)> callback) override {
        if (!data) data = std::make_unique<std::map<std::string, int>>();
        (*data)[boardId] = value;
        if (callback) callback(true);
    }
    void SubmitPlayerScore(const std::string& boardId, const std::string& boardId2, int value,
                           std::function<void(bool)> callback) override {
        // The inner calls get a null callback, so the caller hears one result after both boards
        // are written.
        SubmitPlayerScore(boardId, value, nullptr);
        SubmitPlayerScore(boardId2, value, nullptr);
        if (callback) callback(true);
    }
    void ShowLeaderBoard(const std::string&) override {}

    // Created on first use.
    std::unique_ptr<std::map<std::string, int>> data;
};

}  // namespace Root
