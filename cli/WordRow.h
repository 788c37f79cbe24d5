#pragma once

#include "OptionRow.h"
#include "OptionValues.h"

#include <functional>
#include <string>
#include <utility>

namespace tessograph {

// A row whose value is one of words, listed as its placeholder; a word it doesn't know is
// refused as no kind ("no alignment").
template <typename Value>
OptionRow WordRow(std::string longName, std::string kind, OptionWords<Value> words,
    std::string help, std::string shownDefault, std::function<void(Value)> set)
{
    return ValueRow('\0', std::move(longName), WordChoice(WordNames(words)), std::move(help),
        [words, kind = std::move(kind), set = std::move(set)](
            const std::string& text) { set(ParseWord(text, words, kind)); })
        .WithDefault(std::move(shownDefault));
}

} // namespace tessograph
