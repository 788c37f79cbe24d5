#pragma once

#include <QPlainTextEdit>
#include <string>

namespace tessograph {

// A text area that holds only what Windows-1251 can hold, as the program's text is that code
// page: typed characters arrive as they would through the DOS code page, pasted and dropped
// text loses only the characters outside Windows-1251.
class Cp1251TextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Cp1251TextEdit(QWidget* parent = nullptr);

    // The whole content with CR LF between lines and none after the last one, unless the
    // content ends with a line break.
    std::string Cp1251Text() const;
    void SetCp1251Text(const std::string& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace tessograph
