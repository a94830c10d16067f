// mutate-maps: damages real map archives the way downloads from strangers
// can be damaged, and runs each damaged copy (a mutant) through tessary-batch
// in a process of its own, with a time limit. It reports crashes, sanitizer
// reports, runs over the limit and files written outside the output folder,
// and keeps every failing mutant (with what was done to it) for replay.
//
// Sections: sources, damage, running one mutant, the run.
#include <CLI/CLI.hpp>
#include <StormLib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/map_builder.h"

// Reads the map data files of each source archive into memory, then makes mutants in batches: each
// one copies a random original, gets one to three kinds of damage, is written as a new archive and
// is run in a child process. A thread per mutant watches its child and fills an Outcome; after the
// whole batch has joined, the main thread counts the failures and keeps their archives and notes.
// The random numbers of a mutant come from the seed and its index alone, so a failure can be made
// again without the mutants before it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

// ---- sources ----

/// The files the readers look at; the rest of an archive (textures, scripts) is left out.
bool isMapDataFile(const std::string& name) {
    // CellAttribute_ is matched as a prefix, since the rest of the name varies. GameStrings.txt is
    // matched anywhere in the name, because it sits below a folder for its locale.
    return name == "MapInfo" || name == "t3HeightMap" || name == "t3Terrain.xml" || name == "Objects" ||
           name == "PaintedPathingLayer" || name.rfind("CellAttribute_", 0) == 0 ||
           name.find("GameStrings.txt") != std::string::npos;
}

// Fills `files` with the wanted files and returns whether the archive can serve as a source, for
// which it must hold a readable MapInfo. Names are collected first and opened after the search is
// closed.
bool readSource(const std::string& path, Files& files) {
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return false;
    SFILE_FIND_DATA found;
    HANDLE search = SFileFindFirstFile(archive, "*", &found, nullptr);
    std::vector<std::string> names;
    if (search) {
        do {
            if (isMapDataFile(found.cFileName)) names.push_back(found.cFileName);
        } while (SFileFindNextFile(search, &found));
        SFileFindClose(search);
    }
    for (const std::string& name : names) {
        HANDLE file = nullptr;
        if (!SFileOpenFileEx(archive, name.c_str(), SFILE_OPEN_FROM_MPQ, &file)) continue;
        const DWORD size = SFileGetFileSize(file, nullptr);
        // An unknown size becomes an empty buffer, which the next check leaves out. A file is kept
        // only when it is not empty and was read to its full size, so damage starts from whole
        // files.
        std::vector<uint8_t> bytes(size == SFILE_INVALID_SIZE ? 0 : size);
        DWORD read = 0;
        if (!bytes.empty() && SFileReadFile(file, bytes.data(), size, &read, nullptr) && read == size) files[name] = bytes;
        SFileCloseFile(file);
    }
    SFileCloseArchive(archive);
    return files.count("MapInfo") > 0;
}

// A root that is a file is taken whatever its extension; a folder is searched for the two map
// extensions. An error, such as a missing folder, ends the walk of that root without throwing, and
// the other roots are still searched.
std::vector<std::string> findSources(const std::vector<std::string>& roots) {
    std::vector<std::string> maps;
    for (const std::string& root : roots) {
        std::error_code ec;
        if (fs::is_regular_file(root, ec)) {
            maps.push_back(root);
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".SC2Map" || it->path().extension() == ".s2ma") maps.push_back(it->path().string());
    }
    // Directory order is not specified, and mutants choose their original by index. Sorting gives
    // the same seed the same originals as long as the set of sources is unchanged.
    std::sort(maps.begin(), maps.end());
    return maps;
}

// ---- damage ----

struct Mutant {
    std::string source;
    std::vector<std::string> damage;  ///< one line per damage done
    Files files;
    bool breakArchive = false;  ///< damage the archive file itself after writing it
};

