// The whole path of a PNG conversion in the look of ink over paper against a plain one of the
// same 100 KB text and picture size: compose, then encode the PNG, as tessograph-compose does
// short of the file. The look is multiply with an ink over tiled paper, rules on the line grid
// and a margin rule, on the dark-on-light glyphs it is meant for; the goal is at most twice
// the plain conversion.

#include "ComposeText.h"
#include "GlyphLibrary.h"
#include "GrainyPaper.h"
#include "PngWriter.h"
#include "SampleText.h"
#include "TextExtent.h"

#include <benchmark/benchmark.h>

namespace tessograph {
namespace {

constexpr std::int32_t LineHeight = 34;
constexpr std::int32_t Margin = 48;

struct Job
{
    std::string Text;
    ComposeSettings Settings;
    Bitmap Paper;
};

// Sized to hold the whole text within the margins.
const Job& Plain()
{
    static const Job job = [] {
        Job made { SampleText(100 * 1024, 8),
            { 0, 0, std::to_string(LineHeight), OpaquePixel(0xFF, 0xFF, 0xFF),
                SAMPLE_GLYPHS_INK_DIR, {} },
            Bitmap() };
        made.Settings.Layout.Margins = { Margin, Margin / 2, 0, 0 };
        GlyphLibrary library;
        const TextExtent extent = MeasureText(made.Text, made.Settings, library);
        made.Settings.Width = static_cast<std::int32_t>(extent.Width + Margin / 2);
        made.Settings.Height = static_cast<std::int32_t>(extent.Height + Margin / 2);
        return made;
    }();
    return job;
}

const Job& InkOverPaper()
{
    static const Job job = [] {
        Job made = Plain();
        made.Settings.Ink = { GlyphBlend::Multiply, OpaquePixel(0x1C, 0x2E, 0x7A) };
        made.Paper = MakePaper();
        PaperSettings& paper = made.Settings.Paper;
        paper.Rules = RuledLines { true, 0, OpaquePixel(0xA8, 0xC4, 0xE0), std::nullopt };
        paper.MarginRule = MarginLine { Margin - 8, OpaquePixel(0xE0, 0x60, 0x60) };
        return made;
    }();
    return job;
}

void ConvertToPng(benchmark::State& state, const Job& job)
{
    std::size_t fileSize = 0;
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        GlyphLibrary library;
        ComposeText(picture, job.Text, job.Settings, pen, library, job.Paper);
        const std::string png = EncodePng(*picture);
        fileSize = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pixels_M"]
        = static_cast<double>(job.Settings.Width) * job.Settings.Height / 1e6;
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void BM_PlainToPng_100KB(benchmark::State& state)
{
    ConvertToPng(state, Plain());
}

void BM_InkOverRuledPaperToPng_100KB(benchmark::State& state)
{
    ConvertToPng(state, InkOverPaper());
}

BENCHMARK(BM_PlainToPng_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InkOverRuledPaperToPng_100KB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
