// The condition language: the rewriting steps, postfix conversion, evaluation over floats, the
// reading of terms (focus cast, "Dest", ids), and every input outside the language giving 0.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "condition.h"
#include "decimal_text.h"
#include "support/temp_dir.h"
#include "support/term_fake.h"

namespace {

using TReads = std::vector<std::pair<std::string, int>>;

// One row of a table for ExpectHolds. focusCast stands last and has a default, so a row of three
// parts runs without focus cast. The expression is a bare pointer: a row may build its text with
// c_str() on a temporary string, since that string lives until the ExpectHolds call it is written
// in has returned.
struct THoldCase {
    const char* expression;
    std::vector<TTermValue> values;
    int expected;
    uint8_t focusCast = 0;
};

// Each case gets a new TTermFake holding just its own values. As the newest fake it is the one
// Read answers from, and its destructor hands that role back, so neither values nor logged reads
// carry over to the next case.
void ExpectHolds(const std::vector<THoldCase>& cases) {
    for (const THoldCase& c : cases) {
        TTermFake fake(c.values);
        EXPECT_EQ(CheckCondition(c.expression, c.focusCast, TTermFake::Read), c.expected)
            << '"' << c.expression << "\" focus " << int(c.focusCast);
    }
}

// The text after "!" and all thirteen passes, or "(null)".
std::string Rewrite(const char* expression, uint8_t focusCast = 0) {
    char text[CONDITION_TEXT_SIZE];
    std::strcpy(text, expression);
    // The buffer is rewritten in place, and a pass without enough room returns null, which ends
    // the chain here. With "!" replaced first, "!HasBuff[12]" becomes "1-HasBuff[12]", and the
    // HasBuff pass then makes it "1-1.00" for a value of 1.
    if (!ReplaceNotOperator(text)) return "(null)";
    // The order of the names counts. Param is replaced before HasBuff, so in "HasBuff[Param[2]]"
    // the inner term is already a number when the id of the outer one is read.
    for (const char* name : g_ConditionTermNames)
        if (!ReplaceConditionTerm(text, name, focusCast, TTermFake::Read)) return "(null)";
    return text;
}

// Appends the "#" that ends an infix text. Setting valid to true first lets callers pass an
// uninitialised bool and take a false as the evaluator's own verdict.
float Evaluate(const std::string& infix, bool& valid) {
    valid = true;
    return EvaluateExpression((infix + "#").c_str(), valid);
}

// Expects the "#" to be in the text already, unlike Evaluate, so that a case such as "1#0" can
// place something behind the end mark.
std::string Postfix(const char* infix) {
    char postfix[CONDITION_EVAL_SIZE];
    return ConvertToPostfix(infix, postfix) ? postfix : "(null)";
}

std::string Repeat(const std::string& piece, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += piece;
    return s;
}

} // namespace

// Comparisons, &, + and - share one level and group from the left, and a result above 0 holds. "3
// < 1 + 2" is (3 < 1) + 2 = 2 and holds; "7 > 5 > 1" is 1 > 1 = 0 and does not. "A & !B" turns
// into (A & 1) - B, which gives 1, 0, 0 and -1 for the four value pairs below.
TEST(Condition, WorkedExamples) {
    // A fourth part in a row is the focus cast. With 1, HasDebuff[7] is read as FocusHasDebuff and
    // Param[40] as id 56, while the "Dest" forms keep the plain name and id. With 0 both sides
    // read the same term, so "Param[40]>DestParam[40]" compares 3 with 3 and fails.
    ExpectHolds({
        {"1 & 2 < 3", {}, 1},
        {"3 < 1 + 2", {}, 1},
        {"7 > 5 > 1", {}, 0},
        {"2 = 2 = 2", {}, 0},
        // A & !B holds exactly when A is 1 and B is 0
        {"HasBuff[1] & !HasBuff[2]", {{"HasBuff", 1, 1}, {"HasBuff", 2, 0}}, 1},
        {"HasBuff[1] & !HasBuff[2]", {{"HasBuff", 1, 1}, {"HasBuff", 2, 1}}, 0},
        {"HasBuff[1] & !HasBuff[2]", {{"HasBuff", 1, 0}, {"HasBuff", 2, 0}}, 0},
        {"HasBuff[1] & !HasBuff[2]", {{"HasBuff", 1, 0}, {"HasBuff", 2, 1}}, 0},
        {"!HasBuff[12]&SpellCD[5]<1", {{"HasBuff", 12, 1}, {"SpellCD", 5, 0}}, 1},
        {"!HasBuff[12]&SpellCD[5]<1", {{"HasBuff", 12, 0}, {"SpellCD", 5, 0}}, 1},
        {"!HasBuff[12]&SpellCD[5]<1", {{"HasBuff", 12, 0}, {"SpellCD", 5, 3.5f}}, 0},
        {"SpellCD[5]<1&!HasBuff[12]", {{"SpellCD", 5, 0}, {"HasBuff", 12, 0}}, 1},
        {"SpellCD[5]<1&!HasBuff[12]", {{"SpellCD", 5, 0}, {"HasBuff", 12, 1}}, 0},
        {"Param[3]>60&HasBuff[1]|HasBuff[2]", {{"Param", 3, 50}, {"HasBuff", 2, 1}}, 1},
        {"Param[3]>60&(HasBuff[1]|HasBuff[2])", {{"Param", 3, 50}, {"HasBuff", 2, 1}}, 0},
        {"Param[3]>60&(HasBuff[1]|HasBuff[2])", {{"Param", 3, 61}, {"HasBuff", 2, 1}}, 1},
        {"HasDebuff[7]=0&DestHasDebuff[7]=1", {{"FocusHasDebuff", 7, 0}, {"HasDebuff", 7, 1}}, 1, 1},
        {"HasDebuff[7]=0&DestHasDebuff[7]=1", {{"FocusHasDebuff", 7, 1}, {"HasDebuff", 7, 0}}, 0, 1},
        {"HasDebuff[7]=0&DestHasDebuff[7]=1", {{"FocusHasDebuff", 7, 0}, {"HasDebuff", 7, 1}}, 0, 0},
        {"Param[40]>DestParam[40]", {{"Param", 56, 5}, {"Param", 40, 3}}, 1, 1},
        {"Param[40]>DestParam[40]", {{"Param", 56, 5}, {"Param", 40, 3}}, 0, 0},
        {"BuffLeft[3]*10>25", {{"BuffLeft", 3, 2.7f}}, 1},
        {"BuffLeft[3]*10>25", {{"BuffLeft", 3, 2.5f}}, 0},
    });
}

