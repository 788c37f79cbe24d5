#include "Bmp.h"
#include "Cp1251TextEdit.h"
#include "GlyphFolder.h"
#include "ImageView.h"
#include "QtPrinters.h"
#include "ReferenceDraw.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

struct Placed
{
    char Glyph;
    std::int64_t X;
    std::int64_t Y;
};

// Error boxes that also note whether the wait cursor was still up when they opened.
class CursorWatchingDialogs : public ScriptedDialogs
{
public:
    void ShowError(const std::string& text) override
    {
        WaitCursorUnderErrorBox = WaitCursorUnderErrorBox || QGuiApplication::overrideCursor();
        ScriptedDialogs::ShowError(text);
    }

    bool WaitCursorUnderErrorBox = false;
};

// A form converting with glyphs of its own: A is 10 x 4 pixels, B 6 x 4.
class ConvertTest : public testing::Test
{
protected:
    ConvertTest()
    {
        for (const auto& [name, glyph] : m_glyphs)
            WriteFileBytes(m_folder.Path() / (std::string(1, name) + ".bmp"), EncodeBmp(glyph));
        m_form.State.GlyphFolder = m_folder.Path().string();
        m_form.State.BackgroundColor = Background;
        m_form.Timer1->stop();
    }

    void Convert(const std::string& text, const char* width, const char* height,
        const char* lineHeight = "14")
    {
        m_form.Memo1->SetCp1251Text(text);
        m_form.Edit2->setText(QString::fromUtf8(width));
        m_form.Edit3->setText(QString::fromUtf8(height));
        m_form.Edit1->setText(QString::fromUtf8(lineHeight));
        m_form.Button1Click();
    }

    Bitmap Expected(std::int32_t width, std::int32_t height, const std::vector<Placed>& placed)
    {
        Bitmap expected = ReferenceFilled(width, height, Background);
        for (const Placed& p : placed)
            ReferenceDraw(expected, m_glyphs.at(p.Glyph), p.X, p.Y);
        return expected;
    }

    const std::optional<Bitmap>& Picture() const
    {
        return static_cast<const ImageView*>(m_form.Image1)->Picture();
    }

    TemporaryFolder m_folder;
    std::map<char, Bitmap> m_glyphs
        = { { 'A', PatternGlyph(10, 4, 1) }, { 'B', PatternGlyph(6, 4, 2) } };
    CursorWatchingDialogs m_dialogs;
    TForm1 m_form { m_dialogs, [] {} };
};

TEST_F(ConvertTest, ComposesTheTextIntoImage1AndFitsTheWindow)
{
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    Convert("AB\r\nBA", "40", "30");

    EXPECT_TRUE(m_dialogs.Errors.empty());
    ASSERT_TRUE(Picture().has_value());
    EXPECT_EQ(*Picture(),
        Expected(40, 30, { { 'A', 0, 0 }, { 'B', 10, 0 }, { 'B', 0, 14 }, { 'A', 6, 14 } }));
    EXPECT_EQ(m_form.Image1->size(), QSize(40, 30));
    EXPECT_EQ(m_form.frameGeometry().width(), 40 + 439);
    EXPECT_EQ(m_form.frameGeometry().height(), 640);
    EXPECT_EQ(m_form.State.Pen, (Pen { 16, 14 }));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The view shows the picture unscaled from its top-left corner.
    const QImage shown = m_form.Image1->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    for (const QPoint point :
        { QPoint(0, 0), QPoint(9, 3), QPoint(10, 0), QPoint(7, 15), QPoint(39, 29) }) {
        SCOPED_TRACE(point.x() * 100 + point.y());
        EXPECT_EQ(shown.pixel(point), Picture()->At(point.x(), point.y()));
    }
}

TEST_F(ConvertTest, GlyphsReachingPastTheRightAndBottomEdgesAreCutThere)
{
    Convert("AAAAB\r\nBA\r\nAB", "45", "30");
    EXPECT_TRUE(m_dialogs.Errors.empty());
    ASSERT_TRUE(Picture().has_value());
    // The last B loses its last column; the third line, at 28, keeps two of its four rows.
    EXPECT_EQ(*Picture(),
        Expected(45, 30,
            { { 'A', 0, 0 }, { 'A', 10, 0 }, { 'A', 20, 0 }, { 'A', 30, 0 }, { 'B', 40, 0 },
                { 'B', 0, 14 }, { 'A', 6, 14 }, { 'A', 0, 28 }, { 'B', 10, 28 } }));
}

