// A folder of its own for one test (under the temporary folder the environment names), removed
// with everything in it at the end of the test. Brings along file_bytes.h, whose whole-file
// helpers the tests read and write the folder's files with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/file_bytes.h"

class TTempDir {
public:
    TTempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tarnwick-";
        if (test) name += std::string(test->test_suite_name()) + "-" + test->name() + "-";
        name += std::to_string(std::random_device()());
        m_Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_Path);
    }
    ~TTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // The path of a file in the folder, as a narrow string.
    std::string File(const std::string& name) const { return (m_Path / name).string(); }
    // The names of what the folder holds.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_Path;
};
