// The HTML report: index.html with one row per map of the run, and a page
// per map. Plain static HTML with its CSS inline and relative links, so the
// folder reads offline and can be shared as it is; no script.
//
// Everything taken from a map (names, labels, file names) is HTML-escaped,
// and file names in links are percent-encoded, so a stranger's map name
// cannot change the markup or point a link elsewhere.
#pragma once
#include <string>
#include <vector>

#include "report/map_outcome.h"

/// Text for HTML content and quoted attribute values: & < > " ' escaped.
std::string htmlEscape(const std::string& text);
/// A file name as a relative URL path segment: every byte but A-Z a-z 0-9 - . _ ~ percent-encoded.
std::string urlEscape(const std::string& fileName);

/// The page of one published map (`<fileSafeName>.html`).
std::string mapPageHtml(const MapOutcome& outcome);
/// index.html: every map of the run in order, failed ones with their reason.
std::string indexHtml(const std::vector<MapOutcome>& outcomes);

/// Readable name of a balance measure ("mainToMainGround" -> "Main to main, ground").
std::string balanceMeasureTitle(const std::string& measure);