TEST_F(ConvertTest, ButtonAndMenuItemConvertAlike)
{
    Convert("AB", "30", "20");
    const Bitmap byHandler = Picture().value();

    m_form.Image1->Picture().reset();
    m_form.Button1->click();
    ASSERT_TRUE(Picture().has_value());
    EXPECT_EQ(*Picture(), byHandler);

    m_form.Image1->Picture().reset();
    m_form.N4->trigger();
    ASSERT_TRUE(Picture().has_value());
    EXPECT_EQ(*Picture(), byHandler);
    EXPECT_TRUE(m_dialogs.Errors.empty());
}

TEST_F(ConvertTest, EmptyTextChangesNothingAndReadsNoField)
{
    Convert("A", "20", "10");
    const Bitmap before = Picture().value();
    const int windowWidth = m_form.frameGeometry().width();

    Convert("", "", "", "");
    EXPECT_TRUE(m_dialogs.Errors.empty()) << "the empty width field is not reported";
    EXPECT_EQ(m_form.Image1->size(), QSize(20, 10));
    ASSERT_TRUE(Picture().has_value());
    EXPECT_EQ(*Picture(), before);
    EXPECT_EQ(m_form.frameGeometry().width(), windowWidth);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConvertTest, TextAreaContentReachesTheConversionAsWindows1251)
{
    // The small letter ж is s_ж.bmp, named in Windows-1251 bytes or in UTF-8 on disk.
    WriteFileBytes(m_folder.Path() / "s_\u0436.bmp", EncodeBmp(PatternGlyph(3, 4, 7)));
    m_form.Memo1->SetCp1251Text("\xE6");
    m_form.Edit2->setText(QStringLiteral("8"));
    m_form.Edit3->setText(QStringLiteral("4"));
    m_form.Button1Click();
    ASSERT_TRUE(Picture().has_value());
    Bitmap expected = ReferenceFilled(8, 4, Background);
    ReferenceDraw(expected, PatternGlyph(3, 4, 7), 0, 0);
    EXPECT_EQ(*Picture(), expected);
}

// Puts a glyph file in place that the file test finds but that can't be opened for reading.
// Root reads any file, so then a kernel file that refuses reading to everyone stands in.
bool PlaceUnreadableGlyph(const std::filesystem::path& path)
{
    WriteFileBytes(path, "BM");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const int probe = ::open(path.c_str(), O_RDONLY);
    if (probe < 0)
        return true;
    ::close(probe);
    std::filesystem::remove(path);
    const char* writeOnly = "/proc/sys/vm/drop_caches";
    const int kernelProbe = ::open(writeOnly, O_RDONLY);
    if (kernelProbe >= 0) {
        ::close(kernelProbe);
        return false;
    }
    std::error_code error;
    std::filesystem::create_symlink(writeOnly, path, error);
    return !error && std::filesystem::is_regular_file(path);
}

enum class PictureAfter
{
    Kept,
    Drawn,
    Dropped,
};

struct Failure
{
    const char* Name;
    const char* Text;
    const char* Width;
    const char* Height;
    const char* LineHeight;
    // Replaces B.bmp; false when the case can't be set up here.
    std::function<bool(const std::filesystem::path& glyphB)> Prepare;
    std::string Message;
    QSize Image1;
    // -1: the desktop's width.
    int WindowWidth;
    PictureAfter Picture;
    std::vector<Placed> Drawn;
};

void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << failure.Name;
}

class ConvertFailureTest : public ConvertTest, public testing::WithParamInterface<Failure>
{ };

