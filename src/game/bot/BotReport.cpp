/*
 * Collects the rows of one bot run and turns them into a CSV table, a text summary and a gnuplot
 * chart. Rows come in through Add, and nothing reaches the disk until Write, which saves the table
 * and the summary first, then a plot script that reads the saved table back, and last runs gnuplot
 * on it. The last row stands for the end of the run, so rows have to be added in order of time.
 */
#include "game/bot/BotReport.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Tessel::Aeonfold::Bot {

namespace {

// Doubles the quotes inside the text, as CSV expects, and the outer pair keeps a comma in a detail
// from splitting the column.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Six significant digits, with an exponent for large values: 1234567 is written as 1.23457e+06.
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Runs a program with an argument vector and waits for it; its exit status, or -1 when it could not start.
int RunAndWait(const std::vector<std::string>& args) {
    // The pointers borrow from `args`, which outlives the wait, so no copies are needed.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and hands on this process's environment.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void BotReport::Add(Row row) {
    _rows.push_back(std::move(row));
}

void BotReport::NoteWait(double waited, double atPlayTime) {
    // Strictly longer, so of two equal waits the earlier stays. PlayerBot::Purchase passes the
    // moment the wait ended, not its start.
    if (waited > _longestWait) {
        _longestWait = waited;
        _longestWaitAt = atPlayTime;
    }
}

std::string BotReport::Duration(double seconds) {
    char buf[64];
    // Rounding comes before the unit is chosen, so 3599.6 prints as 1h 00m 00s and not as 59m 60s.
    // From a day up the seconds are dropped: 90061 prints as 1d 01h 01m.
    const long s = std::lround(seconds);
    if (s >= 86400)
        std::snprintf(buf, sizeof buf, "%ldd %02ldh %02ldm", s / 86400, (s % 86400) / 3600, (s % 3600) / 60);
    else if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh %02ldm %02lds", s / 3600, (s % 3600) / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ldm %02lds", s / 60, s % 60);
    return buf;
}

std::string BotReport::Csv() const {
    std::ostringstream out;
    out << "game_time_s,play_time_s,resources,income_per_s,level,civilizations,event,detail\n";
    for (const Row& r : _rows) {
        out << Number(r.gameTime) << ',' << Number(r.playTime) << ',' << Number(r.resources) << ','
            << Number(r.incomePerSec) << ',' << r.level << ',' << r.civilizations << ',' << r.event << ','
            << Quoted(r.detail) << '\n';
    }
    return out.str();
}

std::string BotReport::Summary() const {
    std::ostringstream out;
    out << "Strategy: " << _strategy << "\n";
    // The rest reads the last row, which an empty list does not have.
    if (_rows.empty()) return out.str() + "Nothing was played.\n";
    const Row& last = _rows.back();
    out << "Played " << Duration(last.playTime) << " over " << Duration(last.gameTime) << " of calendar";
    if (_wallSeconds > 0) out << ", simulated in " << Number(_wallSeconds) << " s of wall time";
    out << "\n\n";
    out << "| goal | calendar | play |\n|---|---|---|\n";
    // Sorted by key, so the table comes out in a stable order. Details "offline x1" and "offline
    // x2" of a claim both count under "claim offline".
    std::map<std::string, int> counts;
    int topLevel = 0;
    for (const Row& r : _rows) {
        if (r.event == "civilization")
            out << "| " << r.detail << " | " << Duration(r.gameTime) << " | " << Duration(r.playTime) << " |\n";
        if (r.event == "level" && r.level > topLevel) topLevel = r.level;
        // Purchases, claims and offers counted by their kind: the first word of the detail.
        if (r.event == "purchase" || r.event == "claim" || r.event == "offer")
            ++counts[r.event + " " + r.detail.substr(0, r.detail.find(' '))];
    }
    // A second pass, because the highest level is known only after the first; the break keeps the
    // row where it was first reached.
    for (const Row& r : _rows) {
        if (r.event == "level" && r.level == topLevel && topLevel > 0) {
            out << "| level " << topLevel << " (highest reached) | " << Duration(r.gameTime) << " | "
                << Duration(r.playTime) << " |\n";
            break;
        }
    }
    out << "\nLongest wait between affordable goals in play: " << Duration(_longestWait) << " (at "
        << Duration(_longestWaitAt) << " of play)\n";
    out << "End: level " << last.level << ", " << last.civilizations << " civilizations, resources "
        << Number(last.resources) << ", income " << Number(last.incomePerSec) << "/s\n\n";
    out << "| what | times |\n|---|---|\n";
    for (const auto& [what, n] : counts)
        out << "| " << what << " | " << n << " |\n";
    return out.str();
}

