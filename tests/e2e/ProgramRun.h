#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/engine/TempDirectory.h"

namespace Aeon::Testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the built game with the given arguments (no shell involved) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& args);

// A fresh, empty folder for one run, removed afterwards.
using ScratchFolder = TempDirectory;

std::string ReadFile(const std::filesystem::path& file);

// Every key and value of a data folder's store, read from its file once the program has exited; empty without one.
std::map<std::string, std::string> StoreContents(const std::filesystem::path& dataDir);
// One value of the store, "" when it is not there.
std::string StoreValue(const std::filesystem::path& dataDir, const std::string& key);
// Writes a key into a data folder's store (made when there is none) the way the program does, before it starts.
void PutStoreKey(const std::filesystem::path& dataDir, const std::string& key, const std::string& value);

// The built game running in the background, its output going to a file, until Wait() (or the destructor, which
// kills it) collects it.
class RunningProgram {
public:
    // extraEnv: "NAME=value" entries added to this process's environment for the child.
    RunningProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                   const std::vector<std::string>& extraEnv = {}, const std::string& binary = AEONFOLD_BINARY);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return _pid > 0; }
    int Pid() const { return _pid; }
    void Signal(int signal) const;
    // The exit code, or -(signal number) when a signal ended it.
    int Wait();

private:
    int _pid = -1;
    bool _waited = false;
    int _status = 0;
};

// The boot clock in seconds, the clock the game stamps its saves with.
double BootSeconds();

// Whether some text appears in a file before the time runs out (polled).
bool WaitForText(const std::filesystem::path& file, const std::string& text, double seconds);

// A virtual X display for windows, on a display number the server picks itself; stopped when destroyed. Display()
// is empty when there is no Xvfb or it did not come up; Installed() tells the two apart, so that a window test
// passes over a machine without Xvfb but fails on one whose server would not start.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "800x1000x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Display() const { return _display; }
    bool Installed() const { return !_binary.empty(); }

private:
    std::string _binary;
    std::filesystem::path _numberFile;
    std::unique_ptr<RunningProgram> _server;
    std::string _display;
};

} // namespace Aeon::Testing
