/*
 * Searches the event list by typed text and makes a chosen row the open championship and event.
 * The search swaps the list's statement and binds the pattern as ":texto". The choice reopens the
 * data module's championship and event queries in a fixed order and records the event in the
 * organiser row.
 */
#include "data/EventList.h"

#include "data/DataModule.h"
#include "data/SqlParams.h"

QString EventList::statement(Search kind)
{
    const QStringList join{QStringLiteral("INNER JOIN campeonato"),
                           QStringLiteral("ON evento.COD_CAMPEONATO = campeonato.CODIGO")};
    QStringList sql;
    if (kind == Search::OnActivation) {
        sql << QStringLiteral("SELECT evento.*, campeonato.CODIGO as COD_CAMP,  CAMPEONATO FROM evento") << join
            << QStringLiteral("where upper(evento) like :texto");
    } else {
        // The same ":texto" is used twice, matching either the event name or the championship
        // name.
        sql << QStringLiteral("SELECT evento.*, campeonato.CODIGO as COD_CAMP,  campeonato.CAMPEONATO FROM evento")
            << join << QStringLiteral("where ((upper(evento.evento) like :texto) ")
            << QStringLiteral(" or (upper( campeonato.CAMPEONATO) like :texto) )");
    }
    // Newest events come first.
    sql << QStringLiteral("order by data DESC");
    return sql.join(QLatin1Char('\n'));
}

void EventList::search(NamedQuery &list, Search kind, const QString &typed)
{
    list.close();
    list.setSql(statement(kind));
    list.setParam(QStringLiteral("texto"), SqlParams::containsPattern(typed.toUpper()));
    list.open();
}

bool EventList::choose(TDM &dm, const NamedQuery &list)
{
    if (!list.isOpen() || list.isEmpty())
        return false;
    const QVariant championship = list.value(QStringLiteral("COD_CAMP"));
    const QVariant event = list.value(QStringLiteral("CODIGO"));
    // Opening the championship re-opens its events and categories; the event query then
    // narrows to the chosen one, which opens its own lists.
    dm.qryCampeonato->close();
    dm.qryCampeonato->setParam(QStringLiteral("codigo"), championship);
    dm.qryCampeonato->open();
    dm.qryEvento->close();
    dm.qryEvento->setParam(QStringLiteral("codigo"), event);
    dm.qryEvento->open();
    dm.qryOrganizador->open();
    // The station's one organizer row is created here when the database has none yet.
    if (!dm.qryOrganizador->edit())
        dm.qryOrganizador->append();
    dm.qryOrganizador->setValue(QStringLiteral("COD_EVENTO_ABERTO"), event);
    dm.qryOrganizador->post();
    return true;
}
