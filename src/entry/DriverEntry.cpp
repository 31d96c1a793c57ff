/*
 * Holds the per-lane query sets for driver entry and implements the pieces the three entry modes
 * share. ProcessaPlaca picks the mode from the console state and runs it, then runs the common
 * tail unless a category lookup failed. Each mode opens the lane's qryPiloto through lookUp, reads
 * fields through piloto, and pushes labels, lane state and remote keys through the EntryContext.
 */
#include "entry/DriverEntry.h"

#include "common/RaceFormats.h"
#include "entry/EntryStatements.h"
#include "platform/Clock.h"
#include "race/CategoryPosition.h"
#include "race/ConsoleControls.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

// Member order matters: m_a, m_b and m_dadosMM are built before m_lists, m_rounds and m_picker,
// which take references to them.
DriverEntry::DriverEntry(EntryContext ctx, QObject *parent)
    : QObject(parent), m_ctx(std::move(ctx)), m_a(QLatin1Char('A'), m_ctx.db()), m_b(QLatin1Char('B'), m_ctx.db()),
      m_dadosMM(new NamedQuery(QStringLiteral("qryDadosMM"), m_ctx.db(), EntryStatements::bracketRace(), this)),
      m_lists(m_ctx, m_a, m_b), m_rounds(m_ctx, m_a, m_b, *m_dadosMM), m_picker(m_ctx, m_a, m_b, m_lists, m_rounds),
      m_queued(m_ctx)
{
    // Focus requests made through this context are re-emitted as focusRequested.
    m_ctx.focus = [this](const QString &control) { emit focusRequested(control); };
}

QString DriverEntry::noTarget(QChar lane)
{
    return lane == QLatin1Char('B') ? QStringLiteral("Piloto b sem tempo Alvo !")
                                    : QStringLiteral("Piloto A sem tempo Alvo !");
}

QString DriverEntry::plate(QChar lane) const { return m_ctx.text(Controls::lane("edtPlaca", lane)); }

void DriverEntry::setPlate(QChar lane, const QString &text) { m_ctx.setText(Controls::lane("edtPlaca", lane), text); }

void DriverEntry::ProcessaPlaca(QChar lane)
{
    const QString number = plate(lane);
    // Random category takes precedence over the lane's training flag. Random and training modes
    // always run the common tail; only a category lookup that finds no single vehicle skips it.
    bool tail = true;
    if (m_ctx.state.randomCategory)
        randomEntry(lane, number);
    else if (m_ctx.state.lane(lane).training())
        trainingEntry(lane, number);
    else
        tail = categoryEntry(lane, number);
    if (tail)
        commonTail(lane);
}

void DriverEntry::enterListedDriver(QChar lane)
{
    // The vehicle boxes are closed outside a pairing; so is entry from the lists.
    if (m_ctx.state.pairing != PairingPhase::Open)
        return;
    const QString listed = m_lists.currentPlate(lane);
    // An empty list cursor enters nothing and leaves the vehicle box untouched.
    if (listed.isEmpty())
        return;
    setPlate(lane, listed);
    ProcessaPlaca(lane);
}

void DriverEntry::closeEnteredDrivers()
{
    m_a.qryPiloto->close();
    m_b.qryPiloto->close();
}

void DriverEntry::refreshLists()
{
    m_lists.reopen();
    m_a.closeResults();
    m_b.closeResults();
}

bool DriverEntry::canLeavePlateBox(QChar lane)
{
    // Leaving is allowed with an empty box, or once a driver is shown for the lane. A typed number
    // not yet entered warns and keeps the operator in the box.
    if (plate(lane).isEmpty() || !m_ctx.state.lane(lane).driverShown.isEmpty())
        return true;
    m_ctx.dialogs.inform(noEnter(lane));
    return false;
}

void DriverEntry::heatTyped(QChar lane, const QString &heat) { m_ctx.state.lane(lane).heat = heat; }

void DriverEntry::setCatAleatoria(bool on)
{
    m_ctx.state.randomCategory = on;
    m_ctx.display.setVisible(QStringLiteral("imgCatAleOn"), on);
    m_ctx.display.setVisible(QStringLiteral("imgCatAleOff"), !on);
}

// Pieces the three modes share.

void DriverEntry::lookUp(QChar lane, const QString &sql, const QVariantMap &params)
{
    NamedQuery *q = sources(lane).qryPiloto;
    // Each map key is bound as a parameter after the SQL text is set, then the query opens.
    q->setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q->setParam(it.key(), it.value());
    q->open();
}

