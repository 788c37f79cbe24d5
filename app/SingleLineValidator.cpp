#include "SingleLineValidator.h"

#include <algorithm>

namespace tessograph {

SingleLineValidator::SingleLineValidator(QObject* parent)
    : QValidator(parent)
{ }

QValidator::State SingleLineValidator::validate(QString& input, int& position) const
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    const auto found = std::find_if(input.begin(), input.end(), isBreak);
    if (found == input.end())
        return Acceptable;
    // The field never holds a break, so this one came with the text just put in, which ends at
    // the cursor; what stood after the cursor stays.
    const int lineBreak = static_cast<int>(found - input.begin());
    input.remove(lineBreak, std::max(position, lineBreak + 1) - lineBreak);
    position = lineBreak;
    return Acceptable;
}

} // namespace tessograph
