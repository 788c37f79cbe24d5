// The whole path of tessograph-compose, composing and saving a picture to a file, beside a
// floor measured in the same run: the picture filled once in a buffer laid out as the BMP file,
// the glyph rows copied into it, one write into a new file, flushed and renamed over the
// target, as a durable save must. And the PNG encoder, on one thread and on every core, against
// libpng in one stream: at the same level without filters, as the encoder was before its blocks,
// and at libpng's defaults.

#include "Bmp.h"
#include "ComposeText.h"
#include "FastDeflate.h"
#include "FileDescriptor.h"
#include "FileReplace.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "PngWriter.h"
#include "SampleText.h"
#include "TestFiles.h"
#include "WorkerPool.h"

#include <array>
#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <png.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace tessograph {
namespace {

constexpr std::int32_t LineHeight = 32;
const Pixel Background = OpaquePixel(0x3A, 0x6E, 0xA5);

struct Job
{
    std::string Text;
    ComposeSettings Settings;
};

Job MakeJob(std::size_t textSize, int linesJoined, std::int32_t width, std::int32_t height)
{
    return { SampleText(textSize, linesJoined),
        { width, height, std::to_string(LineHeight), Background, SAMPLE_GLYPHS_DIR, {} } };
}

// A tall picture that holds the whole text, and a wide one that shows its first lines only.
const Job& Medium()
{
    static const Job job = MakeJob(100 * 1024, 1, 1312, 41600);
    return job;
}

const Job& Large()
{
    static const Job job = MakeJob(2 * 1024 * 1024, 8, 4096, 8192);
    return job;
}

const TemporaryFolder& Folder()
{
    static const TemporaryFolder folder;
    return folder;
}

void CountBytes(benchmark::State& state, std::uint64_t fileSize)
{
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

std::uint64_t BmpSize(const ComposeSettings& settings)
{
    return 54 + Bitmap::StrideFor(settings.Width) * static_cast<std::uint64_t>(settings.Height);
}

void SaveBmp(benchmark::State& state, const Job& job)
{
    const std::string path = Folder().PathOf("picture.bmp");
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, job.Text, job.Settings, pen);
        SaveImageFile(path, picture);
    }
    CountBytes(state, BmpSize(job.Settings));
}

// Mapped in huge pages where the system allows them, as a program that does only the
// unavoidable work would map so large a buffer.
struct Unmap
{
    std::size_t Size;
    void operator()(std::uint8_t* bytes) const { ::munmap(bytes, Size); }
};
using FileBuffer = std::unique_ptr<std::uint8_t, Unmap>;

FileBuffer MapBuffer(std::size_t size)
{
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(bytes, size, MADV_HUGEPAGE);
    return FileBuffer(static_cast<std::uint8_t*>(bytes), Unmap { size });
}

// The floor's picture: the BMP file in one buffer, rows bottom-up after the headers, each
// byte's glyph looked up once, lines below the picture only scanned.
FileBuffer FloorPicture(const Job& job, GlyphLibrary& library)
{
    const ComposeSettings& settings = job.Settings;
    const std::size_t stride = Bitmap::StrideFor(settings.Width);
    FileBuffer file = MapBuffer(BmpSize(settings));
    const Bitmap background(settings.Width, 1, settings.Background);
    for (std::int32_t y = 0; y < settings.Height; ++y)
        std::memcpy(file.get() + 54 + y * stride, background.Row(0), stride);
    std::array<const Bitmap*, 256> glyphs {};
    std::array<bool, 256> known {};
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const char byte : job.Text) {
        const auto character = static_cast<unsigned char>(byte);
        if (character == '\r') {
            y += LineHeight;
            x = 0;
        }
        if (y >= settings.Height || x >= settings.Width)
            continue;
        if (!known[character]) {
            const Glyph* found
                = library.Find(settings.GlyphFolder, GlyphNameFor(character, settings.Table));
            glyphs[character] = found ? &found->Pixels : nullptr;
            known[character] = true;
        }
        const Bitmap* glyph = glyphs[character];
        if (!glyph)
            continue;
        const std::int64_t right = std::min<std::int64_t>(x + glyph->Width(), settings.Width);
        const std::int64_t bottom = std::min<std::int64_t>(y + glyph->Height(), settings.Height);
        for (std::int64_t row = y; row < bottom && x < right; ++row)
            std::memcpy(file.get() + 54 + (settings.Height - 1 - row) * stride + x * 3,
                glyph->Row(static_cast<std::int32_t>(row - y)),
                static_cast<std::size_t>(right - x) * 3);
        x += glyph->Width();
    }
    return file;
}

