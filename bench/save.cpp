// Save cost: a game with 30 path snapshots saved through the storage controller (text form plus
// one SQLite transaction with WAL and synchronous=FULL) against writing and fsyncing the same
// bytes to a plain file, in the same run and on the same file system; then reading it back both
// ways. Prints figures; the goal is a save within 2x of the plain write.
//
//   bench_save [DIR] [ROUNDS]     DIR defaults to the system's temporary folder
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/SaveLoadScript.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Builds one large, repeatable record: the live game stands at path 30, and PathData holds one
// snapshot for each path from 1 to 30. The read-back check in main relies on that count of 30.
qm::NodesV2 GameWithSnapshots(int round) {
    qm::NodesV2 n;
    auto fill = [round](qm::NodesV2& r, int path) {
        // One parameter follows the round, so consecutive rounds save different records; round 12
        // stores 2, and the values repeat after ten rounds.
        r.Parameters = {10, 8, 3, 0, 1, round % 10, 7, 2};
        // Shifting by the path makes the lists differ between snapshots: path 1 gives 1001 to
        // 1448, path 30 gives 1030 to 1477.
        for (int i = 0; i < 150; ++i) r.OpenedResults.push_back(1000 + i * 3 + path);
        for (int i = 0; i < 40; ++i) r.FinishedRandomEvents.push_back(500 + i);
        r.Items = {1, 4, 9, 12, 30};
        r.Skills = {2, 5};
        r.Characters = {1, 2, 3, 4, 5, 6, 7, 8};
        r.VisibleParameters = {1, 2, 3};
        for (int k = 1; k <= 6; ++k) r.StatsProgress.set(k, k * 2);
        for (int k = 1; k <= 8; ++k) r.HeroKnown.set(k, 1);
        r.NewDeathTextNums.set(1, qm::NewStatScript(0, {12}));
        r.EventNumChangeWhenCharacteristicX[1].set(0, 900);
        r.HeroNewDescription[2] = {1, 2};
        r.LastPath = path;
    };
    fill(n, 30);
    for (int p = 1; p <= 30; ++p) n.OpenedPaths.push_back(p);
    // Each pass needs a fresh record because fill appends to the result and event lists; reusing
    // one would add another 150 results per path. The snapshots leave their own PathData unfilled,
    // so nesting stops at one level.
    for (int p = 1; p <= 30; ++p) {
        qm::NodesV2 snap;
        fill(snap, p);
        n.PathData.set(p, snap);
    }
    n.FlagProgressData = {"57", "0", "0", "0", "2", "1", "4#7", "1#2"};
    return n;
}

// All three figures are in microseconds, as Micros delivers them.
struct Stats {
    double median = 0, p90 = 0, mean = 0;
};