TEST(Condition, WorkedValuesAndPostfix) {
    // Numbers with no operator between them are accepted and the last one is the result, so "1 2"
    // gives 2. An open "(" is accepted too, but does not act as if it were closed: "(1+2" gives 0,
    // not 3.
    const struct {
        const char* infix;
        float value;
    } values[] = {{"1 - 2 - 3", -4}, {"8 / 4 / 2", 1},   {"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9},
                  {"3 < 1 + 2", 2},  {"(1<2)+(3<4)", 2}, {"1 2", 2},       {"5+(2", 2},
                  {"(1+2", 0},       {"1.2.3", 1.2f},    {".", 0},         {"1-2", -1}};
    for (const auto& c : values) {
        bool valid;
        EXPECT_EQ(Evaluate(c.infix, valid), c.value) << c.infix;
        // Checked apart from the value, because a 0 alone does not show a refusal: "." and "(1+2"
        // both give 0 and are still valid.
        EXPECT_TRUE(valid) << c.infix;
    }
    // In the postfix text a number is followed by a blank, an operator by nothing, and one more
    // blank closes the whole. That is why "1 & 2 < 3#" gives "1 2 &3 < " and a lone number ends in
    // two blanks. Whatever follows the "#" is dropped.
    const struct {
        const char* infix;
        const char* postfix;
    } postfixes[] = {{"1 & 2 < 3#", "1 2 &3 < "},
                     {"3 < 1 + 2#", "3 1 <2 + "},
                     {"1-1.00&0.00<1#", "1 1.00 -0.00 &1 < "},
                     {"2.70*10>25#", "2.70 10 *25 > "},
                     {"5+(2#", "5 2 (+ "},
                     {"1 + 2 * 3#", "1 2 3 *+ "},
                     {"1 * 2 + 3#", "1 2 *3 + "},
                     {"(1+2)*3#", "1 2 +3 * "},
                     {"1#0", "1  "}};
    for (const auto& c : postfixes) EXPECT_EQ(Postfix(c.infix), c.postfix) << c.infix;
}

TEST(Condition, RewriteBeforeEvaluation) {
    TTermFake fake;
    fake.Set("HasBuff", 12, 1).Set("BuffLeft", 3, 2.7f).Set("Param", 2, 5).Set("HasBuff", 5, 1);
    // SpellCD[5] has not been set at this point, so the fake answers 0 and the text receives
    // "0.00".
    EXPECT_EQ(Rewrite("!HasBuff[12]&SpellCD[5]<1"), "1-1.00&0.00<1");
    EXPECT_EQ(Rewrite("BuffLeft[3]*10>25"), "2.70*10>25");
    EXPECT_EQ(Rewrite("!!1!"), "1-1-11-");
    // The id of a later pass may be a term of an earlier one; the printed value's integer part counts.
    fake.Set("SpellCD", 5, 12.3f);
    // Param[2] is 5 and prints as "5.00", so the HasBuff pass meets "HasBuff[5.00]", takes id 5
    // and finds the value 1.
    EXPECT_EQ(Rewrite("HasBuff[Param[2]]+SpellCD[5]"), "1.00+12.30");
    // Names inside longer words: "Focus" in front is left over, other names do not match.
    EXPECT_EQ(Rewrite("FocusHasDebuff[1]"), "Focus0.00");
    // Names match by case, so this text comes through unchanged.
    EXPECT_EQ(Rewrite("hasbuff[12]"), "hasbuff[12]");
}

// The log follows the order of the passes first and the order in the text second: SpellUsable
// stands before HasBuff in one case, yet HasBuff is read first. With focus cast, Param ids 33 and
// 64 move up by 16 while 32 and 65 stay, which pins both ends of the shifted range. A "#" does not
// stop the rewriting, so a term behind it is still read.
TEST(Condition, EachTermIsReadOnceUnderItsName) {
    const struct {
        const char* expression;
        uint8_t focusCast;
        TReads reads;
    } cases[] = {
        {"HasBuff[Param[2]]", 0, {{"Param", 2}, {"HasBuff", 5}}},
        {"ParamDest[40]+DestParam[40]", 0, {{"Param", 40}, {"ParamDest", 40}}},
        {"ParamDest[40]+DestParam[40]", 1, {{"Param", 40}, {"FocusParamDest", 40}}},
        {"DestParamDest[1]", 1, {{"ParamDest", 1}}},
        {"Param[32]+Param[33]+Param[64]+Param[65]+DestParam[33]",
         1,
         {{"Param", 32}, {"Param", 49}, {"Param", 80}, {"Param", 65}, {"Param", 33}}},
        {"Param[32]+Param[33]+Param[64]+Param[65]",
         0,
         {{"Param", 32}, {"Param", 33}, {"Param", 64}, {"Param", 65}}},
        {"SpellUsable[5]+DestSpellUsable[5]+HasBuff[5]+SpellCD[5]",
         1,
         {{"HasBuff", 5}, {"FocusSpellUsable", 5}, {"SpellUsable", 5}, {"SpellCD", 5}}},
        {"BuffLeft[1]+BuffNum[2]+HasDebuff[3]+DebuffLeft[4]+DebuffNum[5]+HasDebuffA[6]+DebuffLeftA[7]+"
         "DebuffNumA[8]",
         1,
         {{"BuffLeft", 1},
          {"BuffNum", 2},
          {"FocusHasDebuff", 3},
          {"FocusDebuffLeft", 4},
          {"FocusDebuffNum", 5},
          {"FocusHasDebuffA", 6},
          {"FocusDebuffLeftA", 7},
          {"FocusDebuffNumA", 8}}},
        {"HasBuff[ 12 ]+HasBuff[3.7]+HasBuff[x]+HasBuff[-2]+HasBuff[+4]+HasBuff[99999999999]",
         0,
         {{"HasBuff", 12},
          {"HasBuff", 3},
          {"HasBuff", 0},
          {"HasBuff", -2},
          {"HasBuff", 4},
          {"HasBuff", 2147483647}}},
        {"1#HasBuff[3]", 0, {{"HasBuff", 3}}},
        {"hasbuff[12]", 0, {}},
    };
    for (const auto& c : cases) {
        // A new fake per case starts with an empty log. Param[2] is set to 5 for the nested case,
        // whose second read must then be HasBuff with id 5.
        TTermFake fake;
        fake.Set("Param", 2, 5);
        CheckCondition(c.expression, c.focusCast, TTermFake::Read);
        EXPECT_EQ(fake.Reads(), c.reads) << c.expression << " focus " << int(c.focusCast);
    }
}

// Holding means a result above 0, so 0.01 holds and 1-2 does not. In "0 2" and "2 0" the last
// number decides. "0.1+0.2=0.3" holds because the sum is taken in floats; in doubles the two sides
// would differ.
TEST(Condition, EdgeCasesOfTheLanguage) {
    ExpectHolds({
        {"0", {}, 0},
        {"0.00", {}, 0},
        {"0.01", {}, 1},
        {"1-2", {}, 0},
        {" 2 - 1 ", {}, 1},
        {"0 2", {}, 1},
        {"2 0", {}, 0},
        {"1#0", {}, 1},
        {"0#1", {}, 0},
        {"1#HasBuff[3]", {}, 1},
        {"(1+2", {}, 0},
        {"5+(2", {}, 1},
        {"0.1+0.2=0.3", {}, 1},
        {"(1<2)+(3<4)=2", {}, 1},
        {"HasBuff[12]", {{"HasBuff", 12, 1}}, 1},
        {"hasbuff[12]", {{"HasBuff", 12, 1}}, 0},
        {"SpellCD[1]=9999", {{"SpellCD", 1, 9999}}, 1},
        {"Param[1]=621435", {{"Param", 1, 621435}}, 1},
    });
}

// A refused text gives 0 like a false one, so the rows are built to give a positive number if the
// bad part were ignored. "1!" is less plain: it is rewritten to "11-", whose minus lacks its right
// operand. "1+2/HasBuff[1]" divides by 0 because the term is not set.
TEST(Condition, InputOutsideTheLanguageDoesNotHold) {
    // Each would come out above 0 if the fault were passed over.
    ExpectHolds({
        {"1/0", {}, 0},
        {"1/(1-1)", {}, 0},
        {"1+2/HasBuff[1]", {}, 0},
        {"1 x", {}, 0},
        {"1+1\t", {}, 0},
        {"1[", {}, 0},
        {"1]", {}, 0},
        {"1\x80", {}, 0},
        {"1;", {}, 0},
        {"HasBuff[3", {{"HasBuff", 3, 1}}, 0},
        {"FocusHasDebuff[1]+1", {}, 0},
        {"HASBUFF[1]+1", {}, 0},
        {"1)", {}, 0},
        {"(1))", {}, 0},
        {"-1+3", {}, 0},
        {"1!", {}, 0},
        {"1 +", {}, 0},
        {"   ", {}, 0},
        {"()", {}, 0},
        {"", {}, 0},
    });
    // No fake is alive here, and TTermFake::Read would go through a null pointer, so the call has
    // to return without reading a term.
    EXPECT_EQ(CheckCondition(nullptr, 0, TTermFake::Read), 0);
    // "1" needs no term and would hold by itself, so the 0 comes from the missing read function
    // alone.
    EXPECT_EQ(CheckCondition("1", 0, nullptr), 0);
}

// NaN, the infinities and values below 0 make the whole condition fail. A minus sign put into the
// text would be taken for a subtraction. Negative zero is let through as plain zero, although
// FormatValue by itself prints it as "-0.00". An infinity that arises during the calculation is
// allowed, as the last row shows.
TEST(Condition, TermValuesThatCannotBePrinted) {
    const float nan = std::nanf("");
    ExpectHolds({
        {"HasBuff[1]+1", {{"HasBuff", 1, nan}}, 0},
        {"HasBuff[1]+1", {{"HasBuff", 1, INFINITY}}, 0},
        {"HasBuff[1]+1", {{"HasBuff", 1, -INFINITY}}, 0},
        {"3 HasBuff[1]", {{"HasBuff", 1, -1}}, 0},    // "3 -1.00" would give 2
        {"HasBuff[1]+1", {{"HasBuff", 1, -0.0f}}, 1}, // equal to 0, printed "0.00"
        {"HasBuff[1]", {{"HasBuff", 1, -0.0f}}, 0},
        {"HasBuff[1]=0", {{"HasBuff", 1, 1e-45f}}, 1},
        {"HasBuff[1]=1000000000000000000000000000000", {{"HasBuff", 1, 1e30f}}, 1},
        {"HasBuff[1]=340282346638528859811704183484516925440", {{"HasBuff", 1, FLT_MAX}}, 1},
        {"HasBuff[1]*HasBuff[1]>HasBuff[1]", {{"HasBuff", 1, FLT_MAX}}, 1}, // infinity > FLT_MAX
    });
}

TEST(Condition, TextsLongerThanTheirBuffers) {
    // 253 characters and the "#" fit the evaluator, 254 do not.
    ExpectHolds({{(std::string(252, ' ') + "1").c_str(), {}, 1}});
    ExpectHolds({{(std::string(253, ' ') + "1").c_str(), {}, 0}});
    // 85 numbers give a postfix text of 255 characters, 86 outgrow it.
    ExpectHolds({{("1" + Repeat("+1", 84)).c_str(), {}, 1}});
    // The postfix text of n such numbers takes 2n characters for numbers and blanks, n - 1 for the
    // operators and 1 for the closing blank: 255 for 85 numbers, 258 for 86.
    ExpectHolds({{("1" + Repeat("+1", 85)).c_str(), {}, 0}});
    // More than 255 bytes, with or without a NUL: never read past 256 bytes.
    ExpectHolds({{std::string(300, '1').c_str(), {}, 0}});
    // A heap block of exactly the size that may be read, with no NUL in it, so that a memory
    // checker can report a read of even one byte more.
    std::vector<char> unterminated(CONDITION_EXPRESSION_SIZE, '1');
    EXPECT_EQ(CheckCondition(unterminated.data(), 0, TTermFake::Read), 0);

    char text[CONDITION_TEXT_SIZE];
    // Each "!" turns into the two characters "1-", so these 254 characters grow by five.
    std::strcpy(text, (std::string(249, ' ') + "!!!!!").c_str()); // 259 after the rewrite
    EXPECT_NE(ReplaceNotOperator(text), nullptr);
    std::strcpy(text, (std::string(250, ' ') + "!!!!!").c_str()); // 260
    EXPECT_EQ(ReplaceNotOperator(text), nullptr);

    // A huge term value prints 34 characters: seven of them fit, eight do not.
    TTermFake fake({{"BuffLeft", 1, 1e30f}});
    // Each "+BuffLeft[1]" becomes a plus and 34 characters, so seven of them make 1 + 7 * 35 = 246
    // characters. Eight would need 281, beyond the 259 that were shown to fit above.
    std::strcpy(text, ("1" + Repeat("+BuffLeft[1]", 7)).c_str());
    EXPECT_NE(ReplaceConditionTerm(text, "BuffLeft", 0, TTermFake::Read), nullptr);
    std::strcpy(text, ("1" + Repeat("+BuffLeft[1]", 8)).c_str());
    EXPECT_EQ(ReplaceConditionTerm(text, "BuffLeft", 0, TTermFake::Read), nullptr);
    // The same overflow inside CheckCondition must end as a condition that does not hold, not as
    // one evaluated from a shortened text.
    EXPECT_EQ(CheckCondition(("1" + Repeat("+BuffLeft[1]", 8)).c_str(), 0, TTermFake::Read), 0);
}

// Rounding works on the exact binary value of the float, so a tie exists only where the float is
// exactly half way: 0.125 is a tie and goes to the even 0.12, whereas 0.005f lies slightly under
// its half and 0.025f slightly over.
TEST(Condition, FormatValuePrintsTwoDecimalsLikePrintf) {
    const struct {
        float value;
        const char* format;
        const char* text;
    } cases[] = {
        {0, "%.2f", "0.00"},
        {1, "%.2f", "1.00"},
        {12.3f, "%.2f", "12.30"},
        {9999, "%.2f", "9999.00"},
        {2.7f, "%.2f", "2.70"},
        {621435, "%.2f", "621435.00"},
        {0.125f, "%.2f", "0.12"}, // an exact half goes to even
        {0.375f, "%.2f", "0.38"},
        {0.005f, "%.2f", "0.00"}, // just below the half
        {0.025f, "%.2f", "0.03"}, // just above
        {1e-45f, "%.2f", "0.00"},
        {1e30f, "%.2f", "1000000015047466219876688855040.00"},
        {FLT_MAX, "%.2f", "340282346638528859811704183484516925440.00"},
        {-1.5f, "%.2f", "-1.50"},
        {-0.0f, "%.2f", "-0.00"},
        {2.5f, "%.0f", "2"},
        {3.5f, "%.0f", "4"},
        {0.1f, "%.9f", "0.100000001"},
    };
    for (const auto& c : cases) {
        char out[CONDITION_VALUE_SIZE];
        // ASSERT rather than EXPECT, since out is uninitialised and must not be compared after a
        // failed call.
        ASSERT_TRUE(FormatValue(out, c.format, c.value)) << c.text;
        EXPECT_STREQ(out, c.text);
    }
    char out[CONDITION_VALUE_SIZE];
    // The accepted form is "%.", one digit and "f", with nothing after it. "%.9f" passes above,
    // while "%.10f" and the trailing blank in "%.2f " are refused.
    for (const char* format : {"%f", "%.2g", "%d", "%.2f ", "%.10f", ""})
        EXPECT_FALSE(FormatValue(out, format, 1));
    EXPECT_FALSE(FormatValue(out, "%.2f", INFINITY));
    EXPECT_FALSE(FormatValue(out, "%.2f", std::nanf("")));
}

// A number is read as a double and then narrowed to float, so it is rounded twice. 16777217 is
// 2^24 + 1, half way between two floats, and goes to the even 16777216.
TEST(Condition, NumbersAreReadLikeAtofIntoFloats) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1.2.3", 1.2f},
        {".", 0},
        {"", 0},
        {"5.", 5},
        {".5", 0.5f},
        {"0.1", 0.1f},
        {"000012.30", 12.3f},
        {"16777217", 16777216.0f},
        {"340282356779733661637539395458142568448", INFINITY}, // half way past FLT_MAX
        {"340282356779733661637539395458142568447", INFINITY}, // the same double
        {"340282356779733623858607532500980858880", FLT_MAX},  // the double below it
        // Rounded to the double 1 + 2^-24 first, then to even: atof's result, not the nearest float.
        {"1.000000059604644776257986737988403547205962240695953369140625", 1.0f},
    };
    for (const auto& c : cases) {
        bool valid = true;
        // The first blank ends the number and the second ends the postfix text, the same form
        // ConvertToPostfix gives a lone number.
        EXPECT_EQ(EvaluatePostfix((std::string(c.text) + "  ").c_str(), valid), c.value) << c.text;
        EXPECT_TRUE(valid);
    }
    bool valid = true;
    // 1 followed by 252 zeros is far above FLT_MAX and becomes infinity; the next text, 10^-201,
    // becomes 0. Neither counts as an error, so valid has to stay true through both calls.
    EXPECT_EQ(EvaluatePostfix(("1" + std::string(252, '0') + "  ").c_str(), valid), INFINITY);
    EXPECT_EQ(EvaluatePostfix(("0." + std::string(200, '0') + "1  ").c_str(), valid), 0.0f);
    EXPECT_TRUE(valid);
}

