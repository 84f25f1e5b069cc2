/*
 * Tries each font, picture and sound of a pack once and logs the ones that fail. Fonts are opened
 * one after another on the calling thread, through the platform. Pictures and sounds become a list
 * of jobs, which RunAll shares out between threads. Each job keeps its own error text, and only
 * after the threads are joined does CheckAssets write those texts to the log, in the order the
 * jobs were added.
 */
#include "app/check/AssetCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "platform/SdlAudio.h"
#include "platform/SdlImageLoader.h"

namespace qm::app::check {

namespace {

// The pack's names for a file: relative to the pack folder, as the author wrote them.
std::string InPack(const GamePack& pack, const std::filesystem::path& file) {
    // lexically_relative works on the text of the paths alone. It gives an empty path when there
    // is no relative form, and one starting with ".." for a file outside Root; both cases fall
    // back to the full path.
    auto relative = file.lexically_relative(pack.Root);
    return relative.empty() || *relative.begin() == ".." ? file.string() : relative.generic_string();
}

std::vector<std::string> Names(const nlohmann::json& section, const char* key) {
    std::vector<std::string> out;
    if (auto it = section.find(key); it != section.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

struct Job {
    std::filesystem::path file;
    std::string (*decode)(const std::filesystem::path&);
    std::string error;
};

// Runs every job on a few threads (the machine may be shared, so not all its cores).
void RunAll(std::vector<Job>& jobs) {
    // The shared counter hands each index to exactly one thread, so no two threads write the same
    // error field. The jobs vector must keep its size while they run.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) jobs[i].error = jobs[i].decode(jobs[i].file);
    };
    // hardware_concurrency may return 0, which the clamp turns into 1. The loop below starts at 1
    // because the calling thread works too: with 2 jobs and 4 allowed threads, one extra thread
    // starts.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t)
        pool.emplace_back([&work] {
            work();
            EndSdlWorkerThread();
        });
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

void CheckAssets(const LoadedPack& loaded, SdlPlatform& platform, Log& out) {
    const GamePack& pack = loaded.pack;
    const auto& canvas = pack.Section("GameCanvas");

    // [SECTION] Fonts, opened the way texts find them.
    std::set<std::string> fontsSeen;
    for (const char* key : {"Fonts", "RichTextFonts"})
        for (const auto& name : Names(canvas, key)) {
            // One set serves both lists, so a font named in both is reported once, under Fonts.
            if (!fontsSeen.insert(name).second) continue;
            std::string file;
            std::string problem = platform.FontProblem(name, file);
            if (problem.empty()) continue;
            // Matched by its exact wording: if FontProblem words it differently, the finding falls
            // through to the other message.
            if (problem == "no such font in the pack")
                out.Error(
                    fmt::format("GameCanvas.{} names font {}, which is not in the pack; its texts would use the default font", key, name),
                    GamePack::FileName);
            else
                out.Error(problem, InPack(pack, file));
        }

    // [SECTION] Pictures and sounds, decoded.
    std::vector<Job> jobs;
    std::error_code ec;
    auto sprites = pack.Resolve("sprites");
    if (std::filesystem::is_directory(sprites, ec)) {
        std::vector<std::filesystem::path> pictures;
        // The same files the game looks pictures up in (FolderSprites): NAME.png and NAME.jpg.
        for (const auto& entry : std::filesystem::directory_iterator(sprites, ec)) {
            auto ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".jpg") pictures.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes the order of the errors repeatable.
        std::sort(pictures.begin(), pictures.end());
        for (auto& p : pictures) jobs.push_back({p, &CheckPictureFile, {}});
    }
    std::set<std::filesystem::path> soundsSeen;
    for (const char* key : {"Music", "Sounds"})
        for (const auto& name : Names(canvas, key)) {
            Log quiet;  // the same finding is worded for the check's report below
            auto inside = pack.ResolveSetting(name, std::string("GameCanvas.") + key, quiet);
            if (!inside) {
                out.Error(fmt::format("GameCanvas.{} \"{}\" must name a file inside the pack folder", key, name), GamePack::FileName);
                continue;
            }
            auto file = *inside;
            // Compared by resolved path, so a file listed under both Music and Sounds is decoded
            // once and, when missing, reported once.
            if (!soundsSeen.insert(file).second) continue;
            if (!std::filesystem::exists(file, ec))
                out.Error(fmt::format("GameCanvas.{} names {}, which is not in the pack; it would stay silent", key, name),
                          GamePack::FileName);
            else if (platform.audioReal())
                jobs.push_back({file, &CheckSoundFile, {}});
        }
    RunAll(jobs);
    for (const auto& job : jobs)
        if (!job.error.empty()) out.Error(job.error, InPack(pack, job.file));
}

}  // namespace qm::app::check
