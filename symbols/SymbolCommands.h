#pragma once

#include "Dialogs.h"
#include "TSymbolTable.h"

namespace tessograph {

// The commands of the additional-symbol menu. Each asks only through dialogs and changes only
// the table it is given.

// Asks for a symbol and an image name and places each by the table's placing rule; Cancel
// counts as an empty entry. A symbol of two or more characters ends the command with a
// message and leaves the table as it was.
void SetOneSymbol(TSymbolTable& table, Dialogs& dialogs);

// Empties the table, then asks slot by slot for a symbol and an image name, which go into that
// slot. Cancel ends the command, keeping the entries made; so does a symbol of two or more
// characters, after a message.
void SetAllSymbols(TSymbolTable& table, Dialogs& dialogs);

void ViewSymbols(const TSymbolTable& table, Dialogs& dialogs);

// Empties the table once the user agrees.
void EraseAllSymbols(TSymbolTable& table, Dialogs& dialogs);

// Writes the table to the name confirmed in the save dialog, with ".tblsmbl" appended unless it
// ends in exactly that. Throws "Unable to write to <path>".
void SaveTable(const TSymbolTable& table, Dialogs& dialogs);

// Replaces the table with the file confirmed in the open dialog, its name taken as it is.
// Throws "Cannot open file <path>" for a file it can't read, and the table stays.
void LoadTable(TSymbolTable& table, Dialogs& dialogs);

} // namespace tessograph
