// Crash safety of saving on the real store: a child process keeps saving changing records, the
// parent kills it with SIGKILL at random moments and then checks every key. Each must decode to a
// complete record, either the one before the save that was cut or the one after it; the slot and
// the profile, written in one transaction, must always belong to the same save; and nothing saved
// may go missing or go back in time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "game/persistence/SaveLoadScript.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Every value of save `gen` follows from gen, so a reader can tell a complete record from a torn
// one. Records grow with gen (more results, up to 30 snapshots) so that saves span many pages.
void FillGame(NodesV2& n, std::vector<int>& parameters, int gen) {
    parameters = {gen, gen % 97, 3};
    n.OpenedResults.clear();
    for (int i = 0; i < 50 + gen % 400; ++i) n.OpenedResults.push_back(gen * 7 + i);
    n.Items = {gen};
    n.LastPath = 1 + gen % 30;
    n.PathData.clear();
    for (int p = 1; p <= gen % 31; ++p) {
        NodesV2 snap;
        snap.Parameters = {gen, p};
        snap.Items.assign(20, gen);
        n.PathData.set(p, snap);
    }
}

// The save number of a record, or -1 when the record is not one the child wrote whole.
int GenerationOf(const NodesV2& n) {
    if (n.Parameters.size() != 3 || n.Items.size() != 1) return -1;
    int gen = n.Parameters[0];
    if (n.Items[0] != gen || n.Parameters[1] != gen % 97 || n.LastPath != 1 + gen % 30) return -1;
    if (n.OpenedResults.size() != static_cast<std::size_t>(50 + gen % 400)) return -1;
    for (std::size_t i = 0; i < n.OpenedResults.size(); ++i)
        if (n.OpenedResults[i] != gen * 7 + static_cast<int>(i)) return -1;
    if (n.PathData.size() != static_cast<std::size_t>(gen % 31)) return -1;
    for (const auto& [p, snap] : n.PathData)
        if (snap.Parameters != std::vector<int>{gen, p} || snap.Items != std::vector<int>(20, gen)) return -1;
    return gen;
}

[[noreturn]] void Child(const fs::path& file, unsigned seed) {
    std::string error;
    auto store = SqlitePrefsStore::Open(file, error);
    if (!store) ::_exit(3);
    GameManager gm;
    for (int k = 1; k <= 3; ++k) gm.CharacteristicsText.set(k, Characteristics{});
    LangSystem lang;
    Log log;
    SaveLoadScript s;
    s.Connect(gm, lang, log, store.get());
    s.DeviceLocale = [] { return std::string("en_US"); };
    s.Awake();
    if (!s.Start()) ::_exit(4);
    int gen = s.NodesData.Titles.empty() ? 0 : s.NodesData.Titles[0];
    std::mt19937 rng(seed);
    for (;;) {
        ++gen;
        FillGame(s.Nodes, gm.Parameters, gen);
        s.NodesData.Titles = {gen};
        if (rng() % 3 == 0) {
            // A manual save into slot 1 writes the map checkpoint copy.
            s.MapCheckpointNodes = NodesV2(s.Nodes, true, false);
            s.MapCheckpointNodes.Parameters = gm.Parameters;
            if (!s.Save(s.MapCheckpointNodes, SaveKind::Game, 1)) ::_exit(5);
        } else if (!s.SaveGame(s.Nodes, false)) {
            ::_exit(5);
        }
    }
}

TEST(SaveCrash, KilledWhileSavingEveryKeyIsTheOldOrTheNewRecord) {
    const fs::path dir = fs::temp_directory_path() / ("qm-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.sqlite3";
    std::mt19937 rng(1234);

    const int trials = 200;
    int lost = 0, damaged = 0, landed = 0, childFailures = 0;
    int lastProfile = 0, lastSlot1 = 0;
    for (int trial = 0; trial < trials; ++trial) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) Child(file, rng());
        // Kill at a random moment: mostly mid-stream, sometimes right at start-up.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++childFailures;

        std::string error;
        auto store = SqlitePrefsStore::Open(file, error);
        ASSERT_TRUE(store) << "trial " << trial << ": " << error;
        GameManager gm;
        LangSystem lang;
        Log log;
        SaveLoadScript s;
        s.Connect(gm, lang, log, store.get());

        int profile = 0, slot0 = -1, slot1 = 0;
        if (s.SaveStateOf(SaveKind::Profile, 0) == SaveState::Stored) {
            s.Load(s.Nodes, SaveKind::Profile, 0);
            profile = s.NodesData.Titles.empty() ? 0 : s.NodesData.Titles[0];
        } else if (s.SaveExists(SaveKind::Profile, 0)) {
            ++damaged;
        }
        for (int slot : {0, 1}) {
            SaveState state = s.SaveStateOf(SaveKind::Game, slot);
            if (state == SaveState::Missing) continue;
            NodesV2 n;
            if (state != SaveState::Stored || s.Load(n, SaveKind::Game, slot, {.displayOnly = true}) != SaveState::Stored ||
                GenerationOf(n) < 0) {
                ++damaged;
                continue;
            }
            (slot == 0 ? slot0 : slot1) = GenerationOf(n);
        }
        // The profile is written with every save; slot 1 only with manual ones.
        if (profile < lastProfile || slot1 < lastSlot1) ++lost;
        if (lastSlot1 > 0 && slot1 == 0) ++lost;
        // Slot and profile land together: one of them carries the latest save's number.
        if (profile > 0 && slot0 != profile && slot1 != profile) ++damaged;
        if (profile > lastProfile) ++landed;
        lastProfile = profile;
        lastSlot1 = slot1;
        EXPECT_EQ(log.ErrorCount(), 0) << "trial " << trial;
    }
    std::printf("crash test: %d trials, %d with new saves, %d saves lost, %d damaged, %d saves in all\n", trials, landed, lost, damaged,
                lastProfile);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(childFailures, 0);
    EXPECT_GT(landed, trials / 10) << "kills must land between or inside saves, not only before the first";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
