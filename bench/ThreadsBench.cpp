// Whole runs of tessograph-compose, started as a user starts it and timed from its start to its
// end, at several --threads counts against --threads 1: 100 A4 pages at 300 dpi in the
// handwritten look saved as PNG files and as one PDF; the tall medium picture as one PNG, against
// the same picture saved as BMP, the floor of writing it durably; and a small picture as BMP and
// as PNG with the default thread count against --threads 1, where the pool should cost nothing.
// The argument is the --threads count, 0 for none given; a run the program refuses is skipped
// with what it said. cpu_s is the processor time the program took, on all its threads.

#include "SampleText.h"
#include "TestFiles.h"
#include "WorkerPool.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tessograph {
namespace {

namespace fs = std::filesystem;

// 100 pages at 300 dpi in the look of PagesArguments, about 13 KB a page.
constexpr std::size_t HundredPagesOfText = 1290 * 1024;

const TemporaryFolder& Folder()
{
    static const TemporaryFolder folder;
    return folder;
}

// Paragraphs of the sample text's words in an order drawn from a fixed seed: the outputs of
// std::mt19937 are the same in every standard library, unlike those of its distributions.
std::string ShuffledWords(std::size_t size)
{
    const std::string sample = LoadTextFile(SAMPLE_TEXT_FILE);
    std::vector<std::string> words;
    std::string word;
    for (const char byte : sample + ' ') {
        if (byte != ' ' && byte != '\r' && byte != '\n') {
            word += byte;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    std::mt19937 generator(20240611);
    std::string text;
    while (text.size() < size) {
        text += words[generator() % words.size()];
        text += generator() % 60 == 0 ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

std::string WriteText(const std::string& name, const std::string& text)
{
    const std::string path = Folder().PathOf(name);
    WriteFileBytes(path, text);
    return path;
}

const std::string& PagesText()
{
    static const std::string path = WriteText("pages.txt", ShuffledWords(HundredPagesOfText));
    return path;
}

const std::string& MediumText()
{
    static const std::string path = WriteText("medium.txt", SampleText(100 * 1024, 1));
    return path;
}

const std::string& SmallText()
{
    static const std::string path = WriteText("small.txt", SampleText(1024, 2));
    return path;
}

std::vector<std::string> PagesArguments()
{
    return { "-g", SAMPLE_GLYPHS_INK_DIR, "-b", "FFFFFF", "-l", "36", "--page", "A4", "--dpi",
        "300", "--pages", "--wrap", "--variants", "--jitter", "1,1", "--spacing-jitter", "1",
        "--line-jitter", "8,2", PagesText() };
}

// The medium and small pictures of the performance corpus: line height 32, a blue background.
std::vector<std::string> PictureArguments(
    const std::string& text, std::int32_t width, std::int32_t height)
{
    return { "-g", SAMPLE_GLYPHS_DIR, "-l", "32", "-b", "3A6EA5", "-W", std::to_string(width), "-H",
        std::to_string(height), text };
}

struct Outcome
{
    bool Succeeded = false;
    std::string Err;
    double Seconds = 0;
    double ProcessorSeconds = 0;
};

double SecondsOf(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Its standard input and output are /dev/null, its standard error a file read afterwards.
Outcome RunCompose(const std::vector<std::string>& arguments)
{
    const std::string err = Folder().PathOf("err");
    std::vector<std::string> all { COMPOSE_EXECUTABLE };
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    rusage usage {};
    const bool waited = spawned == 0 && ::wait4(child, &status, 0, &usage) == child;
    outcome.Seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);

    outcome.Succeeded = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.ProcessorSeconds = SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime);
    outcome.Err = fs::exists(err) ? ReadFileBytes(err) : std::string();
    if (spawned != 0)
        outcome.Err = "could not start " COMPOSE_EXECUTABLE;
    else if (waited && WIFSIGNALED(status))
        outcome.Err += "ended by signal " + std::to_string(WTERMSIG(status));
    return outcome;
}

std::uintmax_t BytesUnder(const fs::path& output)
{
    if (!fs::is_directory(output))
        return fs::file_size(output);
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(output))
        bytes += entry.file_size();
    return bytes;
}

// The page count of a PDF file, as its page tree states it.
std::int64_t PdfPages(const fs::path& pdf)
{
    const std::string content = ReadFileBytes(pdf);
    const std::string count = "/Type /Pages /Count ";
    const std::size_t at = content.find(count);
    return at == std::string::npos ? 0 : std::stoll(content.substr(at + count.size(), 12));
}

enum class Output
{
    File,
    // A folder made anew for each run, for a file per page.
    Folder,
};

// Runs the program once an iteration on the arguments with -o target, and --threads unless the
// argument is 0. What the run leaves is removed before the next starts, outside the time.
void Convert(benchmark::State& state, std::vector<std::string> arguments, const std::string& target,
    Output output)
{
    const fs::path written = Folder().PathOf(output == Output::Folder ? "out" : target);
    const int threads = static_cast<int>(state.range(0));
    if (threads > 0)
        arguments.insert(arguments.begin(), { "--threads", std::to_string(threads) });
    arguments.insert(arguments.begin(),
        { "-o", output == Output::Folder ? (written / target).string() : written.string() });
    double processorSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(written);
        if (output == Output::Folder)
            fs::create_directory(written);
        const Outcome outcome = RunCompose(arguments);
        if (!outcome.Succeeded) {
            std::string said = outcome.Err;
            while (!said.empty() && said.back() == '\n')
                said.pop_back();
            state.SkipWithError(("tessograph-compose failed: " + said).c_str());
            break;
        }
        state.SetIterationTime(outcome.Seconds);
        processorSeconds += outcome.ProcessorSeconds;
    }
    if (state.error_occurred())
        return;
    state.counters["cpu_s"] = processorSeconds / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(BytesUnder(written)) / 1e6;
    if (output == Output::Folder)
        state.counters["pages"] = static_cast<double>(
            std::distance(fs::directory_iterator(written), fs::directory_iterator()));
    else if (written.extension() == ".pdf")
        state.counters["pages"] = static_cast<double>(PdfPages(written));
    fs::remove_all(written);
}

void BM_PagesPng(benchmark::State& state)
{
    Convert(state, PagesArguments(), "p%03d.png", Output::Folder);
}

void BM_PagesPdf(benchmark::State& state)
{
    Convert(state, PagesArguments(), "all.pdf", Output::File);
}

void BM_MediumPng(benchmark::State& state)
{
    Convert(state, PictureArguments(MediumText(), 1312, 41600), "medium.png", Output::File);
}

void BM_MediumBmp(benchmark::State& state)
{
    Convert(state, PictureArguments(MediumText(), 1312, 41600), "medium.bmp", Output::File);
}

void BM_SmallBmp(benchmark::State& state)
{
    Convert(state, PictureArguments(SmallText(), 1248, 416), "small.bmp", Output::File);
}

void BM_SmallPng(benchmark::State& state)
{
    Convert(state, PictureArguments(SmallText(), 1248, 416), "small.png", Output::File);
}

void ThreadCounts(benchmark::internal::Benchmark* benchmark)
{
    for (const int threads : std::set<int> { 1, 2, 4, 8, UsableCores() })
        benchmark->Arg(threads);
}

void OneAndAllThreads(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1);
    if (UsableCores() > 1)
        benchmark->Arg(UsableCores());
}

void DefaultAndOneThread(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(0)->Arg(1);
}

BENCHMARK(BM_PagesPng)
    ->ArgName("threads")
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_PagesPdf)
    ->ArgName("threads")
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_MediumBmp)->ArgName("threads")->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MediumPng)
    ->ArgName("threads")
    ->Apply(OneAndAllThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_SmallBmp)
    ->ArgName("threads")
    ->Apply(DefaultAndOneThread)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_SmallPng)
    ->ArgName("threads")
    ->Apply(DefaultAndOneThread)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
