// StrToInt: the forms it accepts and the text of the error it throws for the others.
#include "app/str_to_int.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"5150", 5150},
        {"  5150", 5150},
        {"+80", 80},
        {"-1", -1},
        {"0", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$FF", 255},
        {"0x1f", 31},
        {"0XFFFFFFFF", -1},
        {"-$10", -16},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsWithThePlatformText) {
    for (const char* text : {"", " ", "abc", "51 50", "5150 ", "80a", "+", "-", "$", "0x", "2147483648",
                             "-2147483649", "$123456789", "99999999999999999999", "1.5"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}
