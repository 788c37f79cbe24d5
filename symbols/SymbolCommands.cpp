#include "SymbolCommands.h"

#include "Cp1251.h"
#include "FileNames.h"
#include "SymbolTableFile.h"

#include <optional>
#include <string>

namespace tessograph {

namespace {

const std::string Caption = "Дополнительный символ";
const std::string SymbolPrompt = "Задайте символ";
const std::string ImageNamePrompt = "Задайте имя картинки";
const std::string SymbolTooLong = "Превышена длина символа!";
const std::string EraseQuestion = "Стереть дополнительные символы?";
const std::string TableFilter = "Таблица допсимволов tblsmbl (.tblsmbl)|*.tblsmbl|";

// The prompt speaks UTF-8 and the table holds Windows-1251, so a symbol's length is counted
// only after the conversion.
std::optional<std::string> AskCp1251(
    Dialogs& dialogs, const std::string& caption, const std::string& prompt)
{
    std::optional<std::string> answer = dialogs.AskText(caption, prompt);
    if (answer)
        *answer = Utf8ToCp1251(*answer);
    return answer;
}

} // namespace

void SetOneSymbol(TSymbolTable& table, Dialogs& dialogs)
{
    const std::string symbol = AskCp1251(dialogs, Caption, SymbolPrompt).value_or("");
    if (symbol.size() >= 2) {
        dialogs.ShowMessage(SymbolTooLong);
        return;
    }
    table.PlaceSymbol(symbol);
    table.PlaceImageName(AskCp1251(dialogs, Caption, ImageNamePrompt).value_or(""));
}

void SetAllSymbols(TSymbolTable& table, Dialogs& dialogs)
{
    table.ClearTable();
    for (int number = 1; number <= TSymbolTable::SlotCount; ++number) {
        const std::string caption = Caption + " " + std::to_string(number);
        const std::optional<std::string> symbol = AskCp1251(dialogs, caption, SymbolPrompt);
        if (!symbol)
            return;
        if (symbol->size() >= 2) {
            dialogs.ShowMessage(SymbolTooLong);
            return;
        }
        table.Slot(number).Symbol = *symbol;
        const std::optional<std::string> imageName = AskCp1251(dialogs, caption, ImageNamePrompt);
        if (!imageName)
            return;
        table.Slot(number).ImageName = *imageName;
    }
}

void ViewSymbols(const TSymbolTable& table, Dialogs& dialogs)
{
    dialogs.ShowMessage(Cp1251ToUtf8(table.ListingText()));
}

void EraseAllSymbols(TSymbolTable& table, Dialogs& dialogs)
{
    if (dialogs.Confirm(EraseQuestion))
        table.ClearTable();
}

void SaveTable(const TSymbolTable& table, Dialogs& dialogs)
{
    const std::optional<std::string> fileName = dialogs.AskFileName(FileDialog::Save, TableFilter);
    if (!fileName)
        return;
    SaveSymbolTableFile(ForceExtension(*fileName, ".tblsmbl"), table);
}

void LoadTable(TSymbolTable& table, Dialogs& dialogs)
{
    const std::optional<std::string> fileName = dialogs.AskFileName(FileDialog::Open, TableFilter);
    if (!fileName)
        return;
    // Read in full first, so that a file that can't be read leaves the table as it was.
    table = LoadSymbolTableFile(*fileName);
}

} // namespace tessograph
