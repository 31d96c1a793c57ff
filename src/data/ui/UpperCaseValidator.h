#pragma once

#include <QValidator>

// Makes an edit upper case only: whatever is typed or pasted shows in capitals.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
