#include "SettingsCommands.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessograph {

namespace {

// The window's own words, which name the version by its major and minor parts alone: a new
// project version of that rank fails the build until the words follow it.
constexpr std::string_view InformationTitle = "Tessograph ASCI edition  версия 1.0";
static_assert(InformationTitle.ends_with(" " TESSOGRAPH_VERSION_MAJOR_MINOR),
    "the Information box names another version than project() in CMakeLists.txt");

} // namespace

std::string RunningProgramFolder()
{
    std::error_code error;
    // The kernel's link already names the file itself, not a link to it.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return program.parent_path().string();
    return std::filesystem::current_path(error).string();
}

void ChooseGlyphFolder(Dialogs& dialogs, std::string& glyphFolder, const std::string& programFolder)
{
    std::error_code unreadable;
    const std::filesystem::path beside = std::filesystem::path(programFolder) / "letters";
    const std::string preselected
        = std::filesystem::is_directory(beside, unreadable) ? beside.string() : std::string();
    // Only a choice replaces the glyph folder: on Cancel the conversion keeps finding its glyphs
    // where it found them before.
    if (std::optional<std::string> chosen
        = dialogs.AskFolder("Выберите директорию с нужным шрифтом", preselected))
        glyphFolder = std::move(*chosen);
}

std::string HelpText()
{
    return "Программа работает только с ASCI символами!\r\n"
           "Unicode пока не поддерживается...\r\n"
           "\r\n"
           "Формат: Символ - Картинка\r\n"
           "\r\n"
           "ПРОПИСНЫЕ - буква.bmp\r\n"
           "строчные - s_буква.bmp\r\n"
           "? - question.bmp\r\n"
           ": - colon.bmp\r\n"
           "\" - quote.bmp\r\n"
           "/ - slash.bmp\r\n"
           "\\ - backslash.bmp\r\n"
           "* - star.bmp\r\n"
           "| - vertslash.bmp\r\n"
           "< - left.bmp\r\n"
           "> - right.bmp\r\n"
           "\r\n"
           "Отсутствующие дополнительные символы вводятся\r\n"
           "в соответствующем меню. Если при копировании и\r\n"
           "вставке текста появились кракозябры - переключите\r\n"
           "раскладку клавиатуры при копировании на русский\r\n"
           "язык (программа делает это сама при запуске)!";
}

std::string InformationText()
{
    return std::string(InformationTitle)
        + "\r\n"
          "\r\n"
          "Исходный код: репозиторий проекта Tessograph\r\n"
          "Вопросы и предложения: трекер задач проекта\r\n"
          "\r\n"
          "© 2026 Tessograph contributors\r\n"
          "Связь с проектом: через его трекер задач";
}

} // namespace tessograph
