// Reading a glyph set's metrics, and what placing glyphs by them costs a composition: the 100 KB
// text of ComposeBench drawn with the sample set, without metrics and with its metrics.fnt and
// kerning, on a picture of the same size.

#include "ComposeText.h"
#include "Cp1251.h"
#include "GlyphLibrary.h"
#include "MetricsFile.h"
#include "SampleText.h"
#include "TestFiles.h"
#include "TextExtent.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace tessograph {
namespace {

// A set of 256 characters, every byte's, and 1,000 pairs among them, as a generator writes it.
std::string GeneratedMetrics()
{
    std::string text = "info face=\"generated\" size=25 bold=0 italic=0 charset=\"\" unicode=1 "
                       "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n"
                       "common lineHeight=32 base=24 scaleW=512 scaleH=512 pages=1 packed=0\n"
                       "page id=0 file=\"glyphs.png\"\n"
                       "chars count=256\n";
    for (int byte = 0; byte < 256; ++byte) {
        const int column = byte % 16;
        const int row = byte / 16;
        text += "char id=" + std::to_string(Cp1251ToUnicode(static_cast<unsigned char>(byte)))
            + " x=" + std::to_string(column * 32) + " y=" + std::to_string(row * 32)
            + " width=20 height=32 xoffset=" + std::to_string(byte % 3 - 1)
            + " yoffset=" + std::to_string(byte % 5) + " xadvance=" + std::to_string(8 + byte % 13)
            + " page=0 chnl=15\n";
    }
    text += "kernings count=1000\n";
    for (int i = 0; i < 1000; ++i) {
        // Distinct pairs: 40 firsts, 25 seconds each.
        const auto first = static_cast<unsigned char>(0x30 + i / 25 * 5);
        const auto second = static_cast<unsigned char>(0x30 + i % 25 * 8);
        text += "kerning first=" + std::to_string(Cp1251ToUnicode(first))
            + " second=" + std::to_string(Cp1251ToUnicode(second))
            + " amount=" + std::to_string(-(i % 4) - 1) + "\n";
    }
    return text;
}

void BM_ReadMetricsFile_256Characters_1000Pairs(benchmark::State& state)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("metrics.fnt");
    const std::string text = GeneratedMetrics();
    WriteFileBytes(path, text);
    std::size_t pairs = 0;
    for (auto _ : state) {
        const GlyphMetrics metrics = ReadMetricsFile(path);
        pairs = metrics.Pairs().size();
        benchmark::DoNotOptimize(metrics.Kerns());
    }
    if (pairs != 1000)
        state.SkipWithError("the generated file lost pairs");
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1e3;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

const Pixel Background = OpaquePixel(0x3A, 0x6E, 0xA5);

struct ComposeJob
{
    std::string Text;
    ComposeSettings Plain;
    ComposeSettings Placed;
    // Neighbours in the text that the metrics kern.
    std::int64_t KernedPairs = 0;
};

// ComposeBench's 100 KB job, on a picture that holds the text either way.
const ComposeJob& Job()
{
    static const ComposeJob job = [] {
        ComposeJob j { SampleText(100 * 1024, 8), {}, {}, 0 };
        j.Plain = { 0, 0, "34", Background, SAMPLE_GLYPHS_DIR, {} };
        j.Placed = j.Plain;
        j.Placed.Metrics = ReadMetricsFile(std::string(SAMPLE_GLYPHS_DIR) + "/metrics.fnt");
        GlyphLibrary library;
        const TextExtent plain = MeasureText(j.Text, j.Plain, library);
        const TextExtent placed = MeasureText(j.Text, j.Placed, library);
        for (ComposeSettings* settings : { &j.Plain, &j.Placed }) {
            settings->Width = static_cast<std::int32_t>(std::max(plain.Width, placed.Width));
            settings->Height = static_cast<std::int32_t>(std::max(plain.Height, placed.Height));
        }
        for (std::size_t i = 1; i < j.Text.size(); ++i)
            j.KernedPairs += j.Placed.Metrics->KerningOf(static_cast<unsigned char>(j.Text[i - 1]),
                                 static_cast<unsigned char>(j.Text[i]))
                != 0;
        return j;
    }();
    return job;
}

void ComposeRun(benchmark::State& state, const ComposeSettings& settings)
{
    const ComposeJob& job = Job();
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, job.Text, settings, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
    state.counters["kerned_pairs"] = static_cast<double>(job.KernedPairs);
    state.counters["width"] = settings.Width;
    state.counters["height"] = settings.Height;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.Text.size()));
}

void BM_Compose_100KB_WithoutMetrics(benchmark::State& state)
{
    ComposeRun(state, Job().Plain);
}

void BM_Compose_100KB_WithMetrics(benchmark::State& state)
{
    ComposeRun(state, Job().Placed);
}

BENCHMARK(BM_ReadMetricsFile_256Characters_1000Pairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compose_100KB_WithoutMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compose_100KB_WithMetrics)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
