// The update protocol's records, byte for byte, and the judgement of replies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/update_fakes.h"
#include "update/update_texts.h"
#include "update/wire.h"

TEST(UpdateWire, RequestBytes) {
    const TYPE_REQUEST request = MakeRequest("LR.INI");
    unsigned char bytes[sizeof request];
    std::memcpy(bytes, &request, sizeof request);
    const unsigned char head[] = {103, 0, 0, 0, 0, 0, 0, 0, 'L', 'R', '.', 'I', 'N', 'I', 0};
    EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
    for (size_t i = sizeof head; i < sizeof bytes; ++i) ASSERT_EQ(bytes[i], 0) << i;

    // A name of 256 bytes or more keeps its first 255 and the NUL.
    const TYPE_REQUEST longest = MakeRequest(std::string(300, 'x'));
    EXPECT_EQ(std::string(longest.Name), std::string(255, 'x'));
}

TEST(UpdateWire, ReplyBytes) {
    const unsigned char bytes[12] = {9, 9, 9, 9, 1, 0, 0, 0, 0xF8, 0xFF, 0, 0};
    TYPE_REPLY reply;
    std::memcpy(&reply, bytes, sizeof reply);
    EXPECT_EQ(reply.Status, 1);
    EXPECT_EQ(reply.Value, 65528);
}

TEST(UpdateWire, ReplyJudgement) {
    const struct {
        int32_t status, value;
        bool list, file10, classData;
    } cases[] = {
        {1, 10, true, true, true},       {0, 10, false, false, false},
        {2, 10, true, false, false}, // the list takes any status but 0
        {-1, 0, true, false, false},     {1, 65536, true, false, false},
        {1, 65537, false, false, false}, {1, -1, false, false, false},
        {1, 65528, true, false, true},   {1, 65529, true, false, false},
        {1, 0, true, false, true},
    };
    for (const auto& c : cases) {
        const TYPE_REPLY reply{0, c.status, c.value};
        EXPECT_EQ(AcceptFileListReply(reply), c.list) << c.status << " " << c.value;
        EXPECT_EQ(AcceptListedFileReply(reply, 10), c.file10) << c.status << " " << c.value;
        EXPECT_EQ(AcceptClassDataReply(reply), c.classData) << c.status << " " << c.value;
    }
}

TEST(UpdateWire, ExchangeSendsOneRequestAndReadsTheReply) {
    TFakeServer server;
    server.items["x"] = "abc";
    TYPE_REPLY reply{};
    ASSERT_EQ(Exchange(server, "x", reply), 0);
    EXPECT_EQ(reply.Status, 1);
    EXPECT_EQ(reply.Value, 3);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].size(), 264u);
}

TEST(UpdateTexts, ErrorCodesAsSixteenHexDigits) {
    EXPECT_EQ(FormatErrorCode(10061), "000000000000274D");
    EXPECT_EQ(FormatErrorCode(0), "0000000000000000");
    EXPECT_EQ(FormatErrorCode(0xFFFFFFFFu), "00000000FFFFFFFF");
}
