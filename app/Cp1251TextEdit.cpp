#include "Cp1251TextEdit.h"

#include "TextCodec.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace tessograph {

Cp1251TextEdit::Cp1251TextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{ }

std::string Cp1251TextEdit::Cp1251Text() const
{
    // Not toPlainText(): it turns the no-break space into a blank.
    return TextAreaBytes(document()->toRawText());
}

void Cp1251TextEdit::SetCp1251Text(const std::string& text)
{
    setPlainText(Cp1251ToQString(text));
}

void Cp1251TextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = TypedInCp1251(event->text());
    if (typed == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent converted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
        event->nativeVirtualKey(), event->nativeModifiers(), typed, event->isAutoRepeat(),
        event->count());
    QPlainTextEdit::keyPressEvent(&converted);
    event->setAccepted(converted.isAccepted());
}

void Cp1251TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->setCommitString(TypedInCp1251(event->commitString()), event->replacementStart(),
        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void Cp1251TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        insertPlainText(InCp1251(source->text()));
}

QMimeData* Cp1251TextEdit::createMimeDataFromSelection() const
{
    // The selection's own plain text would turn the no-break space into a blank as well.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace tessograph