// `from` must not be empty: size() - 1 would wrap around to the largest size_t.
std::string pick(std::mt19937_64& rng, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

// Returns an empty name when nothing matches, which callers asking for XML take as a sign to do
// nothing. With xmlOnly, only Objects and t3Terrain.xml qualify.
std::string pickFile(std::mt19937_64& rng, const Files& files, bool xmlOnly) {
    std::vector<std::string> names;
    for (const auto& f : files)
        if (!xmlOnly || f.first == "Objects" || f.first == "t3Terrain.xml") names.push_back(f.first);
    return names.empty() ? std::string() : pick(rng, names);
}

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void changeBytes(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, false);
    std::vector<uint8_t>& data = m.files[name];
    if (data.empty()) return;
    const int count = std::uniform_int_distribution<int>(1, 64)(rng);
    // Positions may repeat and a new byte may equal the old one, so the noted count is an upper
    // limit. Since C++17 the right side of an assignment is evaluated first, which fixes the order
    // of the two draws for a replay.
    for (int i = 0; i < count; ++i) data[std::uniform_int_distribution<size_t>(0, data.size() - 1)(rng)] = (uint8_t)rng();
    m.damage.push_back(name + ": " + std::to_string(count) + " bytes changed");
}

void cutShort(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, false);
    std::vector<uint8_t>& data = m.files[name];
    // The new length is at most size - 1, so a file that is not empty loses at least one byte and
    // may lose its whole content.
    const size_t keep = data.empty() ? 0 : std::uniform_int_distribution<size_t>(0, data.size() - 1)(rng);
    data.resize(keep);
    m.damage.push_back(name + ": cut to " + std::to_string(keep) + " bytes");
}

void removeFile(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, false);
    m.files.erase(name);
    m.damage.push_back(name + ": removed");
}

/// Positions of every attribute value ("...") in an XML text.
std::vector<std::pair<size_t, size_t>> attributeValues(const std::string& xml) {
    std::vector<std::pair<size_t, size_t>> values;
    // Each pair holds the first character of a value and the position of its closing quote. In
    // a="12" the match is at 1, so the pair is (3, 5) and the length is 5 - 3 = 2. The cap bounds
    // the memory used for texts already swollen by earlier damage.
    for (size_t at = xml.find("=\""); at != std::string::npos && values.size() < 2000000; at = xml.find("=\"", at + 2)) {
        const size_t end = xml.find('"', at + 2);
        if (end == std::string::npos) break;
        values.push_back({at + 2, end});
    }
    return values;
}

void extremeValues(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, true);
    if (name.empty()) return;
    std::string xml = text(m.files[name]);
    auto values = attributeValues(xml);
    if (values.empty()) return;
    // Replacements aimed at number parsing: out of range for float or for integers, not a number,
    // subnormal, empty, and lists with too many or missing parts.
    static const std::vector<std::string> extremes = {
        "1e39", "-1e39", "nan", "-nan", "inf", "-inf", "abc", "", "99999999999999999999", "-2147483648", "4294967295",
        "0x7fffffff", "1e-45", "3.4028235e38,3.4028235e38,0", "-0", "255,255,255", "c=(1e30, -1e30) w=nan", "9,",
        ",,,", "1,2,3,4,5,6,7,8,9"};
    const int count = std::uniform_int_distribution<int>(1, 200)(rng);
    std::sort(values.begin(), values.end());
    std::vector<size_t> chosen;
    for (int i = 0; i < count; ++i) chosen.push_back(std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng));
    // Replacing a value shifts the text after it, so the work goes from the last position to the
    // first and the stored offsets stay valid. The sort also brings duplicates together for
    // unique(); without that, a second replacement would use the old length of a value already
    // changed.
    std::sort(chosen.rbegin(), chosen.rend());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (size_t index : chosen) {
        const auto& v = values[index];
        xml.replace(v.first, v.second - v.first, pick(rng, extremes));
    }
    m.files[name] = bytes(xml);
    m.damage.push_back(name + ": " + std::to_string(chosen.size()) + " attribute values made extreme");
}

