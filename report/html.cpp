// Writing the HTML pages from the maps' JSON reports.
//
// Sections: text helpers, reading the report, the map page, the index.
#include "report/html.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "report/images.h"

// ---- text helpers ----

std::string htmlEscape(const std::string& text) {
    // Works byte by byte; the five replaced characters are ASCII, so UTF-8 sequences pass
    // unchanged. Both kinds of quote are replaced, which lets the result stand inside an attribute
    // as well as in text. Apply it once only: a second pass would turn &lt; into &amp;lt; and show
    // the entity itself.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Meant for a single file name, not a path, since a slash is escaped too. "Map 1" becomes
// "Map%201", and a letter beyond ASCII gives one escape per UTF-8 byte.
std::string urlEscape(const std::string& fileName) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char shifted right by 4 would index in front of kHex.
    for (unsigned char c : fileName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += (char)c;
        } else {
            out += '%';
            // The upper four bits give the first digit and the lower four the second, so a space
            // (32 = 2 * 16 + 0) is written as 20.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// An unknown measure comes back under its own name, so a new one still shows up on the pages. That
// name is raw report text, which is why callers escape the result.
std::string balanceMeasureTitle(const std::string& measure) {
    static const struct {
        const char* name;
        const char* title;
    } kTitles[] = {{"mainToMainGround", "Main to main, ground"},
                   {"mainToMainSeconds", "Main to main, worker time"},
                   {"naturalToNaturalGround", "Natural to natural, ground"},
                   {"mainToNaturalGround", "Main to natural, ground"},
                   {"mainToThirdGround", "Main to third, ground"},
                   {"mainResources", "Resources of the main"},
                   {"naturalResources", "Resources of the natural"},
                   {"thirdResources", "Resources of the third"},
                   {"naturalOpenness", "Openness at the natural"},
                   {"mainChokeWidth", "Width of the main choke"}};
    for (const auto& entry : kTitles)
        if (measure == entry.name) return entry.title;
    return measure;
}

namespace {

// Put into every page by page(), so the pages need no separate style file. The class names text,
// failed, flag, even and thumb are written out in the sections below and have to be changed in
// both places.
const char kStyle[] =
    "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fafafa}"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}"
    "th,td{border:1px solid #ccc;padding:.25em .5em;text-align:right;vertical-align:middle}"
    "th{background:#eee}td.text,th.text{text-align:left}"
    "tr.failed td{background:#fde8e8}.flag{color:#b00;font-weight:bold}.even{color:#070}"
    "figure{display:inline-block;margin:0 1em 1em 0}figure img{max-width:100%;border:1px solid #ccc}"
    "img.thumb{display:block}dl{display:grid;grid-template-columns:max-content auto;gap:.2em 1em}"
    "dt{font-weight:bold}dd{margin:0}";

// The precision is passed as an argument through "%.*f": 12.34 with 1 decimal gives "12.3", with 0
// decimals "12".
std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// ---- reading the report (written by this program; missing pieces read as absent) ----

const Json* member(const Json& object, const char* key) {
    // Anything but an object reads as having no members, so a lookup may start from any value of
    // the report. A key holding null still gives a pointer, not nullptr; the readers below
    // therefore also test the type. The pointer leads into the object and lives no longer than it
    // does.
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// On false the output is left untouched, so a caller has to set it beforehand or read it only
// after success. Null and numbers written as strings count as absent.
bool numberAt(const Json& object, const char* key, double& value) {
    const Json* m = member(object, key);
    if (m == nullptr || !m->is_number()) return false;
    value = m->get<double>();
    return true;
}

// Absent, of another type and empty all look the same to the caller.
std::string textAt(const Json& object, const char* key) {
    const Json* m = member(object, key);
    return m != nullptr && m->is_string() ? m->get<std::string>() : std::string();
}

// Returns a reference in every case, so callers can loop without a test. The shared empty array is
// static because the reference must outlive this call.
const Json& listAt(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json* m = member(object, key);
    return m != nullptr && m->is_array() ? *m : empty;
}

/// A number cell, "–" when absent.
std::string numberCell(const Json& object, const char* key, int decimals) {
    double value = 0.0;
    return numberAt(object, key, value) ? number(value, decimals) : std::string("–");
}

// The index comes from the report and is checked for type, sign and range before it is used. The
// sign is tested before the cast, as -1 would turn into a huge unsigned number. The label is
// returned raw; the caller escapes it.
std::string startLabel(const Json& report, const Json& index) {
    const Json& starts = listAt(report, "startLocations");
    if (!index.is_number_integer() || index.get<long long>() < 0 || (size_t)index.get<long long>() >= starts.size())
        return "?";
    return textAt(starts[(size_t)index.get<long long>()], "label");
}

struct Totals {
    double minerals = 0.0, gas = 0.0;
};

// A base without an amount adds nothing, so the totals cover only what the report states. Bases
// with 10800 and 9000 minerals give 19800.
Totals resourceTotals(const Json& report) {
    Totals totals;
    for (const Json& base : listAt(report, "bases")) {
        double v = 0.0;
        if (numberAt(base, "minerals", v)) totals.minerals += v;
        if (numberAt(base, "gas", v)) totals.gas += v;
    }
    return totals;
}

// Finds a measure by its name in the report, not by position; the first match is taken, and a
// report without a scorecard gives nullptr like a missing measure does.
const Json* balanceMeasure(const Json& report, const char* name) {
    const Json* balance = member(report, "balance");
    if (balance == nullptr) return nullptr;
    for (const Json& m : listAt(*balance, "measures"))
        if (textAt(m, "measure") == name) return &m;
    return nullptr;
}

/// "lowest – highest" of a measure's values, or "–".
std::string valueRange(const Json* measure, int decimals) {
    if (measure == nullptr) return "–";
    double lowest = 0.0, highest = 0.0;
    bool any = false;
    for (const Json& v : listAt(*measure, "values")) {
        double x = 0.0;
        if (!numberAt(v, "value", x)) continue;
        // The first number sets both ends, so the starting zeros never take part. The values 150.2
        // and 148.9 give "148.9 – 150.2"; a single value appears on both sides of the dash.
        lowest = any ? std::min(lowest, x) : x;
        highest = any ? std::max(highest, x) : x;
        any = true;
    }
    if (!any) return "–";
    return number(lowest, decimals) + " – " + number(highest, decimals);
}

// Returns plain text that the caller escapes. An empty result means that nothing is flagged or
// that there is no scorecard; the index shows both as even.
std::string flaggedList(const Json& report) {
    const Json* balance = member(report, "balance");
    std::string text;
    if (balance != nullptr)
        for (const Json& name : listAt(*balance, "flagged"))
            if (name.is_string()) text += (text.empty() ? "" : "; ") + balanceMeasureTitle(name.get<std::string>());
    return text;
}

// Escapes the title itself, while the body must already be finished HTML with its report texts
// escaped. The charset line is needed because the sections write characters such as "–" and "×"
// directly as UTF-8.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscape(title) +
           "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

// The outcome's file list holds name endings, such as "-renderBases.png", and the comparison is
// exact.
bool hasFile(const MapOutcome& outcome, const std::string& ending) {
    return std::find(outcome.files.begin(), outcome.files.end(), ending) != outcome.files.end();
}

// The link is relative, so a page and the files it names have to lie in the same folder. URL
// escaping comes first; the characters it leaves contain nothing that the HTML step would change.
std::string fileLink(const MapOutcome& outcome, const std::string& ending) {
    return htmlEscape(urlEscape(outcome.fileSafeName + ending));
}

// ---- the map page ----

std::string summarySection(const Json& report, const std::string& name) {
    const Json* map = member(report, "map");
    // Where the report has no "map", an empty object takes its place and every field below reads
    // as absent. The reference keeps the resulting temporary alive to the end of the function,
    // which the playable pointer relies on.
    const Json& m = map != nullptr ? *map : Json::object();
    const Json* playable = member(m, "playable");
    std::string size = "–";
    double x0, y0, x1, y1;
    // The four numbers have no starting values; the chain makes sure they are read only after all
    // of them were found. With x 20 to 172 and y 12 to 180 the text is "152 × 168 cells, from (20,
    // 12)".
    if (playable != nullptr && numberAt(*playable, "x0", x0) && numberAt(*playable, "y0", y0) &&
        numberAt(*playable, "x1", x1) && numberAt(*playable, "y1", y1))
        size = number(x1 - x0, 0) + " × " + number(y1 - y0, 0) + " cells, from (" + number(x0, 0) + ", " +
               number(y0, 0) + ")";
    const Totals totals = resourceTotals(report);
    std::string body = "<p><a href=\"index.html\">All maps</a></p>\n<h1>" + htmlEscape(name) + "</h1>\n<dl>\n";
    body += "<dt>File</dt><dd>" + htmlEscape(textAt(m, "file")) + "</dd>\n";
    body += "<dt>Playable area</dt><dd>" + size + "</dd>\n";
    body += "<dt>Start locations</dt><dd>" + std::to_string(listAt(report, "startLocations").size()) + "</dd>\n";
    body += "<dt>Bases</dt><dd>" + std::to_string(listAt(report, "bases").size()) + "</dd>\n";
    body += "<dt>Resources</dt><dd>" + number(totals.minerals, 0) + " minerals, " + number(totals.gas, 0) +
            " gas</dd>\n";
    // The rush figures are taken from the scorecard's values and not from the distance list, so a
    // report without a scorecard shows dashes here.
    body += "<dt>Rush distance</dt><dd>" + valueRange(balanceMeasure(report, "mainToMainGround"), 1) + " cells (" +
            valueRange(balanceMeasure(report, "mainToMainSeconds"), 1) +
            " s for a worker, on the game's clock at Faster)</dd>\n</dl>\n";
    return body;
}

std::string rendersSection(const MapOutcome& outcome, const std::string& name) {
    // The order of this table is the order of the pictures on the page.
    static const struct {
        const char* option;
        const char* caption;
    } kShown[] = {{"renderSummary", "Summary"},
                  {"renderBases", "Bases"},
                  {"renderShortest", "Shortest paths between the first two mains"},
                  {"renderInfluence", "Influence of the first start location"},
                  {"renderRegions", "Regions, chokes and ramps"},
                  {"renderWalls", "Wall-offs"}};
    std::string body = "<h2>Views</h2>\n";
    for (const auto& shown : kShown) {
        // The same ending serves to look the file up and to link it. A view that was not rendered
        // is skipped, so the page has no broken images.
        const std::string ending = std::string("-") + shown.option + ".png";
        if (!hasFile(outcome, ending)) continue;
        body += "<figure><img src=\"" + fileLink(outcome, ending) + "\" alt=\"" + htmlEscape(name) + ": " +
                shown.caption + "\"><figcaption>" + shown.caption + "</figcaption></figure>\n";
    }
    return body;
}

// Any value that is not an integer, null included, gives the dash.
std::string baseName(const Json& index) {
    return index.is_number_integer() ? "#" + std::to_string(index.get<long long>()) : std::string("–");
}

/// The entry `index` of the report's list `key`, or nullptr where the index is
/// -1, absent or out of range.
const Json* entryAt(const Json& report, const char* key, const Json* index) {
    const Json& list = listAt(report, key);
    // Takes a pointer so that the result of member() can be passed on directly, with nullptr for
    // an absent key.
    if (index == nullptr || !index->is_number_integer()) return nullptr;
    const long long at = index->get<long long>();
    // The sign is tested before the cast to the unsigned type, where -1 would become a very large
    // number.
    return at >= 0 && (size_t)at < list.size() ? &list[(size_t)at] : nullptr;
}

/// Width of the choke at the top of the start location's main ramp, "–" where none.
std::string mainRampWidth(const Json& report, const Json& start) {
    const Json* ramp = member(start, "mainRamp");
    // Passing this test also proves that ramp is present and an integer, so it can be dereferenced
    // in the loop. A choke belongs to the ramp when it names the same index; the first such choke
    // supplies the width.
    if (entryAt(report, "ramps", ramp) == nullptr) return "–";
    for (const Json& choke : listAt(report, "chokes")) {
        const Json* chokeRamp = member(choke, "ramp");
        if (chokeRamp != nullptr && chokeRamp->is_number_integer() && *chokeRamp == *ramp)
            return numberCell(choke, "width", 1);
    }
    return "–";
}

/// The chokes that leave the start location's home: their widths, each
/// marked where rocks or minerals close it when a game starts; "–" for none.
std::string homeExitsCell(const Json& report, const Json& start) {
    std::string text;
    // Each entry is an index into the report's chokes, and one that leads nowhere is skipped.
    // Exits of 4 cells behind rocks and 6.5 cells without any read "4.0 (rocks), 6.5"; a choke
    // with both marks shows both.
    for (const Json& id : listAt(start, "homeExits")) {
        const Json* choke = entryAt(report, "chokes", &id);
        if (choke == nullptr) continue;
        text += (text.empty() ? "" : ", ") + numberCell(*choke, "width", 1);
        for (const char* neutral : {"rocks", "minerals"}) {
            const Json* closed = member(*choke, neutral);
            if (closed != nullptr && closed->is_boolean() && closed->get<bool>()) text += std::string(" (") + neutral + ")";
        }
    }
    return text.empty() ? "–" : text;
}

/// "(x, y)" of a point of the report, one decimal each.
std::string pointText(const Json& point) {
    // A missing coordinate shows as a dash inside the brackets. The result holds only digits,
    // signs and dashes, so callers insert it unescaped.
    return "(" + numberCell(point, "x", 1) + ", " + numberCell(point, "y", 1) + ")";
}

/// The wall of `kind` ("mainRamp", "natural") of start location `start`: its
/// buildings at their centres, then its add-on or gap; its reason where it
/// has no buildings; "–" where the report holds no such wall.
std::string wallCell(const Json& report, size_t start, const char* kind) {
    // The loop returns at the first wall with this start and kind; later ones are not looked at.
    // The index is compared as a number, and a wall whose owner is not an integer is passed over.
    for (const Json& wall : listAt(report, "walls")) {
        const Json* owner = member(wall, "startLocation");
        if (owner == nullptr || !owner->is_number_integer() || owner->get<long long>() != (long long)start ||
            textAt(wall, "kind") != kind)
            continue;
        std::string text;
        for (const Json& building : listAt(wall, "buildings"))
            text += (text.empty() ? "" : ", ") + htmlEscape(textAt(building, "type")) + " " + pointText(building);
        // An empty text means that no building was listed, so the reason takes the cell and a gap
        // or add-on is not shown.
        if (text.empty()) {
            const std::string reason = textAt(wall, "reason");
            return reason.empty() ? "–" : htmlEscape(reason);
        }
        // The first of each pair is the key in the report, the second the word on the page. A
        // finished cell reads for example "SupplyDepot (30.0, 41.0), Barracks (33.5, 43.5); add-on
        // (36.0, 43.0)".
        for (const auto& [key, name] : {std::pair<const char*, const char*>{"addon", "add-on"}, {"gap", "gap"}}) {
            const Json* point = member(wall, key);
            if (point != nullptr && point->is_object()) text += std::string("; ") + name + " " + pointText(*point);
        }
        return text;
    }
    return "–";
}

std::string startsSection(const Json& report) {
    // The row built below must supply the same 12 columns in this order: label, x and y, the three
    // bases, the choke, two widths, the exits and the two walls.
    std::string body =
        "<h2>Start locations</h2>\n<table>\n<tr><th class=\"text\">Start</th><th>x</th><th>y</th><th>Main</th>"
        "<th>Natural</th><th>Third</th><th>Main choke</th><th>Main ramp width</th><th>Natural choke width</th>"
        "<th class=\"text\">Home exits</th>"
        "<th class=\"text\">Ramp wall</th><th class=\"text\">Natural wall</th></tr>\n";
    const Json& starts = listAt(report, "startLocations");
    // The position in the list is also the number by which the walls name their start location, so
    // the loop needs the index and not just the entry.
    for (size_t s = 0; s < starts.size(); ++s) {
        const Json& start = starts[s];
        const Json* choke = member(start, "choke");
        std::string chokeText = "–";
        // The choke is shown only when it is an object; a null there leaves the dash.
        if (choke != nullptr && choke->is_object()) chokeText = pointText(*choke);
        body += "<tr><td class=\"text\">" + htmlEscape(textAt(start, "label")) + "</td><td>" +
                numberCell(start, "x", 1) + "</td><td>" + numberCell(start, "y", 1) + "</td>";
        for (const char* kind : {"main", "natural", "third"}) {
            const Json* base = member(start, kind);
            body += "<td>" + (base != nullptr ? baseName(*base) : std::string("–")) + "</td>";
        }
        const Json* naturalChoke = entryAt(report, "chokes", member(start, "naturalChoke"));
        body += "<td>" + chokeText + "</td><td>" + mainRampWidth(report, start) + "</td><td>" +
                (naturalChoke != nullptr ? numberCell(*naturalChoke, "width", 1) : std::string("–")) +
                "</td><td class=\"text\">" + homeExitsCell(report, start) + "</td><td class=\"text\">" +
                wallCell(report, s, "mainRamp") + "</td><td class=\"text\">" +
                wallCell(report, s, "natural") + "</td></tr>\n";
    }
    return body + "</table>\n";
}

std::string basesSection(const Json& report) {
    const Json& bases = listAt(report, "bases");
    std::string body = "<h2>Bases</h2>\n<table>\n<tr><th>Base</th><th>x</th><th>y</th><th>Minerals</th><th>Gas</th>"
                       "<th>Fields</th></tr>\n";
    // Bases are numbered by their position in the report, the same numbers that head the rows and
    // columns of the matrix. Fields is the length of the base's resource list.
    for (size_t b = 0; b < bases.size(); ++b)
        body += "<tr><td>#" + std::to_string(b) + "</td><td>" + numberCell(bases[b], "x", 1) + "</td><td>" +
                numberCell(bases[b], "y", 1) + "</td><td>" + numberCell(bases[b], "minerals", 0) + "</td><td>" +
                numberCell(bases[b], "gas", 0) + "</td><td>" + std::to_string(listAt(bases[b], "resources").size()) +
                "</td></tr>\n";
    return body + "</table>\n";
}

/// Ground distances between every two bases, as a symmetric matrix.
std::string matrixSection(const Json& report) {
    const size_t count = listAt(report, "bases").size();
    // One flat array, row after row: with 3 bases, row 1 and column 2 is cell 1 * 3 + 2 = 5. Pairs
    // the report does not mention keep the dash, and the diagonal gets a dot.
    std::vector<std::string> cells(count * count, "–");
    for (size_t b = 0; b < count; ++b) cells[b * count + b] = "·";
    for (const Json& d : listAt(report, "distances")) {
        double from = 0.0, to = 0.0;
        // Both indices arrive as doubles and are checked against 0 and count before the casts
        // below, as they decide where in the array is written.
        if (!numberAt(d, "from", from) || !numberAt(d, "to", to) || from < 0 || to < 0 || from >= (double)count ||
            to >= (double)count)
            continue;
        const std::string text = numberCell(d, "ground", 1);
        // The report need list a pair in one direction only; the text goes into both mirrored
        // cells. If a pair comes up again, the later entry replaces the earlier one.
        cells[(size_t)from * count + (size_t)to] = text;
        cells[(size_t)to * count + (size_t)from] = text;
    }
    std::string body = "<h2>Base to base, ground distance (cells)</h2>\n<table>\n<tr><th></th>";
    for (size_t b = 0; b < count; ++b) body += "<th>#" + std::to_string(b) + "</th>";
    body += "</tr>\n";
    for (size_t a = 0; a < count; ++a) {
        body += "<tr><th>#" + std::to_string(a) + "</th>";
        for (size_t b = 0; b < count; ++b) body += "<td>" + cells[a * count + b] + "</td>";
        body += "</tr>\n";
    }
    return body + "</table>\n";
}

std::string balanceSection(const Json& report) {
    // The formula and the 3 % limit are only explained here; spread and flag are read from the
    // report. If the limit changes where it is applied, this sentence has to follow. For the
    // values 148 and 152 the spread is 4 / 150, or 2.67 %, and so below the limit.
    std::string body =
        "<h2>Balance scorecard</h2>\n<p>Spread = (max − min) / mean over the start locations (or their pairs); "
        "above 3 % is flagged.</p>\n<table>\n<tr><th class=\"text\">Measure</th><th class=\"text\">Unit</th>"
        "<th class=\"text\">Values</th><th>Spread</th><th class=\"text\">Flag</th></tr>\n";
    const Json* balance = member(report, "balance");
    // The table is closed on this way out too, so the sections after it are not drawn into it.
    if (balance == nullptr) return body + "</table>\n";
    for (const Json& m : listAt(*balance, "measures")) {
        // This decides how a value names its owner: a pair has "from" and "to", any other measure
        // a single "startLocation".
        const bool perPair = textAt(m, "per") == "pair";
        const std::string unit = textAt(m, "unit");
        // Resource amounts are shown as whole numbers, lengths and times with one decimal.
        const int decimals = unit == "resources" ? 0 : 1;
        std::string values;
        for (const Json& v : listAt(m, "values")) {
            const Json* first = member(v, perPair ? "from" : "startLocation");
            std::string who = first != nullptr ? startLabel(report, *first) : "?";
            if (perPair) {
                const Json* second = member(v, "to");
                who += " – " + (second != nullptr ? startLabel(report, *second) : std::string("?"));
            }
            // The start labels are escaped here, while the line break between the values is
            // markup, so the joined text must not be escaped again further down.
            values += (values.empty() ? "" : "<br>") + htmlEscape(who) + ": " + numberCell(v, "value", decimals);
        }
        double spread = 0.0;
        const bool hasSpread = numberAt(m, "spreadPercent", spread);
        const Json* flaggedValue = member(m, "flagged");
        // Only a true boolean marks the measure as uneven; an absent flag reads as even.
        const bool flagged = flaggedValue != nullptr && flaggedValue->is_boolean() && flaggedValue->get<bool>();
        body += "<tr><td class=\"text\">" + htmlEscape(balanceMeasureTitle(textAt(m, "measure"))) +
                "</td><td class=\"text\">" + htmlEscape(unit) + "</td><td class=\"text\">" + values + "</td><td>" +
                (hasSpread ? number(spread, 2) + " %" : std::string("–")) + "</td><td class=\"text\">" +
                (flagged ? "<span class=\"flag\">uneven</span>" : "<span class=\"even\">even</span>") +
                "</td></tr>\n";
    }
    return body + "</table>\n";
}

/// The words for a twin transform and a kind of twin group of the JSON report.
std::string twinWords(const std::string& name) {
    // Transforms and group kinds share this one table, as no name occurs in both. A name not
    // listed is returned as it stands, so the caller escapes the result.
    static const struct {
        const char* name;
        const char* words;
    } kWords[] = {{"halfTurn", "turned by half a turn"},
                  {"mirrorX", "mirrored left to right"},
                  {"mirrorY", "mirrored top to bottom"},
                  {"mirrorDiagonal", "mirrored across the diagonal"},
                  {"mirrorAntiDiagonal", "mirrored across the other diagonal"},
                  {"quarterTurn", "turned by quarter turns"},
                  {"walk", "Not walkable, its twin is"},
                  {"build", "Not buildable, its twin is"},
                  {"resourceMissing", "Resource without a twin"},
                  {"resourceKind", "Resource, its twin of another kind"},
                  {"resourceAmount", "Resource, its twin of another amount"},
                  {"resourceMoved", "Resource, its twin off its place"},
                  {"objectMissing", "Object without a twin"},
                  {"objectMoved", "Object, its twin off its place"},
                  {"objectShape", "Object, its twin covering other cells"}};
    for (const auto& entry : kWords)
        if (name == entry.name) return entry.words;
    return name;
}

/// The twin check: the transform, what differs, each group, and the ground no start location reaches.
std::string twinsSection(const Json& report) {
    const Json* symmetry = member(report, "symmetry");
    // A report without the twin check gives an empty string, and the page then has no such section
    // at all.
    if (symmetry == nullptr) return std::string();
    const std::string transform = textAt(*symmetry, "transform");
    double agreement = 0.0;
    const bool hasAgreement = numberAt(*symmetry, "agreement", agreement);
    std::string body = "<h2>Twins</h2>\n<p>";
    // An absent transform is treated like "none". The agreement then tells how close the best
    // candidate came; with a transform it tells how well that one fits.
    if (transform == "none" || transform.empty()) {
        body += "The map has no twins: no turn or mirror carries every start location onto another";
        if (hasAgreement)
            body += " while 95 % of the walkable cells agree with their twins (at best " + number(agreement, 2) + " %)";
        body += ".</p>\n";
    } else {
        body += "The map is " + htmlEscape(twinWords(transform)) + " (" + htmlEscape(transform) + "): " +
                (hasAgreement ? number(agreement, 2) : std::string("–")) +
                " % of the walkable cells agree with their twins. Of each pair of cells that differ the groups list the "
                "blocked side.</p>\n";
    }
    body += "<dl>\n";
    // The first of each pair is the key under "symmetry", the second the label; a count that is
    // missing shows as a dash.
    for (const auto& [key, title] : {std::pair<const char*, const char*>{"walkCells", "Walk cells"},
                                     {"buildCells", "Build cells"},
                                     {"resources", "Resources"},
                                     {"objects", "Objects"}})
        body += std::string("<dt>") + title + "</dt><dd>" + numberCell(*symmetry, key, 0) + "</dd>\n";
    // This part stands beside "symmetry" in the report, not inside it, and its line is left out
    // when the report lacks it.
    const Json* unreachable = member(report, "unreachable");
    if (unreachable != nullptr)
        body += "<dt>Unreachable ground</dt><dd>" + numberCell(*unreachable, "walkCells", 0) +
                " walkable cells no start location reaches, " + numberCell(*unreachable, "buildCells", 0) +
                " of them buildable</dd>\n";
    body += "</dl>\n";
    const Json& groups = listAt(*symmetry, "groups");
    // Without groups the section ends here; the list above is already closed, so the text is
    // complete HTML.
    if (groups.empty()) return body;
    body += "<table id=\"twins\">\n<tr><th class=\"text\">What</th><th>x</th><th>y</th><th>Twin x</th><th>Twin y</th>"
            "<th>Cells</th></tr>\n";
    for (const Json& group : groups) {
        const Json* center = member(group, "center");
        const Json* twin = member(group, "twin");
        // The reference keeps the empty object alive for the rest of this round. It stands in for
        // a missing centre or twin, so a group without a twin still gets its row, with dashes in
        // the twin's columns.
        const Json& none = Json::object();
        const Json& c = center != nullptr ? *center : none;
        const Json& t = twin != nullptr ? *twin : none;
        body += "<tr><td class=\"text\">" + htmlEscape(twinWords(textAt(group, "kind"))) + "</td><td>" +
                numberCell(c, "x", 1) + "</td><td>" + numberCell(c, "y", 1) + "</td><td>" + numberCell(t, "x", 1) +
                "</td><td>" + numberCell(t, "y", 1) + "</td><td>" + numberCell(group, "cells", 0) + "</td></tr>\n";
    }
    return body + "</table>\n";
}

/// The index's asymmetries cell: how many groups the twin check lists, and under which transform.
std::string asymmetriesCell(const Json& report) {
    const Json* symmetry = member(report, "symmetry");
    // A bare dash means that the check is not in the report; the dash with "no twins" below means
    // that it ran and found no transform.
    if (symmetry == nullptr) return "–";
    const std::string transform = textAt(*symmetry, "transform");
    if (transform == "none" || transform.empty()) return "–<br><small>no twins</small>";
    return std::to_string(listAt(*symmetry, "groups").size()) + "<br><small>" + htmlEscape(transform) + "</small>";
}

// Falls back to the file name where the map's name is not known. Both kinds of slash count as
// separators: "maps/Pylon.SC2Map" gives "Pylon.SC2Map". The result is not escaped.
std::string displayName(const MapOutcome& outcome) {
    if (!outcome.mapName.empty()) return outcome.mapName;
    const size_t slash = outcome.file.find_last_of("/\\");
    return slash == std::string::npos ? outcome.file : outcome.file.substr(slash + 1);
}

}  // namespace

std::string mapPageHtml(const MapOutcome& outcome) {
    const std::string name = displayName(outcome);
    const Json& report = outcome.report;
    // The name is handed on raw, because page() and the sections escape it themselves. Each
    // section returns closed HTML, so the order here is simply the order on the page.
    return page(name + " – Tessary", summarySection(report, name) + rendersSection(outcome, name) +
                                        startsSection(report) + basesSection(report) + matrixSection(report) +
                                        balanceSection(report) + twinsSection(report));
}

// ---- the index ----

std::string indexHtml(const std::vector<MapOutcome>& outcomes) {
    size_t failed = 0;
    // Counted before the table, since the number appears in the line above it.
    for (const MapOutcome& o : outcomes) failed += o.ok ? 0 : 1;
    std::string body = "<h1>Map report</h1>\n<p>" + std::to_string(outcomes.size()) + " maps";
    if (failed > 0) body += ", " + std::to_string(failed) + " failed";
    body += ". Distances in cells; times for a worker.</p>\n<table>\n<tr><th class=\"text\">Map</th>"
            "<th>Playable</th><th>Bases</th><th>Resources</th><th>Rush distance</th><th class=\"text\">Balance</th>"
            "<th>Asymmetries</th></tr>\n";
    for (const MapOutcome& o : outcomes) {
        // Escaped once here and then used as it is in the link, the picture's alt text and the
        // failed row.
        const std::string name = htmlEscape(displayName(o));
        if (!o.ok) {
            // A failed map gets no link and none of its report is read. Its reason spans 6
            // columns, which together with the name fills the 7 of the heading; a new column has
            // to raise the span.
            body += "<tr class=\"failed\"><td class=\"text\">" + name + "<br><small>" + htmlEscape(o.file) +
                    "</small></td><td colspan=\"6\" class=\"text\">failed: " + htmlEscape(o.reason) + "</td></tr>\n";
            continue;
        }
        const Json& report = o.report;
        // Inside the loop this name hides the function page(), which can be called again only
        // after the loop.
        const std::string page = fileLink(o, ".html");
        std::string mapCell = "<a href=\"" + page + "\">";
        // The picture is optional; without it the link shows just the name.
        if (hasFile(o, kThumbnailSuffix))
            mapCell += "<img class=\"thumb\" src=\"" + fileLink(o, kThumbnailSuffix) + "\" alt=\"" + name + "\">";
        mapCell += name + "</a>";
        const Json* map = member(report, "map");
        const Json* playable = map != nullptr ? member(*map, "playable") : nullptr;
        std::string size = "–";
        double x0, y0, x1, y1;
        // As on the map page, the four numbers are read only when all of them were found, and the
        // dash stays otherwise.
        if (playable != nullptr && numberAt(*playable, "x0", x0) && numberAt(*playable, "y0", y0) &&
            numberAt(*playable, "x1", x1) && numberAt(*playable, "y1", y1))
            size = number(x1 - x0, 0) + " × " + number(y1 - y0, 0);
        const Totals totals = resourceTotals(report);
        // The titles are joined as plain text and escaped once below, where the empty list turns
        // into the word "even".
        const std::string flags = flaggedList(report);
        body += "<tr><td class=\"text\">" + mapCell + "</td><td>" + size + "</td><td>" +
                std::to_string(listAt(report, "bases").size()) + "</td><td>" + number(totals.minerals, 0) +
                " M<br>" + number(totals.gas, 0) + " G</td><td>" +
                valueRange(balanceMeasure(report, "mainToMainGround"), 1) + "<br><small>" +
                valueRange(balanceMeasure(report, "mainToMainSeconds"), 1) + " s</small></td><td class=\"text\">" +
                (flags.empty() ? "<span class=\"even\">even</span>"
                               : "<span class=\"flag\">uneven:</span> " + htmlEscape(flags)) +
                "</td><td>" + asymmetriesCell(report) + "</td></tr>\n";
    }
    return page("Tessary map report", body + "</table>\n");
}
