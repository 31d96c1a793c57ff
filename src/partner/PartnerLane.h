#pragma once

#include <QString>

// The names one lane's partner values travel under: console labels end in A/B, partner
// panel labels in _E/_D, companion keys in A/B.
struct PartnerLane
{
    bool isA;

    QChar letter() const { return isA ? QLatin1Char('A') : QLatin1Char('B'); }
    QChar side() const { return isA ? QLatin1Char('E') : QLatin1Char('D'); }
    // Console control or companion key: "lblR" -> "lblRA".
    QString c(const char *base) const { return QLatin1String(base) + letter(); }
    // Partner panel control: "Lb_Tmp_F4" -> "Lb_Tmp_F4_E".
    QString p(const char *base) const { return QLatin1String(base) + QLatin1Char('_') + side(); }
    QString soma() const { return isA ? QStringLiteral("Soma_Esq") : QStringLiteral("Soma_Dir"); }
    QString dialEdit() const { return isA ? QStringLiteral("MEd_Tempo_LE") : QStringLiteral("MEd_Tempo_LD"); }
    QString winnerArrow() const { return isA ? QStringLiteral("Lb_Lado_Venc_E") : QStringLiteral("Lb_Lado_Venc_D"); }
    QString arrow() const { return isA ? QStringLiteral("<") : QStringLiteral(">"); }
    QString memo() const { return isA ? QStringLiteral("Mem_Rasc_E") : QStringLiteral("Mem_Rasc_D"); }
    PartnerLane other() const { return PartnerLane{!isA}; }

    static PartnerLane A() { return PartnerLane{true}; }
    static PartnerLane B() { return PartnerLane{false}; }
};

// Texts of the partner panel.
namespace PartnerText {
// A time label with nothing in it: empty, blanks, or the blank time "  ,   ".
bool isBlankTime(const QString &text);
// "--,---": no time.
inline bool isNoTime(const QString &text) { return text == QLatin1String("--,---"); }
// A sum of seconds as "%.2d,%.3d"; 60 s or more is shown as "59,996".
QString sumText(double seconds);
// Seconds as "%.2d,%.3d", whatever their size, with a minus sign below zero.
QString secondsText(double seconds);
// A value, or 0 when the text is not a number.
double numberOrZero(const QString &text);
} // namespace PartnerText
