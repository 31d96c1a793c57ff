#include "competition/BracketRecord.h"

#include "data/RaceConnection.h"

#include <QSqlQuery>

namespace {
const QString kValido = QStringLiteral("Valido");
const QString kQueimou = QStringLiteral("Queimou");

BracketRecord::Rule won(const QString &message, const BracketRecord::Lane &winner)
{
    BracketRecord::Rule r;
    r.message = message;
    r.winner = winner.vehicle;
    r.reaction = winner.reaction;
    r.total = winner.total;
    return r;
}

BracketRecord::Rule wonWith(const QString &message, const BracketRecord::Lane &winner, const QString &obs)
{
    BracketRecord::Rule r = won(message, winner);
    r.obs = obs;
    return r;
}
} // namespace

QList<BracketRecord::Rule> BracketRecord::rules(const Lane &a, const Lane &b)
{
    QList<Rule> out;
    const bool validA = a.status == kValido;
    const bool validB = b.status == kValido;
    if (validA && validB && a.total < b.total)
        out << won(QStringLiteral("A Ganhou"), a);
    if (validA && validB && a.total > b.total)
        out << won(QStringLiteral("B Ganhou"), b);
    if (validA && !validB)
        out << wonWith(QStringLiteral("A Ganhou, B Fora"), a, QStringLiteral("B Fora: ") + b.status);
    if (validB && !validA)
        out << wonWith(QStringLiteral("B Ganhou, A Fora"), b, QStringLiteral("A Fora: ") + a.status);
    const bool burnedBoth = a.status == kQueimou && b.status == kQueimou;
    if (burnedBoth && a.reaction < b.reaction)
        out << wonWith(QStringLiteral("Reaçao Queima A Menor "), a, QStringLiteral("Reaçao Queima A Menor"));
    if (burnedBoth && a.reaction > b.reaction)
        out << wonWith(QStringLiteral("Reaçao Queima B Menor"), b, QStringLiteral("Reaçao Queima B Menor"));
    if (b.walkover && !a.walkover) {
        Rule r = wonWith(QStringLiteral("A Ganhou, B WO"), a, QStringLiteral("A Ganhou, B WO"));
        r.wo2 = true;
        out << r;
    }
    if (a.walkover && !b.walkover) {
        Rule r = wonWith(QStringLiteral("B Ganhou,A WO"), b, QStringLiteral("B Ganhou, A WO"));
        r.wo1 = true;
        out << r;
    }
    if (a.walkover && b.walkover) {
        Rule r;
        r.message = QStringLiteral("A e B WO");
        r.obs = QStringLiteral("A e B WO");
        r.wo1 = r.wo2 = true;
        out << r;
    }
    return out;
}

void BracketRecord::write(const RaceConnection &db, int rowCodigo, const QList<Rule> &rules, const QDateTime &when)
{
    for (const Rule &r : rules) {
        QString set = QStringLiteral("CD_GANHOU=:CD_GANHOU, DATA=:DATA, HORA=:HORA");
        QVariantMap params{{QStringLiteral("CD_GANHOU"), r.winner},
                           {QStringLiteral("DATA"), when.date()},
                           {QStringLiteral("HORA"), when.time().toString(QStringLiteral("hh:mm:ss"))},
                           {QStringLiteral("CODIGO"), rowCodigo}};
        auto column = [&](const char *name, const QVariant &value) {
            const QString c = QString::fromLatin1(name);
            set += QStringLiteral(", %1=:%1").arg(c);
            params.insert(c, value);
        };
        if (r.obs)
            column("OBS", *r.obs);
        if (r.wo1)
            column("WO1", QStringLiteral("S"));
        if (r.wo2)
            column("WO2", QStringLiteral("S"));
        if (r.reaction)
            column("TREACAO", *r.reaction);
        if (r.total)
            column("TTOTAL", *r.total);
        db.exec(QStringLiteral("update mata_mata set %1 where CODIGO=:CODIGO").arg(set), params);
    }
}
