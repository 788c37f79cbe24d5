#include "FontChoicePrinter.h"
#include "ModalDialog.h"
#include "QtDialogs.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tessograph {
namespace {

constexpr Pixel Red = OpaquePixel(0xFF, 0x00, 0x00);
constexpr Pixel Blue = OpaquePixel(0x00, 0x00, 0xFF);

// The dialog's own buttons, not those of a dialog inside it.
QPushButton* Button(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    return buttons ? buttons->button(which) : nullptr;
}

void Click(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    if (QPushButton* button = Button(dialog, which))
        button->click();
}

void SelectRow(QListView* list, const QString& text)
{
    const QModelIndexList found = list->model()->match(
        list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list->setCurrentIndex(found.front());
}

struct SeenFont
{
    QString Title;
    QFont Font;
    QString Colour;
};

// The font dialog's lists as they open, then what the driver does before closing it.
std::optional<FontChoice> AskFont(const FontChoice& given, SeenFont& seen,
    const std::function<void(QFontDialog*, QComboBox*)>& act,
    QDialogButtonBox::StandardButton close)
{
    return WhileModalOpen([&] { return QtDialogs().AskFont(given); },
        [&](QWidget* dialog) {
            auto* fonts = dialog->findChild<QFontDialog*>();
            auto* colours = dialog->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (!fonts || !colours) {
                ADD_FAILURE() << "no font list or no colour list";
                dialog->close();
                return;
            }
            seen.Title = dialog->windowTitle();
            seen.Font = fonts->currentFont();
            seen.Colour = colours->currentText();
            act(fonts, colours);
            Click(dialog, close);
        });
}

TEST(SettingsDialogsTest, FontDialogOpensWithTheGivenFontAndOkGivesItBackUntouched)
{
    // A face with a bold italic style of its own, which a fresh machine has.
    const FontChoice given { .Family = "Liberation Sans",
        .PixelSize = 16,
        .Bold = true,
        .Italic = true,
        .Underline = true,
        .Colour = Red };
    SeenFont seen;
    const std::optional<FontChoice> chosen = AskFont(
        given, seen, [](QFontDialog*, QComboBox*) {}, QDialogButtonBox::Ok);
    EXPECT_EQ(seen.Title, QStringLiteral("Select Font"));
    EXPECT_EQ(seen.Font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(seen.Font.bold());
    EXPECT_TRUE(seen.Font.italic());
    EXPECT_TRUE(seen.Font.underline());
    EXPECT_FALSE(seen.Font.strikeOut());
    EXPECT_EQ(seen.Colour, QStringLiteral("Red"));
    EXPECT_EQ(chosen, given);
}

TEST(SettingsDialogsTest, FontDialogKeepsTheGivenFamilyNameAndColourUnlessOthersArePicked)
{
    // A family this machine lacks, shown as a substitute, in the window-text colour.
    const FontChoice given { .Family = "MS Sans Serif", .PixelSize = 11, .Colour = {} };
    using DialogAct = std::function<void(QFontDialog*, QComboBox*)>;
    const struct
    {
        const char* Name;
        DialogAct Act;
        QDialogButtonBox::StandardButton Close;
        std::optional<FontChoice> Chosen;
    } rows[] = {
        { "Untouched", [](QFontDialog*, QComboBox*) {}, QDialogButtonBox::Ok, given },
        { "EffectOnly",
            [](QFontDialog* fonts, QComboBox*) {
                for (QCheckBox* box : fonts->findChildren<QCheckBox*>()) {
                    if (box->text() == QStringLiteral("Stri&keout"))
                        box->click();
                }
            },
            QDialogButtonBox::Ok,
            FontChoice {
                .Family = "MS Sans Serif", .PixelSize = 11, .Strikeout = true, .Colour = {} } },
        { "ColourPicked",
            [](QFontDialog*, QComboBox* colours) {
                colours->setCurrentIndex(colours->findText(QStringLiteral("Blue")));
            },
            QDialogButtonBox::Ok,
            FontChoice { .Family = "MS Sans Serif", .PixelSize = 11, .Colour = Blue } },
        { "ColourPickedAndPutBack",
            [](QFontDialog*, QComboBox* colours) {
                const int opened = colours->currentIndex();
                colours->setCurrentIndex(colours->findText(QStringLiteral("Blue")));
                colours->setCurrentIndex(opened);
            },
            QDialogButtonBox::Ok, given },
        { "AnotherFace",
            [](QFontDialog* fonts, QComboBox*) {
                // The lists of faces and styles, in that order; a face whose styles lack the
                // one shown falls back to its first style, so the upright one is picked too.
                const QList<QListView*> lists = fonts->findChildren<QListView*>();
                ASSERT_GE(lists.size(), 2);
                SelectRow(lists[0], QStringLiteral("DejaVu Serif"));
                SelectRow(lists[1], QStringLiteral("Book"));
            },
            QDialogButtonBox::Ok,
            FontChoice { .Family = "DejaVu Serif", .PixelSize = 11, .Colour = {} } },
        { "Cancel",
            [](QFontDialog*, QComboBox* colours) {
                colours->setCurrentIndex(colours->findText(QStringLiteral("Blue")));
            },
            QDialogButtonBox::Cancel, std::nullopt },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        SeenFont seen;
        EXPECT_EQ(AskFont(given, seen, row.Act, row.Close), row.Chosen);
        EXPECT_FALSE(seen.Font.bold());
        EXPECT_FALSE(seen.Font.underline());
        EXPECT_FALSE(seen.Font.strikeOut());
    }
}

// Sizes are shown in points and given in pixels; these are worked out for 96 dpi, which the
// offscreen platform has.
TEST(SettingsDialogsTest, FontDialogShowsPixelsAsPointsAndGivesPickedPointsBackAsPixels)
{
    if (QWidget().logicalDpiY() != 96)
        GTEST_SKIP() << "the screen has " << QWidget().logicalDpiY() << " dpi";
    using DialogAct = std::function<void(QFontDialog*, QComboBox*)>;
    // Picks each size in the list of sizes, as a click on it does.
    const auto pick = [](const QStringList& sizes) -> DialogAct {
        return [sizes](QFontDialog* fonts, QComboBox*) {
            // The lists of faces, styles and sizes, in that order.
            const QList<QListView*> lists = fonts->findChildren<QListView*>();
            ASSERT_GE(lists.size(), 3);
            for (const QString& size : sizes)
                SelectRow(lists[2], size);
        };
    };
    const DialogAct untouched = [](QFontDialog*, QComboBox*) {};
    const struct
    {
        const char* Name;
        int GivenPixels;
        int ShownPoints;
        DialogAct Act;
        int ChosenPixels;
    } rows[] = {
        { "SixteenPixelsAreTwelvePoints", 16, 12, untouched, 16 },
        { "ElevenPixelsRoundDownToEightPoints", 11, 8, untouched, 11 },
        { "ThirteenPixelsRoundUpToTenPoints", 13, 10, untouched, 13 },
        { "TwentyPointsPickedAre27Pixels", 16, 12, pick({ QStringLiteral("20") }), 27 },
        { "NinePointsPickedAre12Pixels", 11, 8, pick({ QStringLiteral("9") }), 12 },
        { "SeventyTwoPointsPickedAre96Pixels", 13, 10, pick({ QStringLiteral("72") }), 96 },
        // 14 pixels are 10.5 points, shown as 11, which would be 15 pixels.
        { "SizePickedAndPutBackKeepsThePixels", 14, 11,
            pick({ QStringLiteral("20"), QStringLiteral("11") }), 14 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const FontChoice given {
            .Family = "Liberation Sans", .PixelSize = row.GivenPixels, .Colour = {}
        };
        FontChoice chosen = given;
        chosen.PixelSize = row.ChosenPixels;
        SeenFont seen;
        EXPECT_EQ(AskFont(given, seen, row.Act, QDialogButtonBox::Ok), chosen);
        EXPECT_EQ(seen.Font.pointSize(), row.ShownPoints);
    }
}

struct SeenColours
{
    QColor Current;
    std::array<QColor, 16> Custom;
};

SeenColours SeeColours(QColorDialog* dialog)
{
    SeenColours seen { dialog->currentColor(), {} };
    for (int i = 0; i < 16; ++i)
        seen.Custom[static_cast<std::size_t>(i)] = QColorDialog::customColor(i);
    return seen;
}

TEST(SettingsDialogsTest, ColourDialogOpensWithTheColourAndKeepsCustomColoursFromOkOnly)
{
    // Whatever Qt's process-wide set held before, the run's own begins undefined.
    QColorDialog::setCustomColor(5, Qt::darkCyan);
    const QColor undefined = Qt::white;
    QtDialogs dialogs;
    using DialogAct = std::function<void(QColorDialog*)>;
    const struct
    {
        const char* Name;
        Pixel Given;
        DialogAct Act;
        QDialogButtonBox::StandardButton Close;
        std::optional<Pixel> Chosen;
        // Custom colours 0 and 1 as the dialog opens; all others stay undefined.
        std::array<QColor, 2> Custom;
    } rows[] = {
        { "FirstOpening", Red,
            [](QColorDialog* dialog) {
                QColorDialog::setCustomColor(0, Qt::green);
                dialog->setCurrentColor(Qt::blue);
            },
            QDialogButtonBox::Ok, Blue, { undefined, undefined } },
        { "CustomColourKeptFromOk", Blue,
            [](QColorDialog* dialog) {
                QColorDialog::setCustomColor(1, Qt::yellow);
                dialog->setCurrentColor(Qt::red);
            },
            QDialogButtonBox::Cancel, std::nullopt, { QColor(Qt::green), undefined } },
        { "CustomColourForgottenAfterCancel", Blue, [](QColorDialog*) {}, QDialogButtonBox::Ok,
            Blue, { QColor(Qt::green), undefined } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        SeenColours seen;
        const std::optional<Pixel> chosen
            = WhileModalOpen([&] { return dialogs.AskColour(row.Given); },
                [&](QWidget* dialog) {
                    auto* colours = qobject_cast<QColorDialog*>(dialog);
                    if (!colours) {
                        ADD_FAILURE() << "no colour dialog";
                        dialog->close();
                        return;
                    }
                    seen = SeeColours(colours);
                    row.Act(colours);
                    Click(dialog, row.Close);
                });
        EXPECT_EQ(chosen, row.Chosen);
        EXPECT_EQ(seen.Current, QColor::fromRgb(row.Given));
        for (std::size_t i = 0; i < seen.Custom.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen.Custom[i], i < row.Custom.size() ? row.Custom[i] : undefined);
        }
    }

    SeenColours another;
    WhileModalOpen([] { return QtDialogs().AskColour(Red); },
        [&](QWidget* dialog) {
            if (auto* colours = qobject_cast<QColorDialog*>(dialog))
                another = SeeColours(colours);
            dialog->close();
        });
    EXPECT_EQ(another.Custom[0], undefined) << "each run, here each QtDialogs, starts afresh";
}

struct SeenFolders
{
    QString Title;
    QString Prompt;
    QString Selected;
    bool OkEnabled = false;
};

TEST(SettingsDialogsTest, FolderDialogPreselectsTheFolderAndGivesTheChosenPath)
{
    const TemporaryFolder root;
    const std::filesystem::path inner = root.Path() / "outer" / "inner";
    std::filesystem::create_directories(inner);
    const std::string prompt = "Выберите директорию с нужным шрифтом";
    using DialogAct = std::function<void(QTreeView*, QFileSystemModel*)>;
    const auto select = [](const std::string& path) {
        return [path](QTreeView* tree, QFileSystemModel* folders) {
            tree->setCurrentIndex(folders->index(QString::fromStdString(path)));
        };
    };
    const struct
    {
        const char* Name;
        std::string Preselected;
        DialogAct Act;
        QDialogButtonBox::StandardButton Close;
        QString Selected;
        bool OkEnabled;
        std::optional<std::string> Chosen;
    } rows[] = {
        { "PreselectedKept", inner.string(), [](QTreeView*, QFileSystemModel*) {},
            QDialogButtonBox::Ok, QString::fromStdString(inner.string()), true, inner.string() },
        { "NothingPreselected", "", select((root.Path() / "outer").string()), QDialogButtonBox::Ok,
            QString(), false, (root.Path() / "outer").string() },
        { "RootKeepsItsSeparator", inner.string(), select("/"), QDialogButtonBox::Ok,
            QString::fromStdString(inner.string()), true, "/" },
        { "Cancel", inner.string(), select("/"), QDialogButtonBox::Cancel,
            QString::fromStdString(inner.string()), true, std::nullopt },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        SeenFolders seen;
        const std::optional<std::string> chosen = WhileModalOpen(
            [&] { return QtDialogs().AskFolder(prompt, row.Preselected); },
            [&](QWidget* dialog) {
                auto* tree = dialog->findChild<QTreeView*>();
                auto* folders = tree ? qobject_cast<QFileSystemModel*>(tree->model()) : nullptr;
                QPushButton* ok = Button(dialog, QDialogButtonBox::Ok);
                if (!folders || !ok) {
                    ADD_FAILURE() << "no folder tree or no OK";
                    dialog->close();
                    return;
                }
                seen.Title = dialog->windowTitle();
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    seen.Prompt += label->text();
                // A tree that takes the focus makes its first row current, which chooses
                // nothing.
                tree->setFocus(Qt::TabFocusReason);
                seen.Selected = folders->filePath(tree->selectionModel()->selectedRows().value(0));
                seen.OkEnabled = ok->isEnabled();
                row.Act(tree, folders);
                Click(dialog, row.Close);
            });
        EXPECT_EQ(seen.Title, QStringLiteral("Find Directory"));
        EXPECT_EQ(seen.Prompt, QString::fromStdString(prompt));
        EXPECT_EQ(seen.Selected, row.Selected);
        EXPECT_EQ(seen.OkEnabled, row.OkEnabled);
        EXPECT_EQ(chosen, row.Chosen);
    }
}

} // namespace
} // namespace tessograph
