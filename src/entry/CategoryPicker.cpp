/*
 * Applies a category choice to one lane. LaneSources opens the category row, and the lane state
 * takes its code, minimum time and panel text. The lane's labels and driver list follow. pick is
 * the full path: it also recomputes bracket mode and sends the category to the controller and
 * remote displays, and for lane B to the lane display. fromSearch only reads and relabels, and
 * does nothing but move focus for a zero code.
 */
#include "entry/CategoryPicker.h"

#include "common/RaceError.h"
#include "competition/BracketRounds.h"
#include "entry/DriverLists.h"
#include "entry/EntryContext.h"
#include "entry/LaneSources.h"
#include "race/ConsoleControls.h"
#include "tree/TreeCommands.h"

CategoryPicker::CategoryPicker(EntryContext &ctx, LaneSources &a, LaneSources &b, DriverLists &lists,
                               BracketRounds &rounds)
    : m_ctx(ctx), m_a(a), m_b(b), m_lists(lists), m_rounds(rounds)
{
}

// Any lane other than B maps to lane A's sources.
LaneSources &CategoryPicker::sources(QChar lane) const { return lane == QLatin1Char('B') ? m_b : m_a; }

void CategoryPicker::pick(QChar lane, int codCateg)
{
    LaneSources &s = sources(lane);
    LaneState &st = m_ctx.state.lane(lane);
    s.openCategory(codCateg);
    st.CodCateg = codCateg;
    // MataMataCat is set before updateFlagMataMata so the comparison sees this lane's new value.
    st.MataMataCat = s.catText("MATA_MATA");
    updateFlagMataMata(lane);

    m_ctx.setText(Controls::lane("lblCateg", lane), s.catText("CATEGORIA"));
    m_ctx.setText(Controls::lane("DBLBoxCat", lane), s.catText("SIGLA"));
    m_rounds.categoryRowRead(lane);
    m_lists.reload(lane);
    st.TempoMin = s.cat("TEMPO_MINIMO").toDouble();
    st.TxtPainel = s.catText("TXT_PAINEL");
    st.targetMode = s.catText("NA_MOSCA") == QLatin1String("S");

    if (lane == QLatin1Char('A')) {
        m_ctx.toController(TreeCommands::laneCategoryText(lane, st.TxtPainel));
        m_ctx.send(QStringLiteral("catA:"), st.TxtPainel.left(9));
        if (s.catText("DIAL_AUTO") == QLatin1String("S"))
            m_ctx.setText(QStringLiteral("lblDialA"), QStringLiteral("DialAuto: S"));
        return;
    }
    toPanel(QStringLiteral("YB") + s.catText("SIGLA"));
    m_ctx.send(QStringLiteral("catB:"), st.TxtPainel.left(9));
    m_ctx.send(QStringLiteral("catNumB:"), QString::number(codCateg));
}

void CategoryPicker::updateFlagMataMata(QChar lane)
{
    const ConsoleState &st = m_ctx.state;
    const QString &mm = st.lane(lane).MataMataCat;
    // Bracket mode needs this lane's flag to be A or S, and both lanes to hold the same category
    // and flag. For example, flag A on category 12 in both lanes turns it on, while category 12
    // against 13 turns it off.
    const bool bracket = (mm == QLatin1String("A") || mm == QLatin1String("S"))
                         && st.laneA.MataMataCat == st.laneB.MataMataCat && st.laneA.CodCateg == st.laneB.CodCateg;
    m_ctx.state.bracketMode = bracket;
    m_ctx.display.setColor(QStringLiteral("spMataMata"), bracket ? QColor(0, 128, 0) : QColor(255, 0, 0));
}

void CategoryPicker::toPanel(const QString &text)
{
    // Nothing goes to the lane display without a panel, or while the panel is switched off.
    if (!m_ctx.panel || !m_ctx.state.panelOn)
        return;
    // A failing lane display is reported; the pick goes on.
    try {
        // toLatin1 turns characters outside Latin-1 into question marks.
        m_ctx.panel->write(text.toLatin1());
    } catch (const RaceError &e) {
        if (m_ctx.reportError)
            m_ctx.reportError(e.message());
    }
}

void CategoryPicker::fromSearch(QChar lane, int codCateg)
{
    if (codCateg > 0) {
        LaneSources &s = sources(lane);
        // The row is read so that the list and the next entry follow the chosen category.
        s.openCategory(codCateg);
        LaneState &st = m_ctx.state.lane(lane);
        st.CodCateg = codCateg;
        m_ctx.setText(Controls::lane("lblCateg", lane), s.catText("CATEGORIA"));
        m_ctx.setText(Controls::lane("DBLBoxCat", lane), s.catText("SIGLA"));
        m_lists.reload(lane);
        st.TempoMin = s.cat("TEMPO_MINIMO").toDouble();
    }
    m_ctx.setFocus(Controls::lane("edtPlaca", lane));
}
