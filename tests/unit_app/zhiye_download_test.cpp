// The class-data download over a server and blocks held in memory: the order on the wire, the
// status texts, and each reply's effect on its block.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shared/class_table.h"
#include "support/update_fakes.h"
#include "update/zhiye_download.h"

namespace {

using Texts = std::vector<std::string>;

struct alignas(8) TAlignedBlock {
    TYPE_ZHIYEMEM block;
};

class TFakeBlocks final : public TClassBlocks {
public:
    std::map<std::string, std::unique_ptr<TAlignedBlock>> blocks;
    std::string failing; // a block name that cannot be made

    TYPE_ZHIYEMEM* OpenClassBlock(const std::string& name) override {
        if (name == failing) return nullptr;
        auto& slot = blocks[name];
        if (!slot) slot.reset(new TAlignedBlock());
        return &slot->block;
    }
    const TYPE_ZHIYEMEM& operator[](const std::string& code) { return blocks.at("BRAMWELD_" + code)->block; }
};

const Texts kOrder = {"LR.INI", "ZS.INI", "SM.INI", "DZ.INI", "FS.INI",
                      "SS.INI", "MS.INI", "QS.INI", "DK.INI", "XD.INI"};

std::string Text(const TYPE_ZHIYEMEM& block) {
    return std::string(block.Text, static_cast<size_t>(block.Length));
}

} // namespace

TEST(ZhiYeDownload, TenClassesInTheServersOrderWithTheirTexts) {
    TFakeServer server;
    for (const auto& item : kOrder) server.items[item] = "[MAIN]\r\nEmployment=" + item + "\r\n";
    TFakeBlocks blocks;
    TRecordingSink sink;
    EXPECT_TRUE(DownloadAllZhiYeOver(server, blocks, &sink));
    EXPECT_EQ(server.RequestNames(), kOrder);
    EXPECT_EQ(sink.texts,
              (Texts{"正在读取职业：猎人", "正在读取职业：战士", "正在读取职业：萨满", "正在读取职业：潜行者",
                     "正在读取职业：法师", "正在读取职业：术士", "正在读取职业：牧师", "正在读取职业：圣骑士",
                     "正在读取职业：死亡骑士", "正在读取职业：德鲁伊"}));
    for (const auto& entry : g_ClassCodes) {
        EXPECT_EQ(blocks[entry.Code].Valid, 1);
        EXPECT_EQ(Text(blocks[entry.Code]), server.items[entry.ItemName]);
    }
}

TEST(ZhiYeDownload, EachReplyDecidesItsBlock) {
    const struct {
        const char* what;
        void (*arrange)(TFakeServer&);
        int32_t valid, length;
        bool cut = false; // the connection ends during the text
    } cases[] = {
        {"refused", [](TFakeServer& s) { s.refuse["LR.INI"] = 0; }, 0, 0},
        {"refused with status 2", [](TFakeServer& s) { s.refuse["LR.INI"] = 2; }, 0, 0},
        {"missing", [](TFakeServer& s) { s.items.erase("LR.INI"); }, 0, 0},
        {"65528 bytes", [](TFakeServer& s) { s.items["LR.INI"] = std::string(65528, 'x'); }, 1, 65528},
        {"65529 bytes", [](TFakeServer& s) { s.items["LR.INI"] = std::string(65529, 'x'); }, 0, 0},
        {"Value 0", [](TFakeServer& s) { s.items["LR.INI"] = ""; }, 1, 0},
        {"Value -1", [](TFakeServer& s) { s.value["LR.INI"] = -1; }, 0, 0},
        {"cut after 3 bytes", [](TFakeServer& s) { s.closeAfter["LR.INI"] = 3; }, 1, 9, true},
    };
    for (const auto& c : cases) {
        TFakeServer server;
        server.items["LR.INI"] = "[LR]\r\nA=1";
        server.items["ZS.INI"] = "zs";
        c.arrange(server);
        TFakeBlocks blocks;
        DownloadZhiYeOver("LR", server, blocks);
        DownloadZhiYeOver("ZS", server, blocks);
        EXPECT_EQ(blocks["LR"].Valid, c.valid) << c.what;
        EXPECT_EQ(blocks["LR"].Length, c.length) << c.what;
        const bool cut = c.cut;
        if (cut) {
            EXPECT_EQ(std::string(blocks["LR"].Text), "[LR") << "the part that arrived";
        }
        // A refused or oversized class does not put the next exchange out of step.
        EXPECT_EQ(blocks["ZS"].Valid, cut ? 0 : 1) << c.what;
        EXPECT_EQ(Text(blocks["ZS"]), cut ? "" : "zs") << c.what;
    }
}

TEST(ZhiYeDownload, ABlockThatCannotBeMadeSendsNothingForItsClass) {
    TFakeServer server;
    for (const auto& item : kOrder) server.items[item] = "x";
    TFakeBlocks blocks;
    blocks.failing = "BRAMWELD_SM";
    EXPECT_TRUE(DownloadAllZhiYeOver(server, blocks, nullptr));
    Texts expected = kOrder;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(server.RequestNames(), expected);
}

TEST(ZhiYeDownload, HeaderIsOneEightByteStore) {
    TAlignedBlock aligned{};
    StoreBlockHeader(aligned.block, 1, 65528);
    EXPECT_EQ(aligned.block.Valid, 1);
    EXPECT_EQ(aligned.block.Length, 65528);
    StoreBlockHeader(aligned.block, 0, 0);
    EXPECT_EQ(aligned.block.Valid, 0);
    EXPECT_EQ(aligned.block.Length, 0);
}