/// Starts of the lines holding an element ("<" after indentation).
std::vector<std::pair<size_t, size_t>> elementLines(const std::string& xml) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    while (start < xml.size()) {
        size_t end = xml.find('\n', start);
        if (end == std::string::npos) end = xml.size();
        const size_t first = xml.find_first_not_of(" \t", start);
        // On trailing blank text `first` is npos, which fails first < end before xml is indexed.
        // Closing tags and <? lines are left out; a line starting with a comment counts as an
        // element.
        if (first < end && xml[first] == '<' && first + 1 < end && xml[first + 1] != '/' && xml[first + 1] != '?')
            lines.push_back({start, end});
        start = end + 1;
    }
    return lines;
}

void deleteOrRepeat(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, true);
    if (name.empty()) return;
    std::string xml = text(m.files[name]);
    auto lines = elementLines(xml);
    if (lines.size() < 2) return;
    // Index 0 is left out because the first element line is normally the root, and losing it would
    // spoil the whole document at once.
    const auto line = lines[std::uniform_int_distribution<size_t>(1, lines.size() - 1)(rng)];
    // The + 1 takes the newline along; on a last line without one, substr and erase stop at the
    // end of the text. Only one line is taken, so a start tag with children on later lines is
    // deleted or repeated without its end tag.
    const std::string element = xml.substr(line.first, line.second - line.first + 1);
    if (rng() % 2) {
        xml.erase(line.first, line.second - line.first + 1);
        m.damage.push_back(name + ": an element deleted");
    } else {
        const int times = std::uniform_int_distribution<int>(2, 20000)(rng);
        std::string repeated;
        repeated.reserve(element.size() * (size_t)times);
        for (int i = 0; i < times; ++i) repeated += element;
        // The copies go in front of the original line, which stays: 2 repeats give 3 in total.
        xml.insert(line.first, repeated);
        m.damage.push_back(name + ": an element repeated " + std::to_string(times) + " times");
    }
    m.files[name] = bytes(xml);
}

void deepNesting(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, true);
    if (name.empty()) return;
    std::string xml = text(m.files[name]);
    // None of these elements is closed. Several hold text that looks like an end, such as /> in an
    // attribute or </a> in CDATA, a comment or a processing instruction, so a reader that merely
    // searches for tags would lose count of the depth.
    static const std::vector<std::string> openers = {"<a>", "<a x=\"/>\">", "<a><![CDATA[</a>]]>", "<a><!--</a>-->",
                                                     "<a><?p </a>?>", "<ObjectUnit Position=\"1,1,0\">"};
    const std::string opener = pick(rng, openers);
    const int depth = std::uniform_int_distribution<int>(100, 100000)(rng);
    const auto lines = elementLines(xml);
    // The nest goes before the second element line, normally just inside the root, or at the end
    // of the text when there is no second one. With the longest opener, 29 characters, 100000
    // levels add 2.9 million characters.
    const size_t at = lines.size() > 1 ? lines[1].first : xml.size();
    std::string nest;
    nest.reserve(opener.size() * (size_t)depth);
    for (int i = 0; i < depth; ++i) nest += opener;
    xml.insert(at, nest);
    m.files[name] = bytes(xml);
    m.damage.push_back(name + ": " + std::to_string(depth) + " nested " + opener);
}

