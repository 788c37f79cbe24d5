#include "FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace tessograph {

void AddFontSubstitutes()
{
    const QStringList substitutes { QStringLiteral("Liberation Sans"),
        QStringLiteral("DejaVu Sans") };
    for (const QString& family : { QStringLiteral("MS Sans Serif"), QStringLiteral("Arial") })
        QFont::insertSubstitutions(family, substitutes);
}

} // namespace tessograph
