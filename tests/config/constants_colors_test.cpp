// Readers of constants.txt, colors.txt and resources.txt: warnings and stored values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "config_test_support.h"

namespace {

// Feeds short file texts to the readers of constants, colours and resource types, and checks both
// the warnings and the stored tables. Each row is a ReaderCase that runCases writes to a new
// directory and reads into empty tables, so rows do not affect one another. The whole of standard
// error must match, with "@" replaced by the file's path, so an empty expectation demands silence.
// The check then looks at the tables, or is nullptr where the warning is enough. Absence is tested
// with count() or empty(), because operator[] on a map would insert the missing entry.
bool hasFloat(ConfigTables& t, const std::string& name) { return t.constants.floatConstants.count(name) != 0; }

// Compares with gtest's float tolerance, since components such as 128 / 255 are rounded.
void expectColor(ConfigTables& t, const std::string& name, float r, float g, float b) {
    // Has to come before the lookup below, which would otherwise insert a default colour and hide
    // that none was stored. A failure leaves only this helper, not the calling test.
    ASSERT_EQ(t.colors.count(name), 1u) << "colour " << name << " was not stored";
    const Color& c = t.colors[name];
    EXPECT_FLOAT_EQ(c.r, r) << name;
    EXPECT_FLOAT_EQ(c.g, g) << name;
    EXPECT_FLOAT_EQ(c.b, b) << name;
}

}  // namespace

