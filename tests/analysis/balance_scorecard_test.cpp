// The balance scorecard: the spread rule on hand-made values, and the whole
// scorecard of a built map whose halves mirror each other and of one that
// gives the second player a poorer natural.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "analysis/balance_scorecard.h"
#include "config/config_tables.h"
#include "pipeline/analyze_map.h"
#include "tests/support/two_player_map.h"

TEST(BalanceSpread, SpreadAndFlagOfValueLists) {
    struct Case {
        const char* what;
        std::vector<std::optional<float>> values;
        std::optional<double> spread;
        bool flagged;
    };
    const Case cases[] = {
        {"equal values", {100.0f, 100.0f, 100.0f}, 0.0, false},
        {"all zero", {0.0f, 0.0f}, 0.0, false},
        {"3 of 101.5 stays below the flag", {100.0f, 103.0f}, 2.96, false},
        {"4 of 102 is above it", {100.0f, 104.0f}, 3.92, true},
        {"max - min over the mean of all", {90.0f, 100.0f, 110.0f}, 20.0, true},
        {"a single spawn has nothing to compare", {42.0f}, 0.0, false},
        {"no spawn has it", {std::nullopt, std::nullopt}, std::nullopt, false},
        {"only some spawns have it", {50.0f, std::nullopt}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        BalanceMeasure measure{"test", "cells", false, {}, {}, false};
        for (const std::optional<float>& v : c.values) measure.values.push_back({0, -1, v});
        scoreSpread(measure);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(measure.spreadPercent.has_value(), c.spread.has_value());
        if (c.spread) {
            EXPECT_NEAR(*measure.spreadPercent, *c.spread, 0.005);
        }
        EXPECT_EQ(measure.flagged, c.flagged);
    }
}

namespace {

/// Analyses a built map in a folder of this process (the loader keeps
/// temporary files in the working folder) with the delivered configuration.
std::vector<BalanceMeasure> scorecardOf(const TwoPlayerOptions& options, const std::string& file) {
    static const bool configured = [] {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_DIR);
        return chdir(tempMapDirectory().c_str()) == 0;
    }();
    EXPECT_TRUE(configured);
    const std::string path = tempMapPath(file);
    EXPECT_EQ(writeMap(path, twoPlayerMap(options)), 0);
    testing::internal::CaptureStdout();
    const int loaded = analyzeMap(path);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded, 0);
    return scoreBalance(*currentAnalysis);
}

const BalanceMeasure& named(const std::vector<BalanceMeasure>& measures, const std::string& name) {
    for (const BalanceMeasure& m : measures)
        if (name == m.name) return m;
    ADD_FAILURE() << "no measure " << name;
    return measures.front();
}

}  // namespace

TEST(BalanceScorecard, MirroredHalvesScoreZeroEverywhere) {
    const std::vector<BalanceMeasure> measures = scorecardOf({}, "mirror.SC2Map");
    ASSERT_EQ(measures.size(), 10u);
    for (const BalanceMeasure& m : measures) {
        SCOPED_TRACE(m.name);
        // Every measure applies on this map: main, natural, third and choke exist for both.
        for (const BalanceValue& v : m.values) EXPECT_TRUE(v.value.has_value()) << "spawn " << v.first;
        ASSERT_TRUE(m.spreadPercent.has_value());
        EXPECT_EQ(*m.spreadPercent, 0.0);
        EXPECT_FALSE(m.flagged);
    }
    EXPECT_EQ(named(measures, "mainToMainGround").values.size(), 1u);  // one pair
    EXPECT_EQ(named(measures, "mainResources").values.size(), 2u);     // two spawns
}

TEST(BalanceScorecard, APoorerNaturalIsFlaggedAndNothingElse) {
    TwoPlayerOptions unfair;
    unfair.name = "Unfair Test";
    unfair.secondNaturalMinerals = "MineralField750";
    const std::vector<BalanceMeasure> measures = scorecardOf(unfair, "unfair.SC2Map");
    for (const BalanceMeasure& m : measures) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.flagged, std::string(m.name) == "naturalResources");
    }
    const BalanceMeasure& natural = named(measures, "naturalResources");
    ASSERT_EQ(natural.values.size(), 2u);
    // 8 fields of 1800 (MineralField) and two geysers, against 8 of 900 (MineralField750) and the same geysers.
    ASSERT_TRUE(natural.values[0].value && natural.values[1].value);
    EXPECT_GT(*natural.values[0].value, *natural.values[1].value);
    ASSERT_TRUE(natural.spreadPercent.has_value());
    EXPECT_GT(*natural.spreadPercent, kBalanceFlagPercent);
}
