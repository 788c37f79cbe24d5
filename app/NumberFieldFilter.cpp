#include "NumberFieldFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

namespace tessograph {

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool Passes(const QKeyEvent& event)
{
    // Shortcuts act by key, whatever text the platform gives them.
    const bool shortcut = (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
    if (shortcut)
        return false;
    const QString text = event.text();
    // Backspace, Delete, Tab and Enter come with control characters, which type nothing.
    if (std::all_of(text.begin(), text.end(), IsControl))
        return true;
    return std::all_of(text.begin(), text.end(), IsDigit);
}

QString DigitsOf(const QString& text)
{
    QString digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsDigit);
    return digits;
}

} // namespace

NumberFieldFilter::NumberFieldFilter(QObject* parent)
    : QObject(parent)
{ }

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return !Passes(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        input->setCommitString(
            DigitsOf(input->commitString()), input->replacementStart(), input->replacementLength());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessograph
