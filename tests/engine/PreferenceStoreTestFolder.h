/*
 * Lets tests plant files and inspect results byte for byte without going through the code under
 * test.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prefs_test {

class TestFolder {
public:
    TestFolder() {
        // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer.
        std::string tmpl = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        m_Path = tmpl;
    }
    ~TestFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would remove the same folder a second time.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // File names in the folder, sorted.
    std::vector<std::string> Names() const {
        // Directory iteration has no defined order, hence the sort.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_Path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_Path;
};

// A missing file reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces existing content; the parent folder must exist.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace prefs_test