// The texts lack the blank that ends a number or the closing blank, or have an operator short of
// operands, or divide by 0. Only valid is looked at, and it starts true for each text so that the
// evaluator itself has to clear it.
TEST(Condition, EvaluatePostfixStopsAtTheEndOfItsText) {
    for (const char* postfix : {"", " ", "1", "1 2", "+ ", "1 + ", "1 0 / "}) {
        bool valid = true;
        EvaluatePostfix(postfix, valid);
        EXPECT_FALSE(valid) << '"' << postfix << '"';
    }
}

#ifndef _WIN32
// The C library in the "C" locale is the reference for printing and reading numbers.
TEST(Condition, NumberTextMatchesTheCLibrary) {
    // The fixed seed gives the same numbers in every run, so a failing case can be repeated. The
    // unsigned arithmetic wraps at 2^32 by rule.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        // The mask clears the sign bit, so only values from 0 up are compared. Even rounds keep
        // the whole range of exponents; odd rounds are moved into a band of ordinary sizes.
        uint32_t bits = next() & 0x7FFFFFFF;
        if (i % 2) bits = (bits % 0x0D500000) + 0x3C000000; // from about 0.01 to 1e6
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value) || std::isinf(value)) continue;
        // FLT_MAX with two decimals takes 42 characters and a NUL, so 64 bytes hold any value that
        // gets here.
        char mine[64], theirs[64];
        ASSERT_TRUE(FormatFixed(mine, sizeof mine, value, 2));
        std::snprintf(theirs, sizeof theirs, "%.2f", value);
        ASSERT_STREQ(mine, theirs) << bits;
        // The end is passed as a pointer just past the last character. The reference goes through
        // strtod and then float, which repeats the double rounding described above.
        const float back = ReadDecimal(mine, mine + std::strlen(mine));
        ASSERT_EQ(back, float(std::strtod(mine, nullptr))) << mine;
    }
    for (int i = 0; i < 5000; ++i) {
        char text[80];
        const int length = 1 + next() % 60;
        // About one character in twelve is a dot, so many texts have several. Both readers must
        // stop at the second dot, and a text of dots alone must read as 0.
        for (int j = 0; j < length; ++j) text[j] = (next() % 12 == 0) ? '.' : char('0' + next() % 10);
        text[length] = '\0';
        ASSERT_EQ(ReadDecimal(text, text + length), float(std::strtod(text, nullptr))) << text;
    }
}
#endif