void manyAttributes(std::mt19937_64& rng, Mutant& m) {
    const std::string name = pickFile(rng, m.files, true);
    if (name.empty()) return;
    std::string xml = text(m.files[name]);
    const auto lines = elementLines(xml);
    if (lines.size() < 2) return;
    const auto line = lines[std::uniform_int_distribution<size_t>(1, lines.size() - 1)(rng)];
    // Finds the end of the element name, so that <Unit/> becomes <Unit a0="1" a1="1"/>. The added
    // names are numbered and differ from each other, so a parser does not stop at a repeated one.
    const size_t nameEnd = xml.find_first_of(" />", xml.find('<', line.first) + 1);
    const int count = std::uniform_int_distribution<int>(100, 60000)(rng);
    std::string attributes;
    for (int i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
    xml.insert(nameEnd, attributes);
    m.files[name] = bytes(xml);
    m.damage.push_back(name + ": " + std::to_string(count) + " attributes added to one element");
}

// Works on a copy of the files, since the originals serve later mutants too. Damage adds up in the
// order drawn, so a second kind may act on text the first has already changed, and a kind that
// finds nothing to work on leaves no note.
Mutant makeMutant(std::mt19937_64& rng, const std::string& source, const Files& files) {
    Mutant m;
    m.source = source;
    m.files = files;
    using Damage = void (*)(std::mt19937_64&, Mutant&);
    // Two kinds are listed twice to double their chance: changeBytes and extremeValues have 2 in 9
    // each, the others 1 in 9.
    static const Damage kinds[] = {changeBytes,    changeBytes, cutShort,    removeFile,    extremeValues,
                                   extremeValues,  deleteOrRepeat, deepNesting, manyAttributes};
    const int count = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < count; ++i) kinds[std::uniform_int_distribution<size_t>(0, std::size(kinds) - 1)(rng)](rng, m);
    // About one mutant in twelve also has its archive damaged, which has to wait until the archive
    // is written.
    m.breakArchive = rng() % 12 == 0;
    return m;
}

/// Damages the written archive itself: changed bytes or a cut.
void breakArchiveFile(std::mt19937_64& rng, const std::string& path, Mutant& m) {
    std::vector<char> data;
    {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (data.empty()) return;
    if (rng() % 2) {
        const size_t keep = std::uniform_int_distribution<size_t>(0, data.size() - 1)(rng);
        data.resize(keep);
        m.damage.push_back("archive cut to " + std::to_string(keep) + " bytes");
    } else {
        const int count = std::uniform_int_distribution<int>(1, 32)(rng);
        for (int i = 0; i < count; ++i) data[std::uniform_int_distribution<size_t>(0, data.size() - 1)(rng)] = (char)rng();
        m.damage.push_back("archive: " + std::to_string(count) + " bytes changed");
    }
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the tool is started on it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data.data(), (std::streamsize)data.size());
}

// ---- running one mutant ----

struct Outcome {
    // The flags are independent and several can be set for one run: a sanitizer report that ends
    // the tool with status 86 or 87 also counts as a crash.
    bool crashed = false, sanitizer = false, overTime = false, strayFiles = false;
    double seconds = 0.0, cpuSeconds = 0.0;
    std::string detail;
    bool failed() const { return crashed || sanitizer || overTime || strayFiles; }
};

std::string readTail(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    return all.size() > bytes ? all.substr(all.size() - bytes) : all;
}

