// The window's Convert command against ComposeText alone on the same text and picture: the
// window should add little beyond reading its text area and handing the pixels to the view.

#include "ComposeText.h"
#include "Cp1251TextEdit.h"
#include "ImageView.h"
#include "SampleText.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace tessograph {
namespace {

constexpr std::int32_t Side = 2048;

// The sample text of compose_bench's 100 KB case.
const std::string& HundredKilobyteText()
{
    static const std::string text = SampleText(100 * 1024, 8);
    return text;
}

// The window with the text and the sizes set, shown; made in main, after the application.
struct Window
{
    Window()
    {
        Form.Timer1->stop();
        Form.State.GlyphFolder = SAMPLE_GLYPHS_DIR;
        Form.Memo1->SetCp1251Text(HundredKilobyteText());
        Form.Edit2->setText(QString::number(Side));
        Form.Edit3->setText(QString::number(Side));
        Form.Edit1->setText(QStringLiteral("34"));
        Form.show();
        QApplication::processEvents();
    }

    // An error would make the numbers meaningless; it ends the benchmark instead.
    ScriptedDialogs Dialogs;
    TForm1 Form { Dialogs, [] {} };
};

Window* g_window = nullptr;

void BM_ComposeText(benchmark::State& state)
{
    const ComposeSettings settings { Side, Side, "34", OpaquePixel(0, 0, 0), SAMPLE_GLYPHS_DIR,
        {} };
    for (auto _ : state) {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, HundredKilobyteText(), settings, pen);
        benchmark::DoNotOptimize(picture->Row(0));
    }
}

void RunButton1Click(benchmark::State& state, bool paint)
{
    for (auto _ : state) {
        g_window->Form.Button1Click();
        if (paint)
            g_window->Form.Image1->repaint();
        if (!g_window->Dialogs.Errors.empty()) {
            state.SkipWithError(g_window->Dialogs.Errors.front().c_str());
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
