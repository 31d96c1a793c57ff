// The three ways a typed number is looked up: random category, the lane's category, training.
#include "entry/DriverEntry.h"

#include "entry/EntryStatements.h"
#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

namespace {
const QChar A('A');
const QChar B('B');
} // namespace

void DriverEntry::randomEntry(QChar lane, const QString &number)
{
    LaneSources &s = sources(lane);
    LaneState &st = m_ctx.state.lane(lane);
    // Random mode starts the lane over: results, driver, category driver list and shown driver are
    // cleared before the lookup, so a failed lookup leaves the lane empty.
    s.closeResults();
    s.qryPiloto->close();
    s.qryPilotosCateg->close();
    StateDisplay::setDriverShown(m_ctx.state, m_ctx.display, lane, QString());

    lookUp(lane, EntryStatements::randomLookup(),
           {{QStringLiteral("cod_placa"), number}, {QStringLiteral("cod_evento"), m_ctx.state.codEvento}});
    // A car inscribed in two regular categories cannot tell which one it races in.
    if (s.qryPiloto->rowCount() != 1) {
        m_ctx.dialogs.inform(notFoundRandom());
        return;
    }
    // The category comes from the looked-up row, so everything below reads this lane's category
    // afresh.
    st.CodVeiculo = piloto(lane, "CODIGO").toInt();
    st.CodCateg = piloto(lane, "COD_CATEGORIA").toInt();
    showDriver(lane);

    s.openResults(m_ctx.state.codEvento, st.CodCateg, st.CodVeiculo);
    s.openCategory(st.CodCateg);
    // categoryRowRead follows openCategory so it sees the row just opened.
    m_rounds.categoryRowRead(lane);
    m_ctx.setText(Controls::lane("lblCateg", lane), s.catText("CATEGORIA"));
    m_ctx.setText(Controls::lane("DBLBoxCat", lane), s.catText("SIGLA"));
    m_lists.reload(lane);
    st.TempoMin = s.cat("TEMPO_MINIMO").toDouble();
    st.MinPistaTotal = piloto(lane, "MIN_PISTA_TOTAL").toString();
    st.TxtPainel = s.catText("TXT_PAINEL");

    m_ctx.toController(TreeCommands::laneCategoryText(lane, st.TxtPainel));
    sendCategoryText(lane, lane == B);
    showPosition(lane);
    sendLaneDriver(lane, false, lane == B);

    // Lane A moves focus to B before the heat and controller texts; lane B moves it back to A only
    // after them.
    if (lane == A)
        m_ctx.setFocus(QStringLiteral("edtPlacaB"));
    setHeat(lane);
    sendHeat(lane);
    laneTexts(lane, number);
    if (lane == B)
        m_ctx.setFocus(QStringLiteral("edtPlacaA"));
}

bool DriverEntry::categoryEntry(QChar lane, const QString &number)
{
    LaneSources &s = sources(lane);
    LaneState &st = m_ctx.state.lane(lane);
    // The lookup is bound to the lane's current CodCateg, so a number not inscribed in that
    // category is not found.
    lookUp(lane, EntryStatements::categoryLookup(),
           {{QStringLiteral("cod_categ"), st.CodCateg},
            {QStringLiteral("cod_placa"), number},
            {QStringLiteral("cod_evento"), m_ctx.state.codEvento}});
    if (s.qryPiloto->rowCount() != 1) {
        m_ctx.dialogs.inform(notFoundInCategory());
        return false;
    }
    st.CodVeiculo = piloto(lane, "CODIGO").toInt();
    showDriver(lane);
    s.openResults(m_ctx.state.codEvento, st.CodCateg, st.CodVeiculo);
    // Only lane B reopens the category row and relabels here; lane A's row stays as picked.
    if (lane == B) {
        s.openCategory(st.CodCateg);
        m_ctx.setText(QStringLiteral("lblCategB"), s.catText("CATEGORIA"));
    }
    showPosition(lane);
    st.TempoMin = s.cat("TEMPO_MINIMO").toDouble();
    // Here MIN_PISTA_TOTAL comes from the category row, while random mode takes it from the driver
    // row.
    st.MinPistaTotal = s.catText("MIN_PISTA_TOTAL");
    // Lane B keeps the panel text of its last picked category.
    if (lane == A) {
        st.TxtPainel = s.catText("TXT_PAINEL");
        m_ctx.toController(TreeCommands::laneCategoryText(lane, st.TxtPainel));
    }
    sendCategoryText(lane, lane == B);
    checkTarget(lane);
    // Entering lane A also looks for its bracket opponent before the driver keys go out.
    if (lane == A)
        bracketOpponent();
    // Category mode sends the nickname and never the category code with the driver keys.
    sendLaneDriver(lane, true, false);

    if (lane == A) {
        applyHeatRule(lane);
        sendHeat(lane);
        laneTexts(lane, number);
        m_ctx.setFocus(QStringLiteral("edtPlacaB"));
    } else {
        applyHeatRule(lane);
        sendHeat(lane);
        m_ctx.setFocus(QStringLiteral("edtPlacaA"));
    }
    return true;
}

void DriverEntry::trainingEntry(QChar lane, const QString &number)
{
    // Training looks the number up by championship rather than by category.
    lookUp(lane, EntryStatements::trainingLookup(),
           {{QStringLiteral("cod_placa"), number}, {QStringLiteral("cod_camp"), m_ctx.state.codCampeonato}});
    // Training runs keep the lane's vehicle and category: only the name is shown.
    if (!sources(lane).qryPiloto->isEmpty())
        showDriver(lane);
    // Lane A skips the heat rule; lane B gets it but no controller texts.
    if (lane == A) {
        m_ctx.setFocus(QStringLiteral("edtPlacaB"));
        laneTexts(lane, number);
        return;
    }
    applyHeatRule(lane);
    sendHeat(lane);
    m_ctx.setFocus(QStringLiteral("edtPlacaA"));
}