/// The fields of /proc/PID/stat after the command name (which may hold
/// spaces) in parentheses: [0] is the state, [1] the parent, [11] utime,
/// [12] stime, [13] cutime, [14] cstime. Empty when the process is gone.
std::vector<std::string> statFields(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The last parenthesis is searched for because the command name may itself contain one. The
    // state starts two characters later, after a space.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) return {};
    std::istringstream in(line.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

double ticksAsSeconds(const std::vector<std::string>& fields, size_t first, size_t last) {
    unsigned long long ticks = 0;
    // The bound on the number of fields makes a process that is gone count as 0 instead of reading
    // past the end.
    for (size_t i = first; i <= last && i < fields.size(); ++i) ticks += std::stoull(fields[i]);
    return (double)ticks / (double)sysconf(_SC_CLK_TCK);
}

/// CPU time a running process has used so far [seconds], with that of its
/// children, running or ended (tessary-batch analyses each map in a worker
/// process of its own); 0 when unknown.
double cpuSecondsOf(pid_t pid) {
    const std::vector<std::string> own = statFields(std::to_string((long)pid));
    // The process's own fields are read before its children. A child that is waited for in between
    // is missed in this one sample; in the other order its time could be counted twice, once as a
    // child and once in cutime.
    double seconds = ticksAsSeconds(own, 11, 14);
    std::error_code ec;
    // Processes come and go while /proc is read: an error ends the walk
    // instead of throwing out of the increment.
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::vector<std::string> fields = statFields(name);
        // For a running child only utime and stime are added. Its parent field must name the tool,
        // so processes further down are not counted until their time reaches one of these.
        if (fields.size() > 14 && fields[1] == std::to_string((long)pid)) seconds += ticksAsSeconds(fields, 11, 12);
    }
    return seconds;
}

/// Runs the batch tool on one map in `work` (its own working folder), output
/// into work/out; the tool is started without a shell.
Outcome runBatch(const std::string& batch, const std::string& work, const std::string& map, double limit) {
    // Starts the child, polls it until it ends or passes a limit, then judges the exit status, the
    // log and the files left behind. `work` and `map` have to be absolute paths, since the child
    // changes its folder before the tool starts.
    Outcome o;
    const std::string log = work + "/batch.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: output has to be opened on 1 before 2 is made a copy of
    // it, so that both streams end up in the one log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args = {batch, map};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or go away before the spawn. The
    // environment below is likewise completed before its pointers are taken.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    // Sanitizer reports end the run with their own status, apart from the
    // tool's own 0 (analysed) and 1 (a map failed).
    std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:exitcode=86",
                                            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=87"};
    // The caller's own sanitizer options are dropped, so that only the settings above apply and
    // the exit statuses stay known.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*e, "UBSAN_OPTIONS=", 14) != 0)
            environment.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, batch.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        o.crashed = true;
        o.detail = "could not start " + batch + ": " + std::strerror(spawned);
        return o;
    }
    // The limit is on CPU time, so that a busy machine does not make a run
    // look slow; a run that sits idle far beyond it counts as hung.
    int status = 0;
    rusage usage{};
    // With the default limit of 20 s a run counts as hung after 120 s of real time; a limit of 30
    // s gives 180 s.
    const double hungAfter = std::max(120.0, 6.0 * limit);
    while (true) {
        // WNOHANG returns at once, with 0 while the tool still runs, so the limits can be checked
        // between polls. The call that collects the process also fills in its status and CPU
        // usage.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done == pid) break;
        if (cpuSecondsOf(pid) > limit || o.seconds > hungAfter) {
            kill(pid, SIGKILL);
            // Waits without WNOHANG, so that the killed process is collected and its usage is
            // known before the result is built.
            wait4(pid, &status, 0, &usage);
            o.overTime = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    o.cpuSeconds = (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + (double)usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
    const std::string tail = readTail(log, 4000);
    // A run stopped for its time was ended by our own SIGKILL, which would otherwise look like a
    // crash.
    if (!o.overTime) {
        // The tool ends with 0 (analysed) or 1 (some map failed); anything else is a crash.
        if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 1)) o.crashed = true;
    }
    if (tail.find("Sanitizer") != std::string::npos || tail.find("runtime error:") != std::string::npos)
        o.sanitizer = true;
    // Nothing but the output folder, the configuration and the log may be left in the working folder.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(work, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "out" || name == "batch.log" || (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)) continue;
        o.strayFiles = true;
        o.detail += "stray file " + name + "\n";
    }
    // ... nor beside the map.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(map).parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("work", 0) == 0 || name.rfind("mutant", 0) == 0 || name == "failures") continue;
        o.strayFiles = true;
        o.detail += "stray file beside the map: " + name + "\n";
    }
    if (o.failed()) o.detail += tail;
    return o;
}