void FloorSaveBmp(benchmark::State& state, const Job& job)
{
    const std::string path = Folder().PathOf("floor.bmp");
    const std::string temporary = Folder().PathOf(".floor.bmp");
    for (auto _ : state) {
        GlyphLibrary library;
        const FileBuffer file = FloorPicture(job, library);
        const std::uint64_t size = BmpSize(job.Settings);
        FileDescriptor out(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!out.IsOpen() || ::write(out.Get(), file.get(), size) != static_cast<ssize_t>(size)
            || ::fsync(out.Get()) != 0 || !out.Close()
            || ::rename(temporary.c_str(), path.c_str()) != 0)
            state.SkipWithError("the floor could not save");
    }
    CountBytes(state, BmpSize(job.Settings));
}

void SavePng(benchmark::State& state, const Job& job)
{
    const std::string path = Folder().PathOf("picture.png");
    std::uint64_t size = 0;
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, job.Text, job.Settings, pen);
        const std::string png = EncodePng(*picture);
        ReplaceFileContent(path, png);
        size = png.size();
    }
    CountBytes(state, size);
}

Bitmap ComposedPicture(const Job& job)
{
    std::optional<Bitmap> composed;
    Pen pen;
    ComposeText(composed, job.Text, job.Settings, pen);
    return *composed;
}

const Bitmap& MediumPicture()
{
    static const Bitmap picture = ComposedPicture(Medium());
    return picture;
}

const Bitmap& LargePicture()
{
    static const Bitmap picture = ComposedPicture(Large());
    return picture;
}

void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp)
{ }

// libpng in one deflate stream on one thread: at the given level without row filters, or as a
// program uses it that changes none of its settings.
std::string EncodePngThroughLibpng(const Bitmap& picture, std::optional<int> level)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, AppendPng, FlushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
            static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (level) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
            png_set_compression_level(png, *level);
        }
        png_write_info(png, info);
        png_set_bgr(png);
        for (std::int32_t y = 0; y < picture.Height(); ++y)
            png_write_row(png, picture.Row(y));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return bytes;
}

template <typename Encode>
void EncodePicture(benchmark::State& state, const Bitmap& picture, Encode encode)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string png = encode(picture);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

// On a pool of state.range(0) threads, made once as a run makes it.
void EncodePngOnPool(benchmark::State& state, const Bitmap& picture)
{
    WorkerPool pool(static_cast<int>(state.range(0)));
    EncodePicture(state, picture,
        [&pool](const Bitmap& picture) { return EncodePng(picture, std::nullopt, pool); });
}

void BM_SaveBmp_Medium(benchmark::State& state)
{
    SaveBmp(state, Medium());
}

void BM_FloorSaveBmp_Medium(benchmark::State& state)
{
    FloorSaveBmp(state, Medium());
}

void BM_SaveBmp_Large(benchmark::State& state)
{
    SaveBmp(state, Large());
}

void BM_FloorSaveBmp_Large(benchmark::State& state)
{
    FloorSaveBmp(state, Large());
}

void BM_SavePng_Medium(benchmark::State& state)
{
    SavePng(state, Medium());
}

void BM_SavePng_Large(benchmark::State& state)
{
    SavePng(state, Large());
}

void BM_EncodePng_Medium(benchmark::State& state)
{
    EncodePngOnPool(state, MediumPicture());
}

void BM_EncodePngInOneLibpngStream_Medium(benchmark::State& state)
{
    EncodePicture(state, MediumPicture(),
        [](const Bitmap& picture) { return EncodePngThroughLibpng(picture, FastDeflateLevel); });
}

void BM_EncodePng_Large(benchmark::State& state)
{
    EncodePngOnPool(state, LargePicture());
}

void BM_EncodePngInOneLibpngStream_Large(benchmark::State& state)
{
    EncodePicture(state, LargePicture(),
        [](const Bitmap& picture) { return EncodePngThroughLibpng(picture, FastDeflateLevel); });
}

void BM_EncodePngAtLibpngDefaults_Large(benchmark::State& state)
{
    EncodePicture(state, LargePicture(),
        [](const Bitmap& picture) { return EncodePngThroughLibpng(picture, std::nullopt); });
}

// Taking turns, so that a drift of the machine's speed touches both sides alike.
BENCHMARK(BM_SaveBmp_Medium)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorSaveBmp_Medium)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBmp_Large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorSaveBmp_Large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng_Medium)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng_Large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePng_Medium)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(UsableCores())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EncodePngInOneLibpngStream_Medium)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePng_Large)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(UsableCores())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EncodePngInOneLibpngStream_Large)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodePngAtLibpngDefaults_Large)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tessograph

BENCHMARK_MAIN();
