// The stand-in chooser script and its PATH set-up.
#include "standin_chooser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

// Fakes a program through the process environment: the constructor writes a script into a fresh
// folder and puts that on PATH, later calls steer it through variables that child processes
// inherit, and its arguments come back through a text file.
StandinChooser::StandinChooser() {
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/tessary-chooser-XXXXXX";
    folder = mkdtemp(pattern) ? pattern : "";
    std::string script = folder + "/zenity";
    std::ofstream out(script);
    // The script empties the arguments file first, so each run replaces the previous record.
    out << "#!/bin/sh\n"
           ": > \"$STANDIN_ARGS\"\n"
           "echo 'Gtk-Message: stand-in chooser chatter' >&2\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$STANDIN_ARGS\"; done\n"
           "if [ -n \"$STANDIN_CHOICE\" ]; then printf '%s\\n' \"$STANDIN_CHOICE\"; exit 0; fi\n"
           "exit 1\n";
    out.close();
    chmod(script.c_str(), 0755);
    setenv("STANDIN_ARGS", (folder + "/args.txt").c_str(), 1);
    setenv("STANDIN_CHOICE", "", 1);
    std::remove((folder + "/args.txt").c_str());
    setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
}

StandinChooser::~StandinChooser() {
    setenv("PATH", savedPath.c_str(), 1);
    std::remove((folder + "/zenity").c_str());
    std::remove((folder + "/args.txt").c_str());
    // Exists only after hideAllChoosers; it must go before its parent, since rmdir removes only
    // empty folders.
    rmdir((folder + "/empty").c_str());
    rmdir(folder.c_str());
}

void StandinChooser::choose(const std::string& path) { setenv("STANDIN_CHOICE", path.c_str(), 1); }

std::vector<std::string> StandinChooser::lastArguments() const {
    std::vector<std::string> args;
    std::ifstream in(folder + "/args.txt");
    std::string line;
    while (std::getline(in, line)) args.push_back(line);
    return args;
}

// Leaves savedPath alone, so the destructor can still restore PATH.
void StandinChooser::hideAllChoosers() {
    std::string empty = folder + "/empty";
    mkdir(empty.c_str(), 0755);
    setenv("PATH", empty.c_str(), 1);
}
