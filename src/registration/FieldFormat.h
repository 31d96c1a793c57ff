#pragma once

#include "data/ColumnTypes.h"

#include <QString>
#include <QVariant>

// How an edit window's text box turns typed text into a column value and back: the width
// and the kind come from the column; the case is the window's choice.
struct FieldFormat
{
    enum class Case { AsTyped, Upper, Lower };

    ColumnType column;
    Case textCase = Case::AsTyped;

    struct Parsed
    {
        QVariant value;
        QString error; // empty when the text is acceptable
        bool ok() const { return error.isEmpty(); }
    };

    // Empty text is NULL. Times accept ',' or '.'; dates are dd/mm/yyyy; integers digits only.
    Parsed parse(const QString &text) const;
    QString format(const QVariant &value) const;
    // What a text box shows while the operator types (case applied).
    QString shown(const QString &typed) const;

    static QString dateText(const QDate &date);
};