TEST(ConstantsFile, WarningsAndStoredValues) {
    runCases("constants.txt", readConstantsFile, {
        {"float value", "float influenceWeightAir = 0.5\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["influenceWeightAir"], 0.5f); }},
        {"int type goes to the integer map only", "int influenceWeightAir = 7\n", "",
         [](ConfigTables& t) {
             // The type word alone selects the map, so a name declared as int must not show up
             // among the floats.
             EXPECT_EQ(t.constants.intConstants["influenceWeightAir"], 7);
             EXPECT_FALSE(hasFloat(t, "influenceWeightAir"));
         }},
        {"two values drop the line", "float a = 1 2\n", "Warning: Invalid extra token '2' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_FALSE(hasFloat(t, "a")); }},
        {"no spaces around =", "float a=3.25\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["a"], 3.25f); }},
        {"a word value counts 0", "float a = word\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["a"], 0.0f); }},
        {"float narrows to the nearest 32-bit value", "float a = 0.1\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["a"], 0.1f); }},
        {"unknown type", "double a = 1\n", "Warning: Invalid constant type 'double' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.constants.intConstants.empty() && t.constants.floatConstants.empty()); }},
        {"type is case-sensitive", "Float a = 1\n", "Warning: Invalid constant type 'Float' at @:1, ignoring.\n",
         nullptr},
        {"no name", "float\n", "Warning: Expected a constant name at @:1, ignoring line.\n", nullptr},
        {"no value", "float a\n", "Warning: Expected a value for constant at @:1, ignoring line.\n",
         [](ConfigTables& t) { EXPECT_FALSE(hasFloat(t, "a")); }},
        {"string keeps its text, comment removed", "string greeting = hello # world\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.stringConstants["greeting"], "hello"); }},
        {"inner spaces stay in the name", "float two words = 1.5\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["two words"], 1.5f); }},
        {"tabs and CRLF act as spaces", "float\ta\t=\t2\r\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["a"], 2.0f); }},
        {"redefinition in one file warns, later wins", "float a = 1\nfloat a = 2\n",
         "Warning: Constant 'a' being redefined at @:2.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.constants.floatConstants["a"], 2.0f); }},
        {"the three maps are independent", "int a = 1\nfloat a = 2\nstring a = 3\n", "",
         [](ConfigTables& t) {
             // The same name under three types gives no redefinition warning, because each type
             // has its own map. The string keeps "3" as text.
             EXPECT_EQ(t.constants.intConstants["a"], 1);
             EXPECT_EQ(t.constants.stringConstants["a"], "3");
         }},
        {"integer overflow saturates", "int big = 99999999999\nint small = -99999999999\n", "",
         [](ConfigTables& t) {
             // 99999999999 does not fit in 32 bits, so the stored value stops at the limit,
             // 2147483647, instead of wrapping round.
             EXPECT_EQ(t.constants.intConstants["big"], INT32_MAX);
             // The negative value stops at the lower limit in the same way, -2147483648.
             EXPECT_EQ(t.constants.intConstants["small"], INT32_MIN);
         }},
        {"blank and comment lines are silent", "\n   \n# float a = 1\n\t\n", "",
         [](ConfigTables& t) { EXPECT_TRUE(t.constants.floatConstants.empty()); }},
        {"line numbers count every line", "\n\nbad a = 1\n", "Warning: Invalid constant type 'bad' at @:3, ignoring.\n",
         nullptr},
    });
}

// A value is either 0x with exactly six hex digits, three numbers separated by spaces or commas,
// or the name of a colour already stored. Comments are cut before the digits are counted, so
// 0xff#0000 leaves only "ff" and is refused. A name not found in the table is taken as a number,
// which is why the warning then asks for two more components. Unlike in constants.txt, an extra
// token gives a warning but the colour is kept.
TEST(ColorsFile, WarningsAndStoredValues) {
    // In the first row, 0xFF8000 splits into FF, 80 and 00, or 255, 128 and 0, each divided by
    // 255. Plain numbers are stored as written, even outside 0 to 1.
    runCases("colors.txt", readColorsFile, {
        {"hex", "c = 0xFF8000\n", "", [](ConfigTables& t) { expectColor(t, "c", 1.0f, 128.0f / 255.0f, 0.0f); }},
        {"four hex digits", "c = 0xFF80\n",
         "Warning: Expected 6 hex digit color instead of 'FF80' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.colors.empty()); }},
        {"comment cuts a hex value", "c = 0xff#0000\n",
         "Warning: Expected 6 hex digit color instead of 'ff' at @:1, ignoring.\n", nullptr},
        {"seven hex digits", "c = 0x1122334\n",
         "Warning: Expected 6 hex digit color instead of '1122334' at @:1, ignoring.\n", nullptr},
        {"non-hex digits", "c = 0xGG0000\n",
         "Warning: Expected 6 hex digit color instead of 'GG0000' at @:1, ignoring.\n", nullptr},
        {"bare 0x", "c = 0x\n", "Warning: Expected 6 hex digit color instead of '' at @:1, ignoring.\n", nullptr},
        {"commas", "c 0.1,0.2,0.3\n", "", [](ConfigTables& t) { expectColor(t, "c", 0.1f, 0.2f, 0.3f); }},
        {"mixed separators", "c= 0.1 ,0.2 , 0.3\n", "", [](ConfigTables& t) { expectColor(t, "c", 0.1f, 0.2f, 0.3f); }},
        {"numbers are not clamped", "c = 2 -1 0.5\n", "", [](ConfigTables& t) { expectColor(t, "c", 2.0f, -1.0f, 0.5f); }},
        {"copy of an earlier colour", "a = 0x336699\nb = a\n", "",
         [](ConfigTables& t) { expectColor(t, "b", 0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f); }},
        {"a copy does not follow later changes", "a = 0x000000\nb = a\na = 0xffffff\n",
         "Warning: Color 'a' being redefined at @:3.\n",
         [](ConfigTables& t) { expectColor(t, "b", 0.0f, 0.0f, 0.0f); }},
        {"a colour of another level is read as a number", "b = terrainElev1\n",
         "Warning: Expected two more components for color at @:1, ignoring line.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.colors.empty()); }},
        {"one component", "c = 1\n", "Warning: Expected two more components for color at @:1, ignoring line.\n",
         nullptr},
        {"two components", "c = 1 2\n", "Warning: Expected one more component for color at @:1, ignoring line.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.colors.empty()); }},
        {"name alone", "c\n", "Warning: Expected a color at @:1, ignoring line.\n", nullptr},
        {"extra token keeps the colour", "c = 1 0 0 4\n", "Warning: Invalid extra token '4' at @:1, ignoring.\n",
         [](ConfigTables& t) { expectColor(t, "c", 1.0f, 0.0f, 0.0f); }},
        {"extra token after hex", "c = 0x000000 x\n", "Warning: Invalid extra token 'x' at @:1, ignoring.\n",
         [](ConfigTables& t) { expectColor(t, "c", 0.0f, 0.0f, 0.0f); }},
        {"redefinition", "c = 0x112233\nc = 1 1 1\n", "Warning: Color 'c' being redefined at @:2.\n",
         [](ConfigTables& t) { expectColor(t, "c", 1.0f, 1.0f, 1.0f); }},
        {"comment after the value is silent", "c = 1 1 1 # white\n", "", nullptr},
    });
}

// A line holds a kind, a unit type and an amount. A second amount drops the line, as with
// constants, and so does an infinite or negative amount. A redefinition replaces the kind as well
// as the amount.
TEST(ResourcesFile, WarningsAndStoredValues) {
    auto expectType = [](ConfigTables& t, const char* name, ResourceKind kind, float amount) {
        // Checked first because the lookups below would create a missing entry. Inside a lambda, a
        // failed ASSERT returns from the lambda only.
        ASSERT_EQ(t.resourceTypes.count(name), 1u) << name << " was not stored";
        EXPECT_EQ(t.resourceTypes[name].kind, kind) << name;
        EXPECT_EQ(t.resourceTypes[name].amount, amount) << name;
    };
    // Shared by the rows whose single line is refused: nothing of it may be stored, not even the
    // unit type with a default amount.
    auto nothing = [](ConfigTables& t) { EXPECT_TRUE(t.resourceTypes.empty()); };
    // The checks capture expectType by reference, which works because runCases calls them before
    // it returns.
    runCases("resources.txt", readResourcesFile, {
        {"each kind", "minerals A = 900\ngas B=2250\nrichMinerals C = 1500 # rich\nrichGas D = 2500\n", "",
         [&](ConfigTables& t) {
             // The four lines also vary their layout: B has no spaces around '=', and C is
             // followed by a comment.
             expectType(t, "A", Minerals, 900.0f);
             expectType(t, "B", Gas, 2250.0f);
             expectType(t, "C", RichMinerals, 1500.0f);
             expectType(t, "D", RichGas, 2500.0f);
         }},
        {"unknown kind", "mineral A = 900\n", "Warning: Invalid resource kind 'mineral' at @:1, ignoring.\n", nothing},
        {"no unit type", "gas\n", "Warning: Expected a unit type at @:1, ignoring line.\n", nothing},
        {"no amount", "gas A\n", "Warning: Expected an amount at @:1, ignoring line.\n", nothing},
        {"two amounts", "gas A = 1 2\n", "Warning: Invalid extra token '2' at @:1, ignoring.\n", nothing},
        {"an infinite amount", "gas A = inf\n", "Warning: Invalid amount 'inf' at @:1, ignoring.\n", nothing},
        {"a negative amount", "gas A = -5\n", "Warning: Invalid amount '-5' at @:1, ignoring.\n", nothing},
        {"redefinition, later wins", "gas A = 1\nrichGas A = 2\n", "Warning: Resource type 'A' being redefined at @:2.\n",
         [&](ConfigTables& t) { expectType(t, "A", RichGas, 2.0f); }},
    });
}
