/*
 * Builds every controller command as a plain string. Fixed commands are literal words ending in
 * '@'. Parameterised ones join a prefix, a lane letter and a value, then close with '@'. A few
 * display texts deliberately carry no '@'.
 */
#include "tree/TreeCommands.h"

#include "common/RaceFormats.h"

namespace {
const QChar At('@');

// Any lane other than 'B' maps to "A", including lowercase 'b'.
QString laneLetter(QChar lane) { return lane == QLatin1Char('B') ? QStringLiteral("B") : QStringLiteral("A"); }
} // namespace

QString TreeCommands::reler() { return QStringLiteral("reler@"); }
QString TreeCommands::check() { return QStringLiteral("check@"); }
QString TreeCommands::alinhar() { return QStringLiteral("alinhar@"); }
QString TreeCommands::stop() { return QStringLiteral("stop@"); }
QString TreeCommands::start() { return QStringLiteral("start@"); }
QString TreeCommands::fechaPista() { return QStringLiteral("fechapista@"); }
QString TreeCommands::demo() { return QStringLiteral("demo@"); }
QString TreeCommands::treeProsolo() { return QStringLiteral("treeprosolo@"); }
QString TreeCommands::offVerde10() { return QStringLiteral("offVerde10@"); }
QString TreeCommands::treePro() { return QStringLiteral("treepro@"); }
QString TreeCommands::treeDrag() { return QStringLiteral("treedrag@"); }
QString TreeCommands::treeHandicap() { return QStringLiteral("treehandicap@"); }
QString TreeCommands::treeLista() { return QStringLiteral("treelista@"); }

QString TreeCommands::tmpDial(QChar lane, int ms)
{
    return QStringLiteral("tmpDial") + laneLetter(lane) + QString::number(ms) + At;
}

QString TreeCommands::target(QChar lane, double seconds)
{
    // 15 significant digits, as the controller's own tools print a real: 6.123 s -> "6123".
    return QStringLiteral("target") + laneLetter(lane) + QString::number(seconds * 1000.0, 'g', 15) + At;
}

QString TreeCommands::laneCategoryText(QChar lane, const QString &txtPainel)
{
    // Truncates to four characters, so "D12XY" sends "D12X". A shorter text is sent whole.
    return QStringLiteral("K") + laneLetter(lane) + txtPainel.left(4) + At;
}

QString TreeCommands::laneEntryNumber(QChar lane, const QString &number)
{
    // At entry both lanes get a blank before the number, unlike the staging form below.
    return QStringLiteral("Z") + laneLetter(lane) + QLatin1Char(' ') + number + At;
}

QString TreeCommands::laneStagingNumber(QChar lane, const QString &number)
{
    // Lane B's number carries a blank, lane A's does not.
    const QString gap = lane == QLatin1Char('B') ? QStringLiteral(" ") : QString();
    return QStringLiteral("K") + laneLetter(lane) + gap + number + At;
}

QString TreeCommands::laneStagingCategory(QChar lane, const QString &txtPainel)
{
    // The staging category keeps five characters, one more than laneCategoryText.
    return QStringLiteral("Z") + laneLetter(lane) + txtPainel.left(5) + At;
}

QString TreeCommands::laneStagingTarget(QChar lane, double seconds)
{
    // The time text is exactly what RaceFormats::formatTime produces for the seconds value.
    return QStringLiteral("Z") + laneLetter(lane) + RaceFormats::formatTime(seconds) + At;
}

QString TreeCommands::tmrLamp(int ms) { return QStringLiteral("tmrlamp") + QString::number(ms) + At; }
QString TreeCommands::placarPista() { return QStringLiteral("PLACAR-PISTA@"); }
QString TreeCommands::placarTotal() { return QStringLiteral("PLACAR-TOTAL@"); }
QString TreeCommands::placarOn() { return QStringLiteral("PLACAR-ON@"); }
QString TreeCommands::placarOff() { return QStringLiteral("PLACAR-OFF@"); }
QString TreeCommands::startAuto() { return QStringLiteral("START-AUTO@"); }
QString TreeCommands::startManual() { return QStringLiteral("START-MANUAL@"); }
// The level is written as given; nothing here checks its range.
QString TreeCommands::brightness(int level) { return QStringLiteral("XW") + QString::number(level) + At; }

QString TreeCommands::displayText(const QString &family, const QString &text) { return family + text + At; }

QString TreeCommands::launchedSpeed(QChar lane, int kmh)
{
    // Any lane other than 'B' takes the lane A prefix, which includes the blank.
    const QString prefix = lane == QLatin1Char('B') ? QStringLiteral("XB") : QStringLiteral("XA ");
    return prefix + QString::number(kmh) + At;
}

QString TreeCommands::overSpeed(QChar lane) { return QStringLiteral("Y") + laneLetter(lane) + QStringLiteral("OVER@"); }

QStringList TreeCommands::pistaFechada()
{
    // Two writes, one per lane display: lane A's text first, then lane B's.
    return {QStringLiteral("XAPISTA@"), QStringLiteral("XBFECHADA@")};
}

QStringList TreeCommands::pistaReaberta()
{
    return {QStringLiteral("XA@"), QStringLiteral("XB@"), QStringLiteral("YAZAK@"), QStringLiteral("YBTORSK@")};
}

QString TreeCommands::countdownTime(const QString &mmss) { return QStringLiteral("XA") + mmss + At; }
QString TreeCommands::countdownZero() { return QStringLiteral("XAW.O.    .@"); }

QString TreeCommands::saveSpeedText(QChar lane, const QString &speedLabel)
{
    // speedLabel is appended unchanged and the '@' terminator is left off.
    return QStringLiteral("Y") + laneLetter(lane) + speedLabel;
}

// Plain word with no terminator.
QString TreeCommands::largadaEcho() { return QStringLiteral("Largada"); }