bool BotReport::Write(const std::filesystem::path& dir, std::string& error, std::string& warning) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists sets no error, so the code is checked and not the return value,
    // which is false in that case too.
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    const auto csv = dir / "timeline.csv";
    {
        // The inner block closes both files before gnuplot opens the table.
        std::ofstream f(csv, std::ios::binary);
        f << Csv();
        std::ofstream s(dir / "summary.txt", std::ios::binary);
        s << Summary();
        if (!f || !s) {
            error = "cannot write into " + dir.string();
            return false;
        }
    }
    // The chart: resources and income on a log scale over the calendar in days, the player level beneath, each
    // civilization's opening marked.
    const auto plot = dir / "progress.gp";
    {
        std::ofstream p(plot, std::ios::binary);
        const double span = _rows.empty() ? 1 : _rows.back().gameTime;
        // The decimal point matters: gnuplot divides two integers as integers, so a mark at
        // 5400/3600 would land on 1, while 5400/3600.0 gives 1.5.
        const std::string unit = span > 2 * 86400 ? "86400.0" : span > 2 * 3600 ? "3600.0" : "60.0";
        const char* unitName = span > 2 * 86400 ? "days" : span > 2 * 3600 ? "hours" : "minutes";
        p << "set terminal pngcairo size 1400,900 font 'DejaVu Sans,11'\n"
          << "set output '" << (dir / "progress.png").string() << "'\n"
          << "set datafile separator ','\n"
          << "set key top left\n"
          << "set multiplot layout 2,1 title '" << _strategy << " player' font ',14'\n"
          << "set xlabel '" << unitName << " since the first start'\n"
          << "set grid\n";
        for (const Row& r : _rows) {
            if (r.event != "civilization") continue;
            p << "set arrow from " << Number(r.gameTime) << "/" << unit << ", graph 0 to " << Number(r.gameTime) << "/"
              << unit << ", graph 1 nohead lc rgb '#aa8844' dt 2\n";
            p << "set label " << Quoted(r.detail) << " at " << Number(r.gameTime) << "/" << unit
              << ", graph 0.95 rotate by 90 right font ',9' tc rgb '#886622'\n";
        }
        // `every ::1` skips the header row, and 1/0 is undefined to gnuplot, which leaves out
        // values a log scale cannot show. The empty file name repeats the one before it. The
        // labels are dropped before the second plot, while the arrows stay for both.
        p << "set logscale y\nset ylabel 'resources, income per second'\nset format y '10^{%T}'\n"
          << "plot '" << csv.string() << "' using ($1/" << unit
          << "):($3 > 0 ? $3 : 1/0) every ::1 with lines lw 2 lc rgb '#3366aa' title 'resources', \\\n"
          << "     '' using ($1/" << unit
          << "):($4 > 0 ? $4 : 1/0) every ::1 with lines lw 2 lc rgb '#cc6633' title 'income per second'\n"
          << "unset logscale y\nset format y '%g'\nset ylabel 'player level'\nunset label\nset yrange [0:*]\n"
          << "plot '' using ($1/" << unit << "):5 every ::1 with steps lw 2 lc rgb '#449944' title 'player level'\n"
          << "unset multiplot\n";
    }
    const int status = RunAndWait({"gnuplot", plot.string()});
    if (status != 0)
        warning = status < 0 ? "gnuplot is not installed: progress.png was not drawn (scripts/setup.sh installs it)"
                             : "gnuplot failed (status " + std::to_string(status) + "): progress.png may be missing";
    return true;
}

} // namespace Tessel::Aeonfold::Bot
