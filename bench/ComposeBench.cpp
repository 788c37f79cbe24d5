// ComposeText against a floor: the same layout drawn by plain row copies from glyphs already
// decoded. Counters report the memory a conversion adds, to show that it is the picture plus
// the decoded glyphs. The fitted runs set the cost of measuring a text before
// composing it against composing at the size the measurement gives; the paged runs, the cost
// of wrapping against composing as many pixels without it.

#include "Bitmap.h"
#include "ComposePages.h"
#include "ComposeText.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "SampleText.h"
#include "TextExtent.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace tessograph {
namespace {

// The memory the process holds in RAM: a large picture is mapped apart from the heap.
std::size_t ResidentBytes()
{
    std::size_t total = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Not black: a black picture's pages would stay the system's zero pages and never count.
const Pixel Background = OpaquePixel(0x3A, 0x6E, 0xA5);

constexpr std::int32_t LineHeight = 34;

ComposeSettings Settings(std::int32_t width, std::int32_t height,
    const std::string& lineHeight = std::to_string(LineHeight))
{
    return { width, height, lineHeight, Background, SAMPLE_GLYPHS_DIR, {} };
}

struct Job
{
    std::string Text;
    std::int32_t Width;
    std::int32_t Height;
};

const Job& SmallJob()
{
    static const Job job = [] {
        Job j { SampleText(100 * 1024, 8), 0, 0 };
        // The picture holds all of the text.
        GlyphLibrary library;
        const TextExtent extent = MeasureText(j.Text, Settings(0, 0), library);
        j.Width = static_cast<std::int32_t>(extent.Width);
        j.Height = static_cast<std::int32_t>(extent.Height);
        return j;
    }();
    return job;
}

const Job& LargeJob()
{
    static const Job job { SampleText(2 * 1024 * 1024, 8), 4096, 8192 };
    return job;
}

struct Placement
{
    const Bitmap* Glyph;
    std::int64_t X;
    std::int64_t Y;
};

// The layout of a text computed once, outside the timing, from glyphs decoded up front.
std::vector<Placement> Layout(const std::string& text, GlyphLibrary& library)
{
    std::vector<Placement> placements;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const char byte : text) {
        if (byte == '\r') {
            y += LineHeight;
            x = 0;
        }
        const Glyph* glyph = library.Find(
            SAMPLE_GLYPHS_DIR, GlyphNameFor(static_cast<unsigned char>(byte), TSymbolTable {}));
        if (glyph) {
            placements.push_back({ &glyph->Pixels, x, y });
            x += glyph->Width;
        }
    }
    return placements;
}

void CopyRows(Bitmap& image, const Placement& p)
{
    const std::int64_t left = std::max<std::int64_t>(p.X, 0);
    const std::int64_t top = std::max<std::int64_t>(p.Y, 0);
    const std::int64_t right = std::min<std::int64_t>(p.X + p.Glyph->Width(), image.Width());
    const std::int64_t bottom = std::min<std::int64_t>(p.Y + p.Glyph->Height(), image.Height());
    if (left >= right || top >= bottom)
        return;
    constexpr std::int64_t bytes = Bitmap::BytesPerPixel;
    for (std::int64_t row = top; row < bottom; ++row)
        std::memcpy(image.Row(static_cast<std::int32_t>(row)) + left * bytes,
            p.Glyph->Row(static_cast<std::int32_t>(row - p.Y)) + (left - p.X) * bytes,
            static_cast<std::size_t>((right - left) * bytes));
}

void ReportHeap(benchmark::State& state, std::size_t bytes, const Job& job)
{
    const double picture = static_cast<double>(Bitmap::StrideFor(job.Width)) * job.Height;
    state.counters["memory_MB_per_run"] = static_cast<double>(bytes) / 1e6;
    state.counters["picture_MB"] = picture / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void ComposeTextRun(benchmark::State& state, const Job& job)
{
    const ComposeSettings settings = Settings(job.Width, job.Height);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        const std::size_t startBytes = ResidentBytes();
        ComposeText(picture, job.Text, settings, pen);
        bytes = ResidentBytes() - startBytes;
        benchmark::DoNotOptimize(picture->Row(0));
    }
    ReportHeap(state, bytes, job);
}

void FloorRun(benchmark::State& state, const Job& job)
{
    GlyphLibrary library;
    const std::vector<Placement> placements = Layout(job.Text, library);
    for (auto _ : state) {
        Bitmap image(job.Width, job.Height, Background);
        for (const Placement& p : placements)
            CopyRows(image, p);
        benchmark::DoNotOptimize(image.Row(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void BM_ComposeText_100KB(benchmark::State& state)
{
    ComposeTextRun(state, SmallJob());
}

void BM_Floor_100KB(benchmark::State& state)
{
    FloorRun(state, SmallJob());
}

void BM_ComposeText_2MB(benchmark::State& state)
{
    ComposeTextRun(state, LargeJob());
}

void BM_Floor_2MB(benchmark::State& state)
{
    FloorRun(state, LargeJob());
}

// At 34 pixels a line the 2 MB text is far beyond what one BMP file can hold; at one pixel
// a line its picture has about the pixels of LargeJob's. At -34 every line but the first
// lies above the picture, so drawing is nearly free and the measuring walk weighs most.
struct FitJob
{
    std::string LineHeight;
    TextExtent Extent;
};

FitJob Fitted(const std::string& lineHeight)
{
    GlyphLibrary library;
    return { lineHeight, MeasureText(LargeJob().Text, Settings(0, 0, lineHeight), library) };
}

const FitJob& OverlappingLines()
{
    static const FitJob job = Fitted("1");
    return job;
}

const FitJob& LinesAbove()
{
    static const FitJob job = Fitted("-34");
    return job;
}

void SetFitCounters(benchmark::State& state, const FitJob& job)
{
    state.counters["width"] = static_cast<double>(job.Extent.Width);
    state.counters["height"] = static_cast<double>(job.Extent.Height);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeJob().Text.size()));
}

// What --fit does: one library for the measuring walk and the composition.
void FitRun(benchmark::State& state, const FitJob& job)
{
    for (auto _ : state) {
        GlyphLibrary library;
        ComposeSettings settings = Settings(0, 0, job.LineHeight);
        const TextExtent extent = MeasureText(LargeJob().Text, settings, library);
        CheckImageSize(extent.Width, extent.Height);
        settings.Width = static_cast<std::int32_t>(extent.Width);
        settings.Height = static_cast<std::int32_t>(extent.Height);
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, LargeJob().Text, settings, pen, library);
        benchmark::DoNotOptimize(picture->Row(0));
    }
    SetFitCounters(state, job);
}

void GivenSizeRun(benchmark::State& state, const FitJob& job)
{
    const ComposeSettings settings = Settings(static_cast<std::int32_t>(job.Extent.Width),
        static_cast<std::int32_t>(job.Extent.Height), job.LineHeight);
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, LargeJob().Text, settings, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
    SetFitCounters(state, job);
}

void BM_Fit_2MB(benchmark::State& state)
{
    FitRun(state, OverlappingLines());
}

void BM_GivenSize_2MB(benchmark::State& state)
{
    GivenSizeRun(state, OverlappingLines());
}

void BM_Fit_2MB_LinesAbove(benchmark::State& state)
{
    FitRun(state, LinesAbove());
}

void BM_GivenSize_2MB_LinesAbove(benchmark::State& state)
{
    GivenSizeRun(state, LinesAbove());
}

// The 2 MB text wrapped into pages 800 pixels wide, where nearly every line of it wraps,
// against the same text without wrap on pages just as many pixels in all: as wide as the
// wrapped pages are many for each unwrapped one, so that about every glyph is drawn in both.
constexpr std::int32_t WrapWidth = 800;
constexpr std::int32_t PageHeight = 1000;

struct PagesJob
{
    ComposeSettings Settings;
    std::int64_t Pages = 0;
};

PagesJob Paged(std::int32_t width, bool wrap)
{
    PagesJob job { Settings(width, PageHeight), 0 };
    job.Settings.Layout.Wrap = wrap;
    job.Settings.Layout.Pages = true;
    GlyphLibrary library;
    job.Pages = CountPages(LargeJob().Text, job.Settings, library);
    return job;
}

const PagesJob& WrappedPages()
{
    static const PagesJob job = Paged(WrapWidth, true);
    return job;
}

const PagesJob& UnwrappedPages()
{
    static const PagesJob job = [] {
        const std::int64_t pages = Paged(WrapWidth, false).Pages;
        return Paged(static_cast<std::int32_t>(WrapWidth * WrappedPages().Pages / pages), false);
    }();
    return job;
}

void PagesRun(benchmark::State& state, const PagesJob& job)
{
    for (auto _ : state) {
        GlyphLibrary library;
        ComposePages(LargeJob().Text, job.Settings, library,
            [](const Bitmap& page) { benchmark::DoNotOptimize(page.Row(0)); });
    }
    state.counters["pages"] = static_cast<double>(job.Pages);
    state.counters["page_width"] = job.Settings.Width;
    state.counters["pixels_M"]
        = static_cast<double>(job.Pages) * job.Settings.Width * job.Settings.Height / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeJob().Text.size()));
}

void BM_WrappedPages_2MB(benchmark::State& state)
{
    PagesRun(state, WrappedPages());
}

void BM_UnwrappedPages_2MB(benchmark::State& state)
{
    PagesRun(state, UnwrappedPages());
}

BENCHMARK(BM_ComposeText_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeText_2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fit_2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GivenSize_2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fit_2MB_LinesAbove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GivenSize_2MB_LinesAbove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrappedPages_2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnwrappedPages_2MB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
