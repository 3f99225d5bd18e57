#include "tests/e2e/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/SqliteKeyValueStore.h"

extern char** environ;

namespace Aeon::Testing {

ProgramResult RunProgram(const std::vector<std::string>& args) {
    ProgramResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all = {AEONFOLD_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, AEONFOLD_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunningProgram::RunningProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                               const std::vector<std::string>& extraEnv, const std::string& binary) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // Without a session bus in the environment, the message-bus library that SDL's video and audio open forks a
    // launcher for one; a fork taken while the game's worker threads run can hang the child for good (it does under
    // the sanitizers). The games run here need no bus: an address that leads nowhere keeps the library from trying.
    const std::string bus = "DBUS_SESSION_BUS_ADDRESS=";
    if (std::none_of(env.begin(), env.end(), [&bus](const std::string& e) { return e.rfind(bus, 0) == 0; }))
        env.push_back(bus + "unix:path=/nonexistent/aeonfold-tests-have-no-session-bus");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
    if (_pid > 0 && !_waited) {
        kill(_pid, SIGKILL);
        Wait();
    }
}

void RunningProgram::Signal(int signal) const {
    if (_pid > 0 && !_waited) kill(_pid, signal);
}

int RunningProgram::Wait() {
    if (_pid <= 0) return -1000;
    if (!_waited) {
        waitpid(_pid, &_status, 0);
        _waited = true;
    }
    if (WIFEXITED(_status)) return WEXITSTATUS(_status);
    if (WIFSIGNALED(_status)) return -WTERMSIG(_status);
    return -1000;
}

double BootSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool WaitForText(const std::filesystem::path& file, const std::string& text, double seconds) {
    const double until = BootSeconds() + seconds;
    while (BootSeconds() < until) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        usleep(20000);
    }
    return false;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
        if (access(path, X_OK) == 0) _binary = path;
    }
    if (_binary.empty()) return;
    static int made = 0;
    // Servers started at the same moment may reach for the same display number, and one of them gives up: a few
    // tries, each with its own output.
    for (int attempt = 0; attempt < 3 && _display.empty(); ++attempt) {
        if (_server) _server->Signal(SIGKILL);
        _server.reset();
        if (!_numberFile.empty()) std::filesystem::remove(_numberFile);
        _numberFile = std::filesystem::temp_directory_path() /
                      ("xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".out");
        std::filesystem::remove(_numberFile);
        // -displayfd writes the chosen number to the given descriptor, here the output file. A busy machine can
        // take seconds to start the server.
        _server = std::make_unique<RunningProgram>(
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, _numberFile,
            std::vector<std::string>{}, _binary);
        for (int i = 0; i < 400 && _display.empty(); ++i) {
            timespec pause{0, 50'000'000};
            nanosleep(&pause, nullptr);
            // The number is a line of its own, but a server that first met a display number in use writes its
            // complaints about it to the same file before the number it settled on.
            const std::string text = ReadFile(_numberFile);
            for (std::size_t begin = 0, end = 0; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
                const std::string line = text.substr(begin, end - begin);
                if (!line.empty() &&
                    std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
                    _display = ":" + line;
                    break;
                }
            }
            if (_display.empty() && text.find("Fatal server error") != std::string::npos) break;
        }
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (_server) _server->Signal(SIGTERM);
    std::error_code ec;
    std::filesystem::remove(_numberFile, ec);
}

std::map<std::string, std::string> StoreContents(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

std::string StoreValue(const std::filesystem::path& dataDir, const std::string& key) {
    const auto store = StoreContents(dataDir);
    const auto it = store.find(key);
    return it == store.end() ? std::string() : it->second;
}

void PutStoreKey(const std::filesystem::path& dataDir, const std::string& key, const std::string& value) {
    auto opened = Storage::SqliteKeyValueStore::OpenInDataDir(dataDir);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    opened.store->Set(key, value);
    opened.store->Flush();
    EXPECT_EQ(opened.store->LastError(), "") << "the key " << key << " could not be written";
}

} // namespace Aeon::Testing