void prepareWorkFolder(const std::string& work, const std::string& config) {
    // Leftovers of the previous mutant in this slot would be reported as stray files, so the
    // folder is built anew. A configuration file that cannot be copied is passed over without an
    // error.
    fs::remove_all(work);
    fs::create_directories(work + "/out");
    for (const char* name : {"constants.txt", "resources.txt", "colors.txt", "footprints.txt", "locales.txt"}) {
        std::error_code ec;
        fs::copy_file(config + "/" + name, work + "/" + name, fs::copy_options::overwrite_existing, ec);
    }
    std::ofstream(work + "/output.txt") << "path = " << work << "/out\nwriteCSVpermap\nwriteCSVaggr\nwriteGrids\n";
}

}  // namespace

// ---- the run ----

int main(int argc, char** argv) {
    CLI::App app{"Damages real map archives and runs each damaged copy through tessary-batch."};
    std::string batch, config, out = "mutants";
    std::vector<std::string> sources = {"../shared/maps", "../shared/truth"};
    int count = 300, jobs = 2, start = 0;
    uint64_t seed = (uint64_t)std::chrono::system_clock::now().time_since_epoch().count();
    double limit = 20.0;
    app.add_option("--batch", batch, "The tessary-batch to run (a sanitizer build)")->required();
    app.add_option("--config", config, "Folder with the configuration files")->required();
    app.add_option("--out", out, "Folder for work folders and the failing mutants");
    app.add_option("--count", count, "Number of mutants");
    app.add_option("--first", start, "Index of the first mutant (to replay one of a seed's mutants)");
    app.add_option("--seed", seed, "Seed of the damage (a fresh one by default)");
    app.add_option("--jobs", jobs, "Mutants run at the same time");
    app.add_option("--time-limit", limit, "Seconds of CPU a run may take");
    app.add_option("sources", sources, "Map archives or folders holding them");
    CLI11_PARSE(app, argc, argv);
    // The runs start in their own working folders.
    batch = fs::absolute(batch).string();
    config = fs::absolute(config).string();
    out = fs::absolute(out).string();

    std::vector<std::pair<std::string, Files>> originals;
    for (const std::string& path : findSources(sources)) {
        Files files;
        // Archives that cannot be opened or lack MapInfo are dropped here. Mutants choose among
        // those left, so a replay needs the same readable sources as well as the same seed.
        if (readSource(path, files)) originals.push_back({path, std::move(files)});
    }
    if (originals.empty()) {
        std::fprintf(stderr, "No readable map archives in the sources.\n");
        return 2;
    }
    fs::create_directories(out + "/failures");
    std::printf("mutate-maps: %d mutants of %zu maps, seed %llu, %d at a time, limit %.0f s\n", count,
                originals.size(), (unsigned long long)seed, jobs, limit);
    std::fflush(stdout);

    int crashes = 0, sanitizer = 0, overTime = 0, stray = 0, failures = 0;
    double slowest = 0.0, mostCpu = 0.0;
    const int end = start + count;
    // One batch of up to `jobs` mutants per turn; the slots 0 to jobs - 1 name the work folders
    // and archives and are used again in the next batch.
    for (int first = start; first < end; first += jobs) {
        std::vector<std::thread> workers;
        std::vector<Outcome> outcomes((size_t)jobs);
        std::vector<Mutant> mutants((size_t)jobs);
        std::vector<std::string> paths((size_t)jobs);
        for (int j = 0; j < jobs && first + j < end; ++j) {
            const int index = first + j;
            // Seeding from the index makes a mutant independent of the batch size: --seed S
            // --first 17 --count 1 draws the same damage as mutant 17 of a longer run. The
            // distributions differ between standard libraries, so a replay needs the same one.
            std::mt19937_64 rng(seed + (uint64_t)index * 0x9E3779B97F4A7C15ull);
            const auto& original = originals[std::uniform_int_distribution<size_t>(0, originals.size() - 1)(rng)];
            mutants[(size_t)j] = makeMutant(rng, original.first, original.second);
            const std::string work = out + "/work" + std::to_string(j);
            prepareWorkFolder(work, config);
            paths[(size_t)j] = fs::absolute(out + "/mutant" + std::to_string(j) + ".SC2Map").string();
            // Every other mutant is written in the fourth MPQ format, as current
            // maps are (with the newer HET and BET tables), the others in the first.
            const int format = index % 2 ? 4 : 1;
            if (format != 1) mutants[(size_t)j].damage.push_back("archive written in MPQ format 4");
            // An archive that could not be written whole is still run, since a partial file is one
            // more kind of damage; the note keeps this visible.
            if (writeArchive(paths[(size_t)j], mutants[(size_t)j].files, 0, format) != 0)
                mutants[(size_t)j].damage.push_back("(the archive could not be written whole)");
            if (mutants[(size_t)j].breakArchive) breakArchiveFile(rng, paths[(size_t)j], mutants[(size_t)j]);
            // The vectors were sized before the first thread started and each thread writes only
            // its own slot, so no lock is needed. j and work are copied because they change or end
            // while the thread runs.
            workers.emplace_back([&, j, work] {
                outcomes[(size_t)j] = runBatch(batch, fs::absolute(work).string(), paths[(size_t)j], limit);
            });
        }
        // The outcomes may be read only after the join, and the next batch overwrites the
        // archives, so failures are copied out before it starts.
        for (std::thread& w : workers) w.join();
        for (int j = 0; j < jobs && first + j < end; ++j) {
            const Outcome& o = outcomes[(size_t)j];
            slowest = std::max(slowest, o.seconds);
            mostCpu = std::max(mostCpu, o.cpuSeconds);
            if (!o.failed()) continue;
            ++failures;
            // A run can add to several of these counts, so together they may exceed `failures`,
            // which counts each mutant once.
            crashes += o.crashed;
            sanitizer += o.sanitizer;
            overTime += o.overTime;
            stray += o.strayFiles;
            const int index = first + j;
            const std::string keep = out + "/failures/mutant-" + std::to_string(seed) + "-" + std::to_string(index);
            fs::copy_file(paths[(size_t)j], keep + ".SC2Map", fs::copy_options::overwrite_existing);
            std::ofstream note(keep + ".txt");
            note << "source " << mutants[(size_t)j].source << "\nseed " << seed << " mutant " << index << "\n";
            for (const std::string& d : mutants[(size_t)j].damage) note << "damage: " << d << "\n";
            note << (o.crashed ? "crashed\n" : "") << (o.sanitizer ? "sanitizer report\n" : "")
                 << (o.overTime ? "over the time limit\n" : "") << (o.strayFiles ? "wrote outside the output folder\n" : "")
                 << "seconds " << o.seconds << " cpu " << o.cpuSeconds << "\n--- output ---\n" << o.detail;
            std::printf("FAILED mutant %d of %s (%s): kept as %s.SC2Map\n", index, mutants[(size_t)j].source.c_str(),
                        o.crashed ? "crash" : o.sanitizer ? "sanitizer" : o.overTime ? "time" : "stray files",
                        keep.c_str());
            std::fflush(stdout);
        }
        // Reports after every 50 batches: with 2 jobs the first line comes when first - start is
        // 98, and it says 100 done.
        if (((first - start) / jobs) % 50 == 49) {
            std::printf("  %d of %d done\n", std::min(first + jobs, end) - start, count);
            std::fflush(stdout);
        }
    }
    std::printf("%d mutants: %d crashed, %d sanitizer reports, %d over %.0f s, %d wrote outside the output folder; "
                "slowest %.1f s, most CPU %.1f s\n",
                count, crashes, sanitizer, overTime, limit, stray, slowest, mostCpu);
    // Status 1 means at least one mutant failed; 2 is returned earlier when there is nothing to
    // damage.
    return failures == 0 ? 0 : 1;
}
