// RFC 4180 reading for the batch tests.
#include "tests/support/csv_reading.h"

#include <fstream>
#include <sstream>

// One pass over the characters with two flags. Inside quotes, commas and line breaks are plain
// text; only a quote can end that state, so "a""b",c gives the fields a"b and c. The last record
// is flushed after the loop if the text ends without a line break.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one break; without the skip the LF would add a record holding one
            // empty field.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any || !record.empty()) {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

// A file that cannot be opened leaves found false, while an empty one sets it and leaves the
// header empty.
CsvTable readCsvTable(const std::string& path) {
    CsvTable table;
    std::ifstream in(path, std::ios::binary);
    if (!in) return table;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::vector<std::string>> records = parseCsv(text.str());
    table.found = true;
    if (records.empty()) return table;
    table.header = records[0];
    for (size_t r = 1; r < records.size(); ++r) {
        std::map<std::string, std::string> row;
        // A short record simply lacks the later keys, and fields beyond the header are dropped.
        for (size_t c = 0; c < table.header.size() && c < records[r].size(); ++c) row[table.header[c]] = records[r][c];
        table.rows.push_back(row);
    }
    return table;
}