// Each case starts after a conversion of "A" at 20 x 10, so that what stays is visible.
TEST_P(ConvertFailureTest, StopsWhereTheErrorArisesAndKeepsWhatChanged)
{
    const Failure& failure = GetParam();
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    Convert("A", "20", "10");
    const Bitmap before = Picture().value();
    if (failure.Prepare && !failure.Prepare(m_folder.Path() / "B.bmp"))
        GTEST_SKIP() << "this machine can't make such a file";

    Convert(failure.Text, failure.Width, failure.Height, failure.LineHeight);
    std::string message = failure.Message;
    const std::string glyphB = (m_folder.Path() / "B.bmp").string();
    if (const std::size_t at = message.find("{B}"); at != std::string::npos)
        message.replace(at, 3, glyphB);
    EXPECT_EQ(m_dialogs.Errors, std::vector<std::string> { message });
    EXPECT_FALSE(m_dialogs.WaitCursorUnderErrorBox);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_form.Image1->size(), failure.Image1);
    EXPECT_EQ(m_form.frameGeometry().width(),
        failure.WindowWidth < 0 ? m_form.screen()->virtualGeometry().width() : failure.WindowWidth);
    switch (failure.Picture) {
    case PictureAfter::Kept:
        ASSERT_TRUE(Picture().has_value());
        EXPECT_EQ(*Picture(), before);
        break;
    case PictureAfter::Drawn:
        ASSERT_TRUE(Picture().has_value());
        EXPECT_EQ(*Picture(), Expected(40, 30, failure.Drawn));
        break;
    case PictureAfter::Dropped:
        EXPECT_FALSE(Picture().has_value());
        break;
    }

    m_dialogs.Errors.clear();
    std::filesystem::remove(m_folder.Path() / "B.bmp");
    Convert("A", "20", "10");
    EXPECT_TRUE(m_dialogs.Errors.empty()) << "the next conversion starts afresh";
    EXPECT_EQ(Picture(), before);
}

const auto WriteB = [](const std::string& bytes) {
    return [bytes](const std::filesystem::path& path) {
        WriteFileBytes(path, bytes);
        return true;
    };
};

INSTANTIATE_TEST_SUITE_P(Cases, ConvertFailureTest,
    testing::Values(
        Failure { "EmptyWidth", "A", "", "30", "14", nullptr, "'' is not a valid integer value.",
            { 20, 10 }, 459, PictureAfter::Kept, {} },
        Failure { "WidthWithLetters", "A", "4\xD0\xB6", "30", "14", nullptr,
            "'4\xD0\xB6' is not a valid integer value.", { 20, 10 }, 459, PictureAfter::Kept, {} },
        Failure { "HeightNoInteger", "A", "40", "-", "14", nullptr,
            "'-' is not a valid integer value.", { 40, 10 }, 459, PictureAfter::Kept, {} },
        Failure { "LineHeightEmptyAtTheFirstCr", "AB\r\nB", "40", "30", "", nullptr,
            "'' is not a valid integer value.", { 40, 30 }, 479, PictureAfter::Drawn,
            { { 'A', 0, 0 }, { 'B', 10, 0 } } },
        Failure { "LineHeightWithTrailingBlank", "A\r\nB", "40", "30", "14 ", nullptr,
            "'14 ' is not a valid integer value.", { 40, 30 }, 479, PictureAfter::Drawn,
            { { 'A', 0, 0 } } },
        Failure { "GlyphCannotBeOpened", "AAB", "40", "30", "14", PlaceUnreadableGlyph,
            "Cannot open file {B}.", { 40, 30 }, 479, PictureAfter::Drawn,
            { { 'A', 0, 0 }, { 'A', 10, 0 } } },
        Failure { "GlyphShorterThanItsHeader", "AB", "40", "30", "14", WriteB("BM\x10"),
            "Stream read error.", { 40, 30 }, 479, PictureAfter::Drawn, { { 'A', 0, 0 } } },
        Failure { "GlyphNoBmp", "AB", "40", "30", "14", WriteB("a text file, no picture"),
            "Bitmap image is not valid.", { 40, 30 }, 479, PictureAfter::Drawn, { { 'A', 0, 0 } } },
        Failure { "NegativeWidth", "A", "-5", "30", "14", nullptr,
            "Cannot make an image of -5 x 30 pixels: a size can't be negative.", { 0, 30 }, 434,
            PictureAfter::Dropped, {} },
        Failure { "TooLargeForABmpFile", "A", "100000", "100000", "14", nullptr,
            "Cannot make an image of 100000 x 100000 pixels: it is too large for a BMP file.",
            { 100000, 100000 }, -1, PictureAfter::Dropped, {} }),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace tessograph
