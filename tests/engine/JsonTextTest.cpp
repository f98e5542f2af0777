// The engine's JSON reader: depth limit, numbers beyond range, and where an error is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

using engine::JsonReadError;
using engine::JsonText;

namespace {

// Wraps inner in depth arrays: Nested(2) is "[[1]]".
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonTextTest, RefusesWhatNoGameFileHoldsAndSaysWhere) {
    struct Case {
        std::string text;
        bool reads;
        std::string field;
        std::string problem;
        size_t line;
    };
    // The outer object counts as a level, so 255 arrays inside it reach the limit of 256 and 256
    // arrays exceed it. A million levels would exhaust the stack of a reader that recursed without
    // a limit. The long paths are cut after eight steps. A number too small for a double, 1e-400,
    // is accepted, while one too large is refused with its field and line.
    const Case cases[] = {
        {R"({"a": )" + Nested(JsonText::kMaxDepth - 1) + "}", true, "", "", 0},
        {R"({"a": )" + Nested(JsonText::kMaxDepth) + "}", false, "a[0][0][0][0][0][0][0]...", "nested deeper than 256 levels", 0},
        {Nested(1000000), false, "[0][0][0][0][0][0][0][0]...", "nested deeper than 256 levels", 0},
        {"{\"level\": 7,\n \"gold\": 1e999}", false, "gold", "a number beyond the double range", 2},
        {R"({"list": [1, 2, -1e400]})", false, "list[2]", "a number beyond the double range", 1},
        {R"({"a": {"b": [true, }]}})", false, "a.b[1]", "not valid JSON", 1},
        {"", false, "", "not valid JSON", 1},
        {R"({"big": 1e308, "small": 1e-400})", true, "", "", 0},
    };
    for (const Case& c : cases) {
        // Cuts the label, as the longest text here is two million characters.
        SCOPED_TRACE(c.text.substr(0, 60));
        JsonReadError error;
        const auto ordered = JsonText::Parse(c.text, &error);
        EXPECT_EQ(ordered.has_value(), c.reads);
        // Both readers must agree on what is accepted.
        EXPECT_EQ(JsonText::ParseUnordered(c.text).has_value(), c.reads);
        // Error details are compared for refused text alone.
        if (c.reads) continue;
        EXPECT_EQ(error.field, c.field);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(error.line, c.line);
    }
}

TEST(JsonTextTest, TheAssetLoaderAndThePreferenceFileUseTheLimit) {
    const std::string deep = R"({"groups": )" + Nested(100000) + "}";
    try {
        // Must throw; the line after it runs if the text was accepted, and records a failure
        // without ending the test.
        engine::Resources::ParseJson(deep, "config/Deep.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "config/Deep.json");
        EXPECT_EQ(e.Problem(), "nested deeper than 256 levels");
    }

    // The process id keeps test runs going on at the same time out of each other's folder;
    // removing it first clears leftovers from an earlier process with the same id.
    const auto folder = std::filesystem::temp_directory_path() / ("skirmish-jsontext-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(file) << R"({"format": "skirmish-prefs", "version": 1, "entries": )" + Nested(100000) + "}";
    // Keeps the expected warning off the console; the capture below still receives it.
    engine::Log::SetConsoleEnabled(false);
    {
        // The inner block ends the store and the capture before the folder is deleted.
        engine::LogCapture log;
        engine::PreferenceStore store(file);
        // An unreadable file leaves the store empty and is moved to a new name, so its contents
        // are not lost.
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.corrupt-1")) << "kept aside, not overwritten";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nested too deep"));
    }
    engine::Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(folder);
}

}  // namespace
