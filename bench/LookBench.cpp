// The handwritten look against the plain conversion: the 100 KB text on the ink set, once as it
// is and once with variants and every jitter, on pictures of one size, so that the difference
// is what choosing and placing with the look costs.

#include "Bitmap.h"
#include "ComposeText.h"
#include "GlyphLibrary.h"
#include "SampleText.h"
#include "TextExtent.h"

#include <benchmark/benchmark.h>

namespace tessograph {
namespace {

const Pixel Paper = OpaquePixel(0xFF, 0xFF, 0xFF);

ComposeSettings PlainSettings()
{
    static const ComposeSettings settings = [] {
        ComposeSettings s { 0, 0, "34", Paper, SAMPLE_GLYPHS_DIR, {} };
        GlyphLibrary library;
        const TextExtent extent = MeasureText(SampleText(100 * 1024, 8), s, library);
        s.Width = static_cast<std::int32_t>(extent.Width);
        s.Height = static_cast<std::int32_t>(extent.Height);
        return s;
    }();
    return settings;
}

ComposeSettings LookSettingsOn()
{
    ComposeSettings settings = PlainSettings();
    settings.Look.Variants = true;
    settings.Look.Jitter = { 2, 2 };
    settings.Look.SpacingJitter = 2;
    settings.Look.LineJitter = { 4, 3 };
    return settings;
}

void ComposeRun(benchmark::State& state, const ComposeSettings& settings)
{
    const std::string text = SampleText(100 * 1024, 8);
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, text, settings, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
    state.counters["width"] = settings.Width;
    state.counters["height"] = settings.Height;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Plain_100KB(benchmark::State& state)
{
    ComposeRun(state, PlainSettings());
}

void BM_VariantsAndJitter_100KB(benchmark::State& state)
{
    ComposeRun(state, LookSettingsOn());
}

BENCHMARK(BM_Plain_100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariantsAndJitter_100KB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
