#include "TextOptions.h"

#include "WordRow.h"

namespace tessograph {

OptionGroup TextGroup(TextOptions& text)
{
    return { "Text",
        {
            WordRow<TextEncoding>("encoding", "encoding",
                { { "windows-1251", TextEncoding::Windows1251 }, { "utf-8", TextEncoding::Utf8 } },
                "how TEXT_FILE and the -t table are written; utf-8 is converted to "
                "Windows-1251, and a character that Windows-1251 lacks draws nothing",
                "windows-1251", [&text](TextEncoding encoding) { text.Encoding = encoding; }),
        } };
}

} // namespace tessograph
