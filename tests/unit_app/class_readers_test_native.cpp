// Opening the class readers on the class-data blocks by their real names. Natively only: the
// names are the session's own under Wine, where other test programs use them at the same time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/class_readers.h"
#include "crwinifile_native.h"
#include "shared/class_table.h"
#include "support/class_data_block.h"

namespace {

// Class-data blocks under their real names, registered until the end of the test.
class TNamedBlocks {
public:
    ~TNamedBlocks() { ResetZhiYeIni(); }
    void Put(int index, const std::string& text, int32_t valid = 1) {
        m_Blocks[index].reset(); // before the new one takes the name
        m_Blocks[index] = std::make_unique<TClassDataBlock>(g_ClassCodes[index].BlockName, text, valid);
    }

private:
    std::unique_ptr<TClassDataBlock> m_Blocks[ZHIYE_COUNT];
};

std::string Employment(int index) {
    return ReadClassText(GetZhiYeIni(index), "MAIN", "Employment");
}

} // namespace

TEST(ClassReadersOpen, EachClassOnItsBlock) {
    TNamedBlocks blocks;
    blocks.Put(0, "[MAIN]\r\nEmployment=lr\r\n");
    blocks.Put(3, "[MAIN]\r\nEmployment=zs\r\n", 0); // not valid
    blocks.Put(9, "[MAIN]\r\nEmployment=dk\r\n");

    ResetZhiYeIni();
    for (int i = 0; i < ZHIYE_COUNT; ++i) EXPECT_EQ(OpenZhiYeIni(i), i == 0 || i == 9) << i;
    EXPECT_EQ(Employment(0), "lr");
    EXPECT_EQ(Employment(9), "dk");
    for (int i = 1; i < 9; ++i) EXPECT_EQ(GetZhiYeIni(i), nullptr) << i;
    EXPECT_FALSE(OpenZhiYeIni(-1));
    EXPECT_FALSE(OpenZhiYeIni(10));

    // Opening again replaces the slot's reader with the block as it now stands; a failed open
    // leaves the slot empty.
    blocks.Put(0, "[MAIN]\r\nEmployment=lr2\r\n");
    EXPECT_TRUE(OpenZhiYeIni(0));
    EXPECT_EQ(Employment(0), "lr2");
    UnregisterNativeSharedBlock("BRAMWELD_DK");
    EXPECT_FALSE(OpenZhiYeIni(9));
    EXPECT_EQ(GetZhiYeIni(9), nullptr);

    // Reset empties every slot; the next start opens afresh.
    ResetZhiYeIni();
    for (int i = 0; i < ZHIYE_COUNT; ++i) EXPECT_EQ(GetZhiYeIni(i), nullptr) << i;
    EXPECT_TRUE(OpenZhiYeIni(0));
    EXPECT_EQ(Employment(0), "lr2");
}
