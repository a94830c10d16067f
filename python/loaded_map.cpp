// Taking over an analysis: the report's map section read once.
#include "python/loaded_map.h"

#include "python/records.h"
#include "report/map_json.h"

LoadedMap::LoadedMap(std::unique_ptr<MapAnalysis> owned, std::string path)
    : analysis(std::move(owned)), file(std::move(path)) {
    const Json section = mapSectionJson(use(), file);
    name = py::str(section["name"].get<std::string>());
    size = py::make_tuple(section["mapSize"][0].get<int>(), section["mapSize"][1].get<int>());
    playableArea = recordOf(section["playable"], "PlayableArea");
}
