#pragma once

#include <QObject>

namespace tessograph {

// The key filter of the number fields: only digits may be typed. Keys that type nothing
// (moving, deleting, Tab, Shift+Insert, Ctrl+Insert, Shift+Delete) keep working; every other
// character and the Ctrl+letter shortcuts (copy, paste, undo, select all...) are swallowed,
// and input-method text keeps only its digits. The context menu is left alone.
class NumberFieldFilter : public QObject
{
    Q_OBJECT

public:
    explicit NumberFieldFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tessograph
