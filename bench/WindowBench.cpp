// The window's Convert command against ComposeText alone on the same text and picture: the
// window should add little beyond reading its text area and handing the pixels to the view.

#include "ComposeText.h"
#include "Cp1251TextEdit.h"
#include "Dialogs.h"
#include "ImageView.h"
#include "TextFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace tessograph {
namespace {

constexpr std::int32_t Side = 2048;

// The sample text repeated to 100 KB, eight of its lines joined into one, as compose_bench
// builds it.
const std::string& SampleText()
{
    static const std::string text = [] {
        const std::string sample = LoadTextFile(SAMPLE_TEXT_FILE);
        std::string result;
        std::string line;
        std::size_t start = 0;
        int joined = 0;
        while (result.size() < 100 * 1024) {
            const std::size_t end = sample.find("\r\n", start);
            line
                += sample.substr(start, end == std::string::npos ? std::string::npos : end - start);
            line += ' ';
            start = end == std::string::npos ? 0 : end + 2;
            if (++joined == 8) {
                result += line + "\r\n";
                line.clear();
                joined = 0;
            }
        }
        result.resize(100 * 1024);
        return result;
    }();
    return text;
}

// An error would make the numbers meaningless; it ends the benchmark instead.
class BenchDialogs : public Dialogs
{
public:
    void ShowMessage(const std::string& text) override { Error = text; }
    void ShowError(const std::string& text) override { Error = text; }
    // Convert asks no file name.
    std::optional<std::string> AskFileName(FileDialog, const std::string&) override
    {
        return std::nullopt;
    }

    // Nor does it ask for a text or a confirmation.
    std::optional<std::string> AskText(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    bool Confirm(const std::string&) override { return false; }

    // Nor for a font, a colour or a folder.
    std::optional<FontChoice> AskFont(const FontChoice&) override { return std::nullopt; }
    std::optional<Pixel> AskColour(Pixel) override { return std::nullopt; }
    std::optional<std::string> AskFolder(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::string Error;
};

// The window with the text and the sizes set, shown; made in main, after the application.
struct Window
{
    Window()
    {
        form.Timer1->stop();
        form.State.GlyphFolder = SAMPLE_GLYPHS_DIR;
        form.Memo1->SetCp1251Text(SampleText());
        form.Edit2->setText(QString::number(Side));
        form.Edit3->setText(QString::number(Side));
        form.Edit1->setText(QStringLiteral("34"));
        form.show();
        QApplication::processEvents();
    }

    BenchDialogs dialogs;
    TForm1 form { dialogs, [] {} };
};

Window* g_window = nullptr;

void BM_ComposeText(benchmark::State& state)
{
    const TSymbolTable table;
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, SampleText(), Side, Side, "34", OpaquePixel(0, 0, 0),
            SAMPLE_GLYPHS_DIR, table, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
}

void RunButton1Click(benchmark::State& state, bool paint)
{
    for (auto _ : state) {
        g_window->form.Button1Click();
        if (paint)
            g_window->form.Image1->repaint();
        if (!g_window->dialogs.Error.empty()) {
            state.SkipWithError(g_window->dialogs.Error.c_str());
            break;
        }
    }
}

void BM_Button1Click(benchmark::State& state)
{
    RunButton1Click(state, false);
}

// With the paint that shows the new picture, as the event loop would run it next.
void BM_Button1ClickAndPaint(benchmark::State& state)
{
    RunButton1Click(state, true);
}

BENCHMARK(BM_ComposeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button1Click)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button1ClickAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessograph

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        tessograph::Window window;
        tessograph::g_window = &window;
        benchmark::RunSpecifiedBenchmarks();
        tessograph::g_window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