// Takes its samples by value because it sorts them, leaving the caller's list in round order. It
// needs at least one sample. With 300 samples the median is element 150 and p90 is element 270; an
// even count takes the upper of the two middle values, without averaging.
Stats Summarise(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    Stats s;
    s.median = us[us.size() / 2];
    s.p90 = us[us.size() * 9 / 10];
    for (double v : us) s.mean += v;
    s.mean /= static_cast<double>(us.size());
    return s;
}

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Returns true only if the whole text was written in one call, synced and closed; a short write
// counts as failure.
bool PlainWrite(const std::string& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // fsync stands before the && so that it runs even after a failed write, and ok carries that
    // earlier failure on. The close below follows the same pattern, so the descriptor is released
    // either way.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Gives an empty string if the file can't be opened. A read error ends the loop just as end of
// file does, so the caller has to compare sizes to notice missing bytes.
std::string PlainRead(const std::string& file) {
    std::string out;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

void Print(const char* what, const Stats& s) {
    std::printf("  %-44s median %9.1f us   p90 %9.1f us   mean %9.1f us\n", what, s.median, s.p90, s.mean);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    int rounds = argc > 2 ? std::atoi(argv[2]) : 300;
    // The process id keeps parallel runs apart and lets the final remove_all delete only this
    // run's folder. Database and plain file both live in it, which puts them on the same file
    // system.
    dir /= "qm-bench-save-" + std::to_string(::getpid());
    fs::create_directories(dir);
    const std::string dbFile = (dir / "prefs.sqlite3").string();
    const std::string plainFile = (dir / "plain.txt").string();

    std::string error;
    auto store = qm::SqlitePrefsStore::Open(dbFile, error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    qm::GameManager gm;
    for (int k = 1; k <= 8; ++k) gm.CharacteristicsText.set(k, qm::Characteristics{});
    gm.ChapterNum = 3;
    gm.MusicTracks = {2, 5};
    qm::LangSystem lang;
    qm::Log log;
    qm::SaveLoadScript storage;
    storage.Connect(gm, lang, log, store.get());
    storage.DeviceLocale = [] { return std::string("en_US"); };
    storage.Awake();
    storage.Start();

    std::vector<double> textUs, saveUs, plainUs, readDbUs, readPlainUs;
    std::size_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        // The record is built before the clock starts, so its cost enters none of the figures.
        storage.Nodes = GameWithSnapshots(round);

        auto t0 = Clock::now();
        std::string text = qm::SaveMobGame(storage.Nodes, true, gm);
        auto t1 = Clock::now();
        textUs.push_back(Micros(t0, t1));

        // What the game does on a save: both texts and one transaction.
        t0 = Clock::now();
        if (!storage.Save(storage.Nodes, qm::SaveKind::Game, 0)) {
            std::fprintf(stderr, "save failed: %s\n", storage.LastSaveError().c_str());
            return 1;
        }
        t1 = Clock::now();
        saveUs.push_back(Micros(t0, t1));

        // The same bytes to a plain file, fsynced.
        std::string same = text + qm::SaveMobData(storage.NodesData, gm.ReservedFlag);
        // Only the last round's size is kept for the report. The joined text is ready before the
        // clock restarts, so the plain figure covers just open, write, fsync and close.
        bytes = same.size();
        t0 = Clock::now();
        if (!PlainWrite(plainFile, same)) {
            std::perror("plain write");
            return 1;
        }
        t1 = Clock::now();
        plainUs.push_back(Micros(t0, t1));

        // Reading back: the slot decoded into a record, against reading the plain file.
        qm::NodesV2 back;
        t0 = Clock::now();
        qm::SaveState state = storage.Load(back, qm::SaveKind::Game, 0, {.displayOnly = true});
        t1 = Clock::now();
        readDbUs.push_back(Micros(t0, t1));
        // Checked after the clock has stopped; the snapshot count shows that the nested records
        // were decoded too.
        if (state != qm::SaveState::Stored || back.PathData.size() != 30) {
            std::fprintf(stderr, "read back failed\n");
            return 1;
        }
        // This file was written moments ago, so the system may serve it from its page cache and
        // not from the disk.
        t0 = Clock::now();
        std::string plain = PlainRead(plainFile);
        t1 = Clock::now();
        readPlainUs.push_back(Micros(t0, t1));
        if (plain.size() != same.size()) return 1;
    }

    Stats text = Summarise(textUs), save = Summarise(saveUs), plain = Summarise(plainUs);
    Stats readDb = Summarise(readDbUs), readPlain = Summarise(readPlainUs);
    std::printf("save of a game with 30 path snapshots: %zu bytes (slot + profile), %d rounds, in %s\n", bytes, rounds,
                dir.string().c_str());
    Print("SaveMobGame alone", text);
    Print("Save: both texts + SQLite commit", save);
    Print("same bytes: write + fsync to a plain file", plain);
    // Medians keep a few slow syncs from swaying the ratio: 3000 us against 1500 us prints 2.00x,
    // just within the goal.
    std::printf("  ratio save / plain write (median): %.2fx   (goal <= 2x)\n", save.median / plain.median);
    Print("read back: SQLite read + LoadMobGame", readDb);
    Print("read back: plain file read", readPlain);
    // The store is released first, so the folder isn't deleted while the store still holds its
    // database.
    store.reset();
    fs::remove_all(dir);
    return 0;
}
