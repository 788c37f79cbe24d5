#pragma once

#include <QTemporaryDir>

namespace tessograph {

// Points Qt's user settings, where its file and colour dialogs keep their history and custom
// colours, at a folder of this run's own, removed with this object: the program keeps nothing
// between runs and must not read what other programs left there either. Made before any dialog
// and outliving them all, as a dialog writes its history when it is destroyed.
class RunSettingsFolder
{
public:
    RunSettingsFolder();

private:
    QTemporaryDir m_folder;
};

} // namespace tessograph
