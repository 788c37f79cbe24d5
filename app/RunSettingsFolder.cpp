#include "RunSettingsFolder.h"

#include <QDir>
#include <QSettings>

namespace tessograph {

RunSettingsFolder::RunSettingsFolder()
    : m_folder(QDir::tempPath() + QStringLiteral("/tessograph-settings-XXXXXX"))
{
    // Without a folder of its own the run keeps no settings at all: no folder can be made
    // below a device, not even by root.
    const QString path = m_folder.isValid() ? m_folder.path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, path);
}

} // namespace tessograph
