// The look of ink over paper against a plain conversion of the same 100 KB text: each blend
// alone, and multiply with an ink over tiled paper with rules, each run a whole conversion
// (walk, lookups, picture) as ComposeText does it.

#include "Bitmap.h"
#include "ComposeText.h"
#include "GlyphLibrary.h"
#include "GlyphPainter.h"
#include "GrainyPaper.h"
#include "Paper.h"
#include "Rules.h"
#include "SampleText.h"
#include "TextExtent.h"
#include "TextWalk.h"

#include <benchmark/benchmark.h>

namespace tessograph {
namespace {

const Pixel Background = OpaquePixel(0xF4, 0xEE, 0xDC);
const Pixel Ink = OpaquePixel(0x1C, 0x2E, 0x7A);
const Pixel RuleColour = OpaquePixel(0xA8, 0xC4, 0xE0);
constexpr std::int32_t LineHeight = 34;

ComposeSettings Settings(std::int32_t width, std::int32_t height)
{
    return { width, height, std::to_string(LineHeight), Background, SAMPLE_GLYPHS_DIR, {} };
}

struct Job
{
    std::string Text;
    ComposeSettings Settings;
};

const Job& SmallJob()
{
    static const Job job = [] {
        std::string text = SampleText(100 * 1024, 8);
        GlyphLibrary library;
        const TextExtent extent = MeasureText(text, Settings(0, 0), library);
        return Job { text,
            Settings(static_cast<std::int32_t>(extent.Width),
                static_cast<std::int32_t>(extent.Height)) };
    }();
    return job;
}

struct Look
{
    InkSettings Ink;
    bool PaperAndRules = false;
};

void Convert(const Job& job, const Look& look, const Bitmap& paper)
{
    const ComposeSettings& settings = job.Settings;
    Bitmap picture(settings.Width, settings.Height, settings.Background);
    if (look.PaperAndRules) {
        TilePaper(picture, paper);
        DrawRules(picture, { LineHeight - 1, LineHeight, RuleColour });
        DrawMarginRule(picture, { 40, OpaquePixel(0xE0, 0x60, 0x60) });
    }
    GlyphLibrary library;
    GlyphPainter painter(look.Ink);
    TextWalk walk(settings, library);
    walk.Run(job.Text, [&](const Glyph& glyph, std::int64_t x, std::int64_t y) {
        painter.Draw(picture, glyph, x, y);
    });
    benchmark::DoNotOptimize(picture.Row(0));
}

void LookRun(benchmark::State& state, const Look& look)
{
    const Job& job = SmallJob();
    const Bitmap paper = MakePaper();
    for (auto _ : state)
        Convert(job, look, paper);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void BM_PlainConversion_100KB(benchmark::State& state)
{
    const Job& job = SmallJob();
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, job.Text, job.Settings, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void BM_Multiply_100KB(benchmark::State& state)
{
    LookRun(state, { { GlyphBlend::Multiply, std::nullopt }, false });
}

void BM_Ink_100KB(benchmark::State& state)
{
    LookRun(state, { { GlyphBlend::Over, Ink }, false });
}

void BM_InkMultiply_100KB(benchmark::State& state)
{
    LookRun(state, { { GlyphBlend::Multiply, Ink }, false });
}

void BM_InkMultiplyPaperRules_100KB(benchmark::State& state)
{
    LookRun(state, { { GlyphBlend::Multiply, Ink }, true });
}

BENCHMARK(BM_PlainConversion_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Multiply_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ink_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InkMultiply_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InkMultiplyPaperRules_100KB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
