// Reader of footprints.txt: declarations, blocks, warnings, first definition wins.
#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"

// Each row is written to a footprints.txt of its own, read into empty tables, and compared by
// warning text and by resulting table. Coordinates are kept as one flat list, so three lines of "2
// -3" in different spellings give the six numbers 2, -3, 2, -3, 2, -3. An expected table of {}
// means that not even the type key may be created.
TEST(FootprintsFile, BlocksAndWarnings) {
    struct Case {
        const char* label;
        std::string text;
        std::string warnings;  ///< "@" stands for the file path
        FootprintTable expected;
    } cases[] = {
        {"one block shared by two types", "unit A\nnobuild A\n{\n1 2\n}\n", "",
         {{"unit", {{"A", {1, 2}}}}, {"nobuild", {{"A", {1, 2}}}}}},
        {"first block of a name wins", "unit A\n{\n1 1\n}\nunit A\n{\n2 2\n}\n", "", {{"unit", {{"A", {1, 1}}}}}},
        {"block without names changes nothing", "{\n1 1\n}\n", "", {}},
        {"names are used by one block only", "unit A\n{\n1 1\n}\n{\n2 2\n}\n", "", {{"unit", {{"A", {1, 1}}}}}},
        {"block without coordinates", "doodad A\n{\n}\n", "", {{"doodad", {{"A", {}}}}}},
        {"pairs by spaces, comma, comma with spaces", "unit A\n{\n2 -3\n2,-3\n2 , -3\n}\n", "",
         {{"unit", {{"A", {2, -3, 2, -3, 2, -3}}}}}},
        {"braces with comments", "unit A\n{ # open\n1 1\n} # close\n", "", {{"unit", {{"A", {1, 1}}}}}},
        {"braces with words warn but still work", "unit A\n{ x\n1 1\n} y\n",
         "Warning: Unexpected extra token x at @:2, brace should have its own line.\n"
         "Warning: Unexpected extra token y at @:4, brace should have its own line.\n",
         {{"unit", {{"A", {1, 1}}}}}},
        {"file ending inside a block adds nothing", "unit A\n{\n1 1\n", "", {}},
        {"names pending at the end are dropped", "unit A\n", "", {}},
        {"keywords inside a block are coordinates", "unit A\n{\nunit B\nunit\n}\n",
         "Warning: Expected a second coordinate at @:4, ignoring line.\n", {{"unit", {{"A", {0, 0}}}}}},
        {"keyword without a name", "unit\n", "Warning: Expected object name after unit at @:1, ignoring line.\n", {}},
        {"extra token after a name", "resource A B\n{\n}\n", "Warning: Unexpected extra token B at @:1, ignoring.\n",
         {{"resource", {{"A", {}}}}}},
        {"unknown type", "tree A\n", "Warning: Unknown placed object type 'tree' at @:1, ignoring line.\n", {}},
        {"third coordinate", "losb A\n{\n1 2 3\n}\n", "Warning: Unexpected extra token 3 at @:3, ignoring.\n",
         {{"losb", {{"A", {1, 2}}}}}},
        {"all nine types and a rotated name",
         "unit U\ndoodad D\ndestruct X\ncollapsible_source S\ncollapsible_target T\nresource R\n"
         "nobuildmain M\nnobuild N\nlosb L__rot90cw\n{\n5 6\n}\n",
         "",
         {{"unit", {{"U", {5, 6}}}},
          {"doodad", {{"D", {5, 6}}}},
          {"destruct", {{"X", {5, 6}}}},
          {"collapsible_source", {{"S", {5, 6}}}},
          {"collapsible_target", {{"T", {5, 6}}}},
          {"resource", {{"R", {5, 6}}}},
          {"nobuildmain", {{"M", {5, 6}}}},
          {"nobuild", {{"N", {5, 6}}}},
          {"losb", {{"L__rot90cw", {5, 6}}}}}},
    };
    for (const Case& c : cases) {
        // A failure names its row, and since the checks below do not abort, the remaining rows
        // still run.
        SCOPED_TRACE(c.label);
        ConfigDir dir;
        dir.write("footprints.txt", c.text);
        // Tables must be new for each row: the first definition of a name wins, so an "A" left
        // from an earlier row would hide the one under test.
        ConfigTables tables;
        std::string err = readCapturingWarnings(readFootprintsFile, dir.path, tables);
        // The path exists only once the directory does, so the "@" marks are replaced here and not
        // in the table.
        EXPECT_EQ(err, withPlace(c.warnings, dir.fileAt("footprints.txt")));
        EXPECT_EQ(tables.footprints, c.expected);
    }
}

// Both readings go into the same tables object, which is what a reload does to footprints: known
// names stay as they are and new ones are added.
TEST(FootprintsFile, ReloadKeepsTheFirstDefinitionSilently) {
    ConfigDir dir;
    ConfigTables tables;
    dir.write("footprints.txt", "unit A\n{\n1 1\n}\n");
    readCapturingWarnings(readFootprintsFile, dir.path, tables);
    // A conflicts with the first file and must stay {1, 1}, not {9, 9}. B is new, and its {2, 2}
    // proves that the second file was read and not skipped as a whole.
    dir.write("footprints.txt", "unit A\n{\n9 9\n}\nunit B\n{\n2 2\n}\n");
    // Silence is specific to footprints; constants and colours that are defined again do produce a
    // warning.
    EXPECT_EQ(readCapturingWarnings(readFootprintsFile, dir.path, tables), "");
    EXPECT_EQ(tables.footprints, (FootprintTable{{"unit", {{"A", {1, 1}}, {"B", {2, 2}}}}}));
}
