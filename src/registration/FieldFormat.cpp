/*
 * Converts between the text of an edit box and a column value. parse checks typed text according
 * to the column's kind and turns it into a value. format renders a stored value back as text, and
 * shown applies the window's case choice while the operator types. Text columns pass through shown
 * before their length check, so the stored text has the same case the box shows; integer, decimal
 * and date columns ignore the case. Blank input gives an empty Parsed, which is a null value with
 * no error.
 */
#include "registration/FieldFormat.h"

#include <QDate>
#include <QRegularExpression>

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A masked date box with nothing typed reads "//" or "__/__/____".
bool blankDate(const QString &text)
{
    // Any character other than a slash, an underscore or whitespace means something was typed; an
    // empty string counts as blank.
    for (const QChar c : text)
        if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace())
            return false;
    return true;
}
} // namespace

// An invalid or null date gives empty text, which parse reads back as NULL.
QString FieldFormat::dateText(const QDate &date) { return date.isValid() ? date.toString(kDateFormat) : QString(); }

QString FieldFormat::shown(const QString &typed) const
{
    switch (textCase) {
    case Case::Upper:
        return typed.toUpper();
    case Case::Lower:
        return typed.toLower();
    case Case::AsTyped:
        break;
    }
    return typed;
}

FieldFormat::Parsed FieldFormat::parse(const QString &text) const
{
    const QString t = text.trimmed();
    switch (column.kind) {
    case ColumnType::Kind::Integer: {
        if (t.isEmpty())
            return {};
        // At most nine digits keeps the value below int's maximum, so toInt cannot overflow; a
        // sign is rejected, so negative integers cannot be entered.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (!digits.match(t).hasMatch())
            return {{}, QStringLiteral("\"%1\" não é um número inteiro.").arg(t)};
        return {t.toInt(), {}};
    }
    case ColumnType::Kind::Decimal: {
        if (t.isEmpty())
            return {};
        QString n = t;
        // A comma separator is turned into a dot before matching, so "12,5" is read as 12.5.
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{0,4})?$"));
        if (!number.match(n).hasMatch())
            return {{}, QStringLiteral("\"%1\" não é um tempo válido.").arg(t)};
        return {n.toDouble(), {}};
    }
    case ColumnType::Kind::Date: {
        if (blankDate(t))
            return {};
        // The format needs two-digit day and month, so a day typed without its leading zero is
        // rejected.
        const QDate d = QDate::fromString(t, kDateFormat);
        if (!d.isValid())
            return {{}, QStringLiteral("\"%1\" não é uma data válida (dd/mm/aaaa).").arg(t)};
        return {d, {}};
    }
    default:
        break;
    }
    // Other kinds are text and use the untrimmed input, so spaces count toward maxLength and a box
    // holding only spaces is stored rather than NULL.
    const QString s = shown(text);
    if (s.isEmpty())
        return {};
    // A maxLength of 0 or less means no limit.
    if (column.maxLength > 0 && s.size() > column.maxLength)
        return {{}, QStringLiteral("O texto passa de %1 caracteres.").arg(column.maxLength)};
    return {s, {}};
}

QString FieldFormat::format(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    switch (column.kind) {
    case ColumnType::Kind::Decimal:
        // Three places are shown, so 12.5 displays as "12.500"; parse accepts four, so a fourth
        // decimal is rounded away on display.
        return QString::number(value.toDouble(), 'f', 3);
    case ColumnType::Kind::Date:
        return dateText(value.toDate());
    default:
        return value.toString();
    }
}
