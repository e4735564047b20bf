// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/graphics_device.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One parameter set: whether the device folder is made at all, the entries put in it, and the
// answer HasGraphicsDevice must give; `what` labels a failing case in the output.
struct DeviceFolderCase {
    const char* what;
    bool folderExists;
    std::vector<std::string> entries;  // a name ending in '/' is a folder, any other a file
    bool hasDevice;
};

// Each case gets a fresh scratch folder from SetUp, and TearDown removes it with everything made
// inside, so no entry carries over to the next case.
class GraphicsDeviceTest : public ::testing::TestWithParam<DeviceFolderCase> {
  protected:
    void SetUp() override { root_ = NewScratchFolder("dri"); }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
};

TEST_P(GraphicsDeviceTest, ACardOrARenderNodeCountsAsAGraphicsDevice) {
    const DeviceFolderCase& c = GetParam();
    // The device folder sits one level below the scratch root, so the first case can leave it
    // missing while the root itself still exists.
    const std::filesystem::path folder = root_ / "dri";
    if (c.folderExists) std::filesystem::create_directory(folder);
    for (const std::string& name : c.entries) {
        if (name.back() == '/') {
            std::filesystem::create_directory(folder / name);
        } else {
            // Writes a single zero byte, so each plain entry exists as a regular, non-empty file.
            std::ofstream(folder / name).put('\0');
        }
    }
    EXPECT_EQ(host::HasGraphicsDevice(folder), c.hasDevice) << c.what;
}

// The cases set a folder holding only the by-path subfolder, which must not count, against folders
// with a card or render-node entry, which must.
INSTANTIATE_TEST_SUITE_P(
    DeviceFolders, GraphicsDeviceTest,
    ::testing::Values(DeviceFolderCase{"no device folder at all", false, {}, false},
                      DeviceFolderCase{"an empty device folder", true, {}, false},
                      DeviceFolderCase{
                          "only the folder of links by bus", true, {"by-path/"}, false},
                      DeviceFolderCase{"a display card", true, {"by-path/", "card0"}, true},
                      DeviceFolderCase{"a render node only", true, {"renderD128"}, true}));

}  // namespace
