// Reading the batch tool's CSV files back in the tests (RFC 4180).
#pragma once
#include <map>
#include <string>
#include <vector>

/// The records of a CSV text: quoted fields may hold commas, quotes and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text);

/// A table read from a file: the header row and one name -> value map per record.
struct CsvTable {
    bool found = false;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};
CsvTable readCsvTable(const std::string& path);
