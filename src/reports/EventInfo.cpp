/*
 * Reads the header facts of one event from three tables: the event row joined to its championship,
 * the organiser row with the lowest code, and the configuration row with the lowest code. load
 * fills an EventInfo field by field and throws RaceError when no event row matches. The organiser
 * and configuration reads are optional, so their fields keep their defaults when those tables are
 * empty. openEvent picks which event code to load: the organiser's open event, else the newest
 * one.
 */
#include "reports/EventInfo.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Reads a column by name as trimmed text; a NULL value gives an empty string.
QString text(const QSqlQuery &q, const char *column) { return q.value(QString::fromLatin1(column)).toString().trimmed(); }
} // namespace

EventInfo EventInfo::load(const RaceConnection &db, int codEvento)
{
    EventInfo info;
    info.codEvento = codEvento;
    // The CASE builds DATA_EVENTO: empty without a start date, one dd/mm/yyyy day when there is no
    // end date or it equals the start, else "start a end". The LEFT JOIN keeps an event that has
    // no championship, whose championship columns then read as empty text.
    QSqlQuery e = db.exec(QStringLiteral("SELECT e.*, CASE\n"
                                         "  WHEN e.DATA IS NULL THEN ''\n"
                                         "  WHEN e.DATA_FIM IS NULL OR e.DATA_FIM = e.DATA THEN DATE_FORMAT(e.DATA, '%d/%m/%Y')\n"
                                         "  ELSE CONCAT(DATE_FORMAT(e.DATA, '%d/%m/%Y'), ' a ', DATE_FORMAT(e.DATA_FIM, '%d/%m/%Y'))\n"
                                         "END AS DATA_EVENTO,\n"
                                         "c.CAMPEONATO, c.LARG_LANCADA, c.PATROCINADOR\n"
                                         "FROM evento e LEFT JOIN campeonato c ON c.CODIGO = e.COD_CAMPEONATO\n"
                                         "WHERE e.CODIGO = :codigo"),
                          {{QStringLiteral("codigo"), codEvento}});
    if (!e.next())
        throw RaceError(QStringLiteral("Evento %1 não encontrado").arg(codEvento));
    // A NULL COD_CAMPEONATO reads as 0.
    info.codCampeonato = e.value(QStringLiteral("COD_CAMPEONATO")).toInt();
    info.campeonato = text(e, "CAMPEONATO");
    info.patrocinador = text(e, "PATROCINADOR");
    info.evento = text(e, "EVENTO");
    info.dataEvento = text(e, "DATA_EVENTO");
    info.data = e.value(QStringLiteral("DATA")).toDate();
    info.local = text(e, "LOCAL");
    info.trackLength = e.value(QStringLiteral("COMPRIMENTO_PISTA")).toInt();
    // Only an exact "S" after trimming marks a launched start; NULL, "N" or any other text gives
    // false.
    info.launchedStart = text(e, "LARG_LANCADA") == QLatin1String("S");
    info.linkTempos = text(e, "LINK_TEMPOS_SITE");
    // Empty or undecodable bytes give a null QImage.
    info.eventLogo = QImage::fromData(e.value(QStringLiteral("IMG_LOGO_EVENTO")).toByteArray());

    QSqlQuery o = db.exec(QStringLiteral("SELECT ORGANIZADOR, SITE, FONE, EMAIL FROM organizador ORDER BY CODIGO LIMIT 1"));
    if (o.next()) {
        info.organizador = text(o, "ORGANIZADOR");
        info.site = text(o, "SITE");
        info.fone = text(o, "FONE");
        info.email = text(o, "EMAIL");
    }
    QSqlQuery c = db.exec(QStringLiteral("SELECT S_50M, S_100M, IMPRESSORA_TICKET FROM configuracao ORDER BY CODIGO LIMIT 1"));
    if (c.next()) {
        // A blank caption keeps the "50M" or "100M" default instead of overwriting it with
        // nothing.
        if (!text(c, "S_50M").isEmpty())
            info.s50 = text(c, "S_50M");
        if (!text(c, "S_100M").isEmpty())
            info.s100 = text(c, "S_100M");
        info.ticketModel = text(c, "IMPRESSORA_TICKET");
    }
    return info;
}

int EventInfo::openEvent(const RaceConnection &db)
{
    QSqlQuery o = db.exec(QStringLiteral("SELECT e.CODIGO FROM organizador o JOIN evento e ON e.CODIGO = o.COD_EVENTO_ABERTO\n"
                                         "ORDER BY o.CODIGO LIMIT 1"));
    if (o.next())
        return o.value(0).toInt();
    // Reached when the join finds no open event, either because there is no organiser row or
    // because its COD_EVENTO_ABERTO matches no event; ties on DATA go to the highest CODIGO.
    QSqlQuery latest = db.exec(QStringLiteral("SELECT CODIGO FROM evento ORDER BY DATA DESC, CODIGO DESC LIMIT 1"));
    // 0 is returned only when the evento table has no rows.
    return latest.next() ? latest.value(0).toInt() : 0;
}
