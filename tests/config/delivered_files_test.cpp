// The configuration files delivered with the program read cleanly and
// agree with the built-in defaults.
#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"

namespace {

// Must expand to a C string, since both tests pass it to the readers as the directory to read.
const char* const kRuntimeDir = TESSARY_RUNTIME_SOURCE_DIR;

/// The colours the map view asks for without an earlier built-in default.
const char* const kViewOnlyColors[] = {
    "default", "oplo1",   "oplo2",   "oplo3",   "opmid1",  "opmid2",  "opmid3", "ophi1",     "ophi2",  "ophi3",
    "siege",   "destructable", "collapsible", "region1", "region2", "region3", "region4", "region5", "region6",
    "region7", "region8", "ramp",    "chokeLine", "chokeMinerals", "rampTop", "wall", "wallAddon", "wallGap",
    "twinCell", "twinObject", "unreachable"};

}  // namespace

TEST(DeliveredFiles, ReadWithoutAnyWarning) {
    initKnownNames();
    ConfigTables tables;
    // All readers fill the same tables. Comparing the captured text with an empty string makes a
    // failure print the warning itself.
    for (ConfigReader reader : {readLocalesFile, readConstantsFile, readResourcesFile, readColorsFile})
        EXPECT_EQ(readCapturingWarnings(reader, kRuntimeDir, tables), "");
    // Whole lists are compared, so a missing code or a changed order fails. A code listed twice
    // would pass, because the reader keeps only its first occurrence.
    EXPECT_EQ(tables.preferredLocales, knownLocales) << "locales.txt lists every known code, enUS first";
}

TEST(DeliveredFiles, AgreeWithTheBuiltinDefaults) {
    initKnownNames();
    // Two separate tables keep the sides apart: a value missing from the files cannot be filled in
    // from the defaults.
    ConfigTables builtin, delivered;
    loadBuiltinDefaults(builtin);
    readCapturingWarnings(readConstantsFile, kRuntimeDir, delivered);
    readCapturingWarnings(readColorsFile, kRuntimeDir, delivered);
    readCapturingWarnings(readResourcesFile, kRuntimeDir, delivered);
    // Map equality covers names and exact values, so a constant found only in the file fails as
    // well.
    EXPECT_EQ(delivered.constants.floatConstants, builtin.constants.floatConstants);
    // Equal sizes, together with the name check in the loop, mean that the file cannot hold an
    // extra type either.
    ASSERT_EQ(delivered.resourceTypes.size(), builtin.resourceTypes.size()) << "resources.txt lists every built-in type";
    for (const auto& [name, type] : builtin.resourceTypes) {
        // Presence is asserted before operator[] is used, because that operator would insert an
        // empty entry for a missing name.
        ASSERT_EQ(delivered.resourceTypes.count(name), 1u) << "resources.txt must list " << name;
        EXPECT_EQ(delivered.resourceTypes[name].kind, type.kind) << name;
        EXPECT_EQ(delivered.resourceTypes[name].amount, type.amount) << name;
    }
    for (const char* name : kViewOnlyColors) {
        ASSERT_EQ(delivered.colors.count(name), 1u) << "colors.txt must define " << name;
        const Color& d = delivered.colors[name];
        const Color& b = builtin.colors[name];
        EXPECT_TRUE(d.r == b.r && d.g == b.g && d.b == b.b) << name << " differs from its built-in default";
    }
    // Every delivered colour lies in 0..1 and every other one equals the built-in value.
    for (const auto& [name, c] : delivered.colors) {
        EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1) << name;
        // Names are checked from the file towards the defaults only. A built-in colour absent from
        // the file is noticed just when kViewOnlyColors lists it.
        ASSERT_EQ(builtin.colors.count(name), 1u) << name << " is not a colour the program knows";
        EXPECT_FLOAT_EQ(c.r, builtin.colors[name].r) << name;
        EXPECT_FLOAT_EQ(c.g, builtin.colors[name].g) << name;
        EXPECT_FLOAT_EQ(c.b, builtin.colors[name].b) << name;
    }
}