TEST(Condition, ResultsDoNotDependOnTheLocale) {
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252",
                                        "German"};
    const char* found = nullptr;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            found = name;
            break;
        }
#ifndef _WIN32
    // No such locale installed: build one of our own from the system's locale sources.
    if (!found) {
        const TTempDir folder;
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + folder.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        setenv("LOCPATH", folder.File("").c_str(), 1);
        if (std::system(command.c_str()) == 0 && std::setlocale(LC_ALL, "de_DE.UTF-8") &&
            std::localeconv()->decimal_point[0] == ',')
            found = "de_DE.UTF-8 (built)";
        unsetenv("LOCPATH");
    }
#endif
    if (!found) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma can be set";
    }
    char out[CONDITION_VALUE_SIZE];
    EXPECT_TRUE(FormatValue(out, "%.2f", 2.7f));
    EXPECT_STREQ(out, "2.70") << found;
    ExpectHolds({
        // "2,70" would leave the language; "2.5" read as 2 would not be above 2
        {"BuffLeft[3]*10>25", {{"BuffLeft", 3, 2.7f}}, 1},
        {"BuffLeft[3]>2.6", {{"BuffLeft", 3, 2.7f}}, 1},
        {"2.5>2", {}, 1},
        {"0.5+0.5=1", {}, 1},
    });
    std::setlocale(LC_ALL, "C");
}
