// CSV fields, rows and files of the batch reports.
#include "report/csv.h"

#include <cstdio>

#include "grid/path_node.h"
#include "report/atomic_file.h"

// Text without special characters is returned as it is. Otherwise it is wrapped in quotes and each
// inner quote is doubled: 5" gap becomes "5"" gap".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += csvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

std::string csvDecimal(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", (double)value);
    return text;
}

// A distance exactly at the limit is still printed; only one above it leaves the field empty.
std::string csvDistance(float value) { return value > kUnreachableLimit ? std::string() : csvDecimal(value); }

std::string csvInteger(long long value) { return std::to_string(value); }

int writeCsvFile(const std::string& path, const std::vector<std::string>& header,
                 const std::vector<std::vector<std::string>>& rows) {
    // The whole table is put together in memory and written in one call. Row lengths are not
    // compared with the header, so the caller must keep them equal.
    std::string text = csvRow(header);
    for (const std::vector<std::string>& row : rows) text += csvRow(row);
    return writeFileAtomically(path, text);
}
