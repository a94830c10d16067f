// CSV text for the batch reports: RFC 4180 quoting and the number formats
// of the tables (dot decimals, independent of any locale).
#pragma once
#include <string>
#include <vector>

/// One field, quoted when it holds a comma, a double quote, CR or LF.
std::string csvField(const std::string& text);
/// The fields joined by commas and ended by CRLF.
std::string csvRow(const std::vector<std::string>& fields);
/// A number with one decimal ("12.5"); empty for an unreachable or missing distance.
std::string csvDecimal(float value);
std::string csvDistance(float value);  ///< empty above the unreachable limit
std::string csvInteger(long long value);
/// Writes the header row and the rows to `path` (whole or not at all); 0 or -1.
int writeCsvFile(const std::string& path, const std::vector<std::string>& header,
                 const std::vector<std::vector<std::string>>& rows);
