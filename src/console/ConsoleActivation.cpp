/*
 * Sets up the console on activation through ConsoleDisplay, by control name. versionText builds
 * the status bar text. apply sets captions, enabled flags and visibility from the championship
 * switches in ConsoleState and from the configured split names. In jeep mode, apply hides the time
 * and speed rows listed by timeRows.
 */
#include "console/ConsoleActivation.h"

#include "i18n/CaptionTable.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"

#include <QStringList>

namespace {
const QChar kLanes[] = {QLatin1Char('A'), QLatin1Char('B')};

// Blank or whitespace-only text falls back, e.g. "  " shows the fallback "50M". Otherwise the
// trimmed text is shown.
QString orDefault(const QString &configured, const char *fallback)
{
    const QString text = configured.trimmed();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

// The rows of times and speeds a jeep championship leaves out (it shows totals only).
QStringList timeRows()
{
    // Six shared controls, then seven per-lane controls for each of lanes A and B through
    // Controls::lane, which makes 20 entries.
    QStringList rows{QStringLiteral("lbl60"), QStringLiteral("lbl50m"), QStringLiteral("lbl100m"),
                     QStringLiteral("lblPista"), QStringLiteral("lblVel"), Controls::labelVfa()};
    for (const QChar lane : kLanes)
        for (const char *base : {"lblP", "lbl50", "lblVB", "lbl100", "lblVC", "lblPista", "lblV"})
            rows << Controls::lane(base, lane);
    return rows;
}
} // namespace

namespace ConsoleActivation {

QString versionText(const QString &version, const QDate &fileDate)
{
    // Missing parts are padded with "0" and parts beyond four are dropped. Each part passes
    // through toInt, so "2.05.x" becomes 2.5.0.0.
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    QStringList numbers;
    for (const QString &part : parts.mid(0, 4))
        numbers << QString::number(part.toInt());
    return QStringLiteral("Versão ") + numbers.join(QLatin1Char('.')) + QLatin1Char('+')
           + fileDate.toString(QStringLiteral("yyyyMMdd"));
}

void apply(const ConsoleState &state, ConsoleDisplay &display, const ActivationSettings &settings)
{
    display.setText(Controls::statusText(), settings.version);

    // The bonus and penalty boxes of both lanes can be typed in only when the championship uses
    // bonuses.
    for (const char *box : {"edtPenalA", "edtBonusA", "edtPenalB", "edtBonusB"})
        display.setEnabled(QString::fromLatin1(box), state.campeonato.bonus);
    // The boxes are of use only where bonuses or jeep penalties are typed.
    display.setVisible(QStringLiteral("Panel2"), state.campeonato.bonus || state.campeonato.jeep);

    // Both win over the caption table: the championship's start and the configured sensors.
    display.setText(QStringLiteral("lbl60"), state.launchedStart() ? QStringLiteral("Vel. Inic")
                                                                   : CaptionTable::text(QStringLiteral("lbl60"), state.language));
    display.setText(QStringLiteral("lbl50m"), orDefault(settings.firstSplit, "50M"));
    display.setText(QStringLiteral("lbl100m"), orDefault(settings.secondSplit, "100M"));

    // A jeep championship adds each vehicle's runs on both lanes: totals and sums only.
    const bool jeep = state.campeonato.jeep;
    // In jeep mode, Classificao1 is disabled, the jeep totals and sums are shown, and every
    // per-run time row is hidden.
    display.setEnabled(QStringLiteral("Classificao1"), !jeep);
    display.setVisible(QStringLiteral("temposJeep1"), jeep);
    for (const char *control : {"lblJeep", "btnTrocaPista", "lblSomaPistas", "lblSomaA", "lblSomaB"})
        display.setVisible(QString::fromLatin1(control), jeep);
    for (const QString &control : timeRows())
        display.setVisible(control, !jeep);

    const bool proSolo = state.proSolo();
    display.setVisible(QStringLiteral("edtPenalAProsolo"), proSolo);
    // Pro solo shows its own penalty box and image and labels lblParcAD "PENALIZAR"; otherwise the
    // demo image and "---" are shown.
    display.setVisible(QStringLiteral("imgDemo"), !proSolo);
    display.setVisible(QStringLiteral("imgProSolo"), proSolo);
    display.setText(QStringLiteral("lblParcAD"), proSolo ? QStringLiteral("PENALIZAR") : QStringLiteral("---"));
}

} // namespace ConsoleActivation