QVariant DriverEntry::piloto(QChar lane, const char *field)
{
    return sources(lane).qryPiloto->value(QString::fromLatin1(field));
}

void DriverEntry::showDriver(QChar lane)
{
    // Shown as plate, a dash and the name; for example, plate 42 shows as "42 - " followed by the
    // driver's name.
    StateDisplay::setDriverShown(m_ctx.state, m_ctx.display, lane,
                                 piloto(lane, "PLACA").toString() + QStringLiteral(" - ")
                                     + piloto(lane, "PILOTO").toString());
}

void DriverEntry::showPosition(QChar lane)
{
    const LaneState &st = m_ctx.state.lane(lane);
    const int position = CategoryPosition::PosicaoNaCategoria(m_ctx.db(), m_ctx.state.codEvento, st.CodCateg,
                                                              st.CodVeiculo);
    // Lane A shows an unranked driver as 99th; lane B keeps its label.
    if (position > 0)
        StateDisplay::setPositionShown(m_ctx.state, m_ctx.display, lane, RaceFormats::formatPosition(position));
    else if (lane == QLatin1Char('A'))
        StateDisplay::setPositionShown(m_ctx.state, m_ctx.display, lane, RaceFormats::formatPosition(99));
}

void DriverEntry::sendCategoryText(QChar lane, bool withCode)
{
    const LaneState &st = m_ctx.state.lane(lane);
    // The key is "cat" plus the lane letter and a colon, for example catA:. The panel text is cut
    // to its first 9 characters.
    m_ctx.send(QStringLiteral("cat") + lane + QLatin1Char(':'), st.TxtPainel.left(9));
    if (withCode)
        m_ctx.send(QStringLiteral("catNumB:"), QString::number(st.CodCateg));
}

void DriverEntry::sendLaneDriver(QChar lane, bool withNickname, bool withCategoryCode)
{
    auto key = [lane](const char *name) { return QLatin1String(name) + lane + QLatin1Char(':'); };
    m_ctx.send(key("cod_piloto"), piloto(lane, "CODIGO").toString());
    m_ctx.send(key("num_piloto"), piloto(lane, "PLACA").toString());
    m_ctx.send(key("pil"), piloto(lane, "PILOTO").toString());
    if (withNickname)
        m_ctx.send(key("apelido"), piloto(lane, "APELIDO").toString());
    m_ctx.send(key("car"), piloto(lane, "VEICULO").toString());
    m_ctx.send(key("posAnt"), m_ctx.state.lane(lane).positionShown);
    sendCategoryText(lane, withCategoryCode);
    m_ctx.send(key("celular"), RaceFormats::SoNumeros(piloto(lane, "CELULAR").toString()));
}

void DriverEntry::checkTarget(QChar lane)
{
    if (sources(lane).catText("NA_MOSCA") != QLatin1String("S"))
        return;
    const double target = piloto(lane, "TMP_ALVO").toDouble();
    // A missing or zero TMP_ALVO gives a warning instead. A target of 7.5 shows "Alvo: 7.5", with
    // up to 15 significant digits.
    if (target > 0)
        m_ctx.setText(Controls::lane("lblDial", lane), QStringLiteral("Alvo: ") + QString::number(target, 'g', 15));
    else
        m_ctx.dialogs.inform(noTarget(lane));
}

void DriverEntry::setHeat(QChar lane)
{
    // The heat shown is the lane sources' next heat number, written into the lane state and the
    // display together.
    StateDisplay::setHeat(m_ctx.state, m_ctx.display, lane, QString::number(sources(lane).nextHeat()));
}

void DriverEntry::sendHeat(QChar lane)
{
    m_ctx.send(QStringLiteral("Bat") + lane + QLatin1Char(':'), m_ctx.state.lane(lane).heat);
}

void DriverEntry::applyHeatRule(QChar lane)
{
    // Only categories with BAT_SEQ = S number heats in sequence; otherwise the heat the operator
    // typed stays.
    if (sources(lane).catText("BAT_SEQ") == QLatin1String("S"))
        setHeat(lane);
}

void DriverEntry::laneTexts(QChar lane, const QString &number)
{
    m_ctx.toController(TreeCommands::laneEntryNumber(lane, number));
    // Clock pauses between the number and the category text sent to the controller.
    Clock::current().pause(20);
    m_ctx.toController(TreeCommands::laneCategoryText(lane, m_ctx.state.lane(lane).TxtPainel));
}
