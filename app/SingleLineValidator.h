#pragma once

#include <QValidator>

namespace tessograph {

// Keeps a one-line field on one line: text put in with a line break (pasted, or set) keeps only
// what stands before its first CR or LF, so a CR LF pair goes as a whole.
class SingleLineValidator : public QValidator
{
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

} // namespace tessograph
