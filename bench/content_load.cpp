// Content load throughput and memory on a generated large pack.
//
// Writes a pack of 100,000 events, 300,000 answers, 600,000 results and 200,000 localization rows
// in three languages to a temporary folder, then measures, taking turns for ROUNDS rounds (7):
//   - `wc -l` over the same files (the floor any loader of these bytes pays),
//   - the full load (read + parse into the tables), in a child process so that its peak resident
//     memory is its own.
// Prints the medians: MB/s for both, the load's ratio to `wc -l`, and its peak RSS against the
// text size.
// Usage: [ROUNDS=n] [THREADS=n] [PART_BYTES=n] bench_content_load [scale]   (scale 1 = the sizes
// above; THREADS and PART_BYTES set the loader's worker threads and part size, to try others)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/content/GamePack.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::uintmax_t WritePack(const fs::path& dir, int scale) {
    fs::create_directories(dir / "tables");
    std::mt19937 rng(42);
    const int events = 100000 * scale;
    auto open = [&](const char* name) { return std::ofstream(dir / "tables" / name, std::ios::binary); };
    {
        auto f = open("events.tsv");
        for (int e = 1; e <= events; ++e)
            f << e << '\t' << rng() % 40 << '\t' << (e % 7 == 0 ? "1$3" : "") << "\t0\t" << rng() % 30 << '\t' << (e % 10) << '\t'
              << (e % 3 == 0 ? "3;15#3;16$42;2*5" : "") << '\t' << (e % 2 ? "1;2*-3$2;15" : "") << "\r\n";
    }
    {
        auto f = open("answers.tsv");
        for (int e = 1; e <= events; ++e)
            for (int a = 1; a <= 3; ++a)
                f << e << '\t' << a << "\tCard_" << rng() % 50 << '\t' << (a == 2) << '\t' << (a == 3 ? "7;4" : "") << '\t'
                  << (a == 1 ? "25;3" : "") << "\r\n";
    }
    {
        auto f = open("results.tsv");
        int result = 1;
        for (int e = 1; e <= events; ++e)
            for (int a = 1; a <= 3; ++a)
                for (int r = 0; r < 2; ++r)
                    f << e << '\t' << a << '\t' << result++ << '\t' << (e % events) + 1 << '\t' << (r == 0 ? "41;1*2" : "") << '\t'
                      << "1;1*-1$6;" << rng() % 6 << "\r\n";
    }
    {
        auto f = open("localization.tsv");
        f << "LocalizeString\tru_RU\ten_US\tde_DE\r\n";
        const char* ru = "Дорога уходит в туман, и фонарь едва освещает камни под ногами.";
        const char* en = "The road fades into fog, and the lantern barely lights the stones.";
        const char* de = "Die Straße verliert sich im Nebel, die Laterne erhellt kaum die Steine.";
        for (int k = 1; k <= 200000 * scale; ++k) f << "EVENT_" << k << "_TEXT\t" << ru << '\t' << en << '\t' << de << "\r\n";
    }
    std::ofstream(dir / "game.json") << R"({"LangSystem": {"LocalizationFiles": ["tables/localization.tsv"],
        "EventsFiles": ["tables/events.tsv"], "EventsAnswerFiles": ["tables/answers.tsv"],
        "EventsAnswerResultsFiles": ["tables/results.tsv"]}})";
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir / "tables")) total += e.file_size();
    return total;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> TableFiles(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir / "tables")) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs `wc -l` over the table files: the floor any loader of these bytes is held against. The
// time is measured around the process, as a shell would.
double WcLines(const std::vector<std::string>& files, std::size_t& lines) {
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(1);
    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        std::vector<char*> argv{const_cast<char*>("wc"), const_cast<char*>("-l")};
        for (const auto& f : files) argv.push_back(const_cast<char*>(f.c_str()));
        argv.push_back(nullptr);
        execvp("wc", argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double s = Seconds(start, Clock::now());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print(stderr, "wc -l failed\n");
        std::exit(1);
    }
    // The last line is the total ("N total") when there are several files.
    auto last = out.rfind('\n', out.size() - 2);
    lines = std::strtoull(out.c_str() + (last == std::string::npos ? 0 : last + 1), nullptr, 10);
    return s;
}

struct Load {
    double seconds = 0;
    double peakMb = 0;
    std::size_t events = 0, texts = 0, errors = 0;
};

// The full load (read + parse into the tables), in a child process so that its peak resident
// memory is its own.
Load LoadPack(const fs::path& dir) {
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(1);
    pid_t child = fork();
    if (child == 0) {
        close(pipefd[0]);
        auto game = std::make_unique<qm::Game>();
        if (const char* threads = std::getenv("THREADS")) game->lang.parallel.threads = static_cast<unsigned>(std::atoi(threads));
        if (const char* part = std::getenv("PART_BYTES")) game->lang.parallel.partBytes = std::strtoull(part, nullptr, 10);
        auto start = Clock::now();
        auto pack = qm::GamePack::Open(dir, game->log);
        game->lang.ReadAssets(pack, game->log);
        game->lang.Load(game->gm, game->log);
        double s = Seconds(start, Clock::now());
        std::string msg = fmt::format("{} {} {} {}", s, game->gm.GameEventsText.size(), game->gm.LocalizeText.size(), game->log.ErrorCount());
        (void)!write(pipefd[1], msg.data(), msg.size());
        _exit(0);
    }
    close(pipefd[1]);
    char buf[256] = {};
    (void)!read(pipefd[0], buf, sizeof buf - 1);
    close(pipefd[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Load load;
    std::sscanf(buf, "%lf %zu %zu %zu", &load.seconds, &load.events, &load.texts, &load.errors);
    load.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0 * 1.048576;
    return load;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int rounds = std::getenv("ROUNDS") ? std::max(1, std::atoi(std::getenv("ROUNDS"))) : 7;
    fs::path dir = fs::temp_directory_path() / fmt::format("quillmark-bench-{}", getpid());
    std::uintmax_t bytes = WritePack(dir, scale);
    double mb = static_cast<double>(bytes) / 1e6;
    const auto files = TableFiles(dir);

    std::size_t lines = 0;
    WcLines(files, lines);  // warm the page cache so every measurement reads from memory
    // The two take turns, so that a change in the machine's load falls on both alike.
    std::vector<double> wc, load, ratio, peak;
    Load last;
    for (int r = 0; r < rounds; ++r) {
        wc.push_back(WcLines(files, lines));
        last = LoadPack(dir);
        load.push_back(last.seconds);
        ratio.push_back(last.seconds / wc.back());
        peak.push_back(last.peakMb);
    }
    const double wcSeconds = Median(wc), loadSeconds = Median(load), peakMb = Median(peak);

    fmt::print("table text:        {:.1f} MB in {} lines ({} events, {} texts, {} load errors)\n", mb, lines, last.events, last.texts,
               last.errors);
    fmt::print("medians of {} rounds:\n", rounds);
    fmt::print("wc -l:             {:.3f} s  {:.0f} MB/s\n", wcSeconds, mb / wcSeconds);
    fmt::print("full load:         {:.3f} s  {:.0f} MB/s\n", loadSeconds, mb / loadSeconds);
    fmt::print("load / wc -l:      {:.1f}x (goal <= 10x; each round's own ratio)\n", Median(ratio));
    fmt::print("load peak RSS:     {:.1f} MB = {:.2f}x the text (goal <= 4x)\n", peakMb, peakMb / mb);
    if (!std::getenv("QM_KEEP")) fs::remove_all(dir); else fmt::print("kept {}\n", dir.string());
    return 0;
}
