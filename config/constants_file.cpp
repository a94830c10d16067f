// Reader of "constants.txt": lines "type name = value" with the types int,
// float and string.
#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

// Turns each usable line into one entry of the int, float or string map of `tables.constants`.
// Every check comes before the store, so a rejected line leaves the tables as they were. The
// delimiter changes per request on the same tokenizer: space for the type, "=" for the name, space
// for the value.
void readConstantsFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "constants.txt");
    const char* where = file.path.c_str();
    std::string line, type, name, value, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!tokens.next(" ", type)) continue;
        type = trimSpaces(type);
        if (type != "int" && type != "float" && type != "string") {
            logWarning("Invalid constant type '%s' at %s:%d, ignoring.\n", type.c_str(), where, file.lineNumber);
            continue;
        }
        // The name runs to the "=", so it may hold inner spaces.
        if (!tokens.next("=", name)) {
            logWarning("Expected a constant name at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        // In "int a b = 5" the raw name is "a b " and becomes "a b".
        name = trimSpaces(name);
        if (!tokens.next(" ", value)) {
            logWarning("Expected a value for constant at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        // Unlike an extra word in locales.txt, one here drops the whole line, so "string s = a b"
        // stores nothing and a string value cannot contain spaces.
        if (tokens.next(" ", extra)) {
            logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
            continue;
        }
        ConstantTable& constants = tables.constants;
        // Each type has its own map, so one name may be both an int and a float without a warning.
        bool known = type == "int"     ? constants.intConstants.count(name) != 0
                     : type == "float" ? constants.floatConstants.count(name) != 0
                                       : constants.stringConstants.count(name) != 0;
        // The later value wins; a reload warns too, since userConfig still holds the earlier
        // entries.
        if (known)
            logWarning("Constant '%s' being redefined at %s:%d.\n", name.c_str(), where, file.lineNumber);
        // Conversion never rejects: "12abc" stores 12, "abc" stores 0.
        if (type == "int")
            constants.intConstants[name] = parseDecimalInt(value);
        else if (type == "float")
            constants.floatConstants[name] = static_cast<float>(parseDecimalFloat(value));
        else
            constants.stringConstants[name] = value;
    }
}
