/*
 * Fills each lane's driver list from that lane's category, event and heat, choosing between every
 * valid inscription and only the drivers still without a run in the heat. listaPilotosCat reloads
 * both lanes. reopen re-runs whatever each list last held. heatChosen reports a new heat to the
 * companions and then reloads. currentPlate reads the row under the list's cursor.
 */
#include "entry/DriverLists.h"

#include "entry/EntryContext.h"
#include "entry/EntryStatements.h"
#include "entry/LaneSources.h"

DriverLists::DriverLists(EntryContext &ctx, LaneSources &a, LaneSources &b) : m_ctx(ctx), m_a(a), m_b(b) {}

// Any letter other than 'B' maps to lane A's sources.
LaneSources &DriverLists::sources(QChar lane) const { return lane == QLatin1Char('B') ? m_b : m_a; }

void DriverLists::listaPilotosCat()
{
    // A lane whose category row gives no CODIGO above zero is skipped, so its list keeps its last
    // contents.
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')})
        if (sources(lane).cat("CODIGO").toInt() > 0)
            reload(lane);
}

void DriverLists::reload(QChar lane)
{
    LaneSources &s = sources(lane);
    NamedQuery *list = s.qryPilotosCateg;
    const bool onlyMissing = s.catText("BAT_SEQ") == QLatin1String("N");
    list->setSql(onlyMissing ? EntryStatements::driversNotInHeat() : EntryStatements::allDrivers(lane));
    list->setParam(QStringLiteral("cod_categ"), m_ctx.state.lane(lane).CodCateg);
    list->setParam(QStringLiteral("cod_evento"), m_ctx.state.codEvento);
    list->setParam(QStringLiteral("bateria"), m_ctx.state.lane(lane).heat);
    list->open();
}

void DriverLists::reopen()
{
    for (const QChar lane : {QLatin1Char('A'), QLatin1Char('B')}) {
        NamedQuery *list = sources(lane).qryPilotosCateg;
        if (list->sql().isEmpty())
            continue; // never opened: no category yet
        list->close();
        list->open();
    }
}

void DriverLists::heatChosen(QChar lane)
{
    m_ctx.send(QStringLiteral("Bat") + lane + QLatin1Char(':'), m_ctx.state.lane(lane).heat);
    if (!m_ctx.state.randomCategory)
        listaPilotosCat();
}

QString DriverLists::currentPlate(QChar lane) const
{
    return sources(lane).qryPilotosCateg->value(QStringLiteral("PLACA")).toString();
}
