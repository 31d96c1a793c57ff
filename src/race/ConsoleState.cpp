#include "race/ConsoleState.h"

#include <QRegularExpression>

double ConsoleState::treeFirmwareVersion() const
{
    // A version text such as "4.5b" still compares by its number; a start must not fail on it.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(?:[.,]\\d*)?)"));
    const QRegularExpressionMatch m = leading.match(VersaoArvore);
    if (!m.hasMatch())
        return 0.0;
    QString number = m.captured(1);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return number.toDouble();
}

bool ConsoleState::oldTreeFirmware() const { return treeFirmwareVersion() <= 4.3; }
