#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tessel::Aeonfold::Bot {

// What a bot's run looked like: a timeline of samples and events, and the figures of its summary. Written as
// `timeline.csv`, `progress.png` (drawn by gnuplot) and `summary.txt` into the report folder.
class BotReport {
public:
    struct Row {
        double gameTime = 0; // calendar seconds since the first start, time away included
        double playTime = 0; // seconds with the game open
        double resources = 0;
        double incomePerSec = 0;
        int level = 0;
        int civilizations = 0;
        std::string event; // "sample", "purchase", "civilization", "level", "claim", "offer", "session-start", ...
        std::string detail;
    };

    void Add(Row row);
    const std::vector<Row>& Rows() const { return _rows; }

    // A goal became affordable again after `waited` seconds of play without one.
    void NoteWait(double waited, double atPlayTime);
    double LongestWait() const { return _longestWait; }
    double LongestWaitAt() const { return _longestWaitAt; }

    void SetStrategy(std::string strategy) { _strategy = std::move(strategy); }
    void SetSimulatedWallSeconds(double seconds) { _wallSeconds = seconds; }

    std::string Summary() const;
    std::string Csv() const;
    // Writes the three files; false with the reason when the folder cannot be written. A missing gnuplot only
    // leaves the chart out, with the reason in `warning`.
    bool Write(const std::filesystem::path& dir, std::string& error, std::string& warning) const;

    static std::string Duration(double seconds);

private:
    std::vector<Row> _rows;
    double _longestWait = 0;
    double _longestWaitAt = 0;
    double _wallSeconds = 0;
    std::string _strategy;
};

} // namespace Tessel::Aeonfold::Bot
