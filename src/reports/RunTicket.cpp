/*
 * Turns the race console's current state into ticket reports. TicketSnapshot::take copies what
 * both lanes show, plus the driver lookups and the event, into strings. twoLanes and oneLane each
 * lay a snapshot out as one page-header band whose height follows the rows added, then call
 * paginate. Console and event texts go through Fields, which stores each one as a numbered report
 * field and leaves only its placeholder in the item.
 */
#include "reports/RunTicket.h"

#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"
#include "race/ConsoleState.h"
#include "reports/ReportBands.h"
#include "reports/ReportFonts.h"

using namespace Report;
using ReportBands::font;

namespace {

TicketLane takeLane(const ConsoleState &state, const ConsoleDisplay &display, QChar lane,
                    const TicketSnapshot::DriverField &driver)
{
    // shown returns the display text of a control picked per lane through Controls::lane, so the
    // ticket prints what the screen shows.
    auto shown = [&](const char *control) { return display.text(Controls::lane(control, lane)); };
    auto field = [&](const char *column) {
        // Without a driver callback, the driver, plate and vehicle fields stay empty.
        return driver ? driver(lane, QString::fromLatin1(column)).toString() : QString();
    };
    TicketLane t;
    t.lane = lane;
    t.occupied = state.lane(lane).CodVeiculo > 0;
    t.number = shown("edtPlaca");
    t.categoryShort = shown("DBLBoxCat");
    t.category = shown("lblCateg");
    t.heat = state.lane(lane).heat;
    t.reaction = shown("lblR");
    t.sixty = shown("lblP");
    t.split1 = shown("lbl50");
    t.split2 = shown("lbl100");
    t.track = shown("lblPista");
    t.speed = shown("lblV");
    t.total = shown("lblF");
    t.status = shown("lblStatus");
    t.driver = field("PILOTO");
    t.plate = field("PLACA");
    t.vehicle = field("VEICULO");
    return t;
}

QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" as ") + when.toString(QStringLiteral("HH:mm"));
}

// Ticket texts are the console's own: they go in as fields, so a brace in a driver's name
// prints as typed instead of being read as a placeholder.
class Fields
{
public:
    explicit Fields(Data &data) : m_data(data) {}
    // Each call stores the value under the next key (t0, t1 and so on) and returns its
    // placeholder. A first call gives "{t0}", which expansion replaces with the stored text
    // untouched.
    QString operator()(const QString &value)
    {
        const QString key = QStringLiteral("t%1").arg(m_next++);
        m_data.fields.insert(key, value);
        return QLatin1Char('{') + key + QLatin1Char('}');
    }

private:
    Data &m_data;
    int m_next = 0;
};

} // namespace

TicketSnapshot TicketSnapshot::take(const ConsoleState &state, const ConsoleDisplay &display, const EventInfo &event,
                                    const DriverField &driver, const QDateTime &now)
{
    TicketSnapshot s;
    s.a = takeLane(state, display, QLatin1Char('A'), driver);
    s.b = takeLane(state, display, QLatin1Char('B'), driver);
    s.event = event;
    s.taken = now;
    return s;
}

namespace RunTicket {

Document twoLanes(const TicketSnapshot &s)
{
    Layout l;
    l.pageMm = QSizeF(80, 0);
    l.marginsMm = QMarginsF(5, 5, 2, 4);
    const double w = l.contentWidthMm();
    // Two 29 mm value columns flank a caption column that takes the rest: a w of 73 would leave a
    // mid of 15.
    const double side = 29.0;
    const double mid = w - 2 * side;
    const bool launched = s.event.launchedStart;
    Data d;
    ReportBands::fillStandard(d, s.event, s.taken);
    Fields f(d);
    // The whole ticket is this one band. Its height is set at the end from the rows that were
    // added.
    Band &b = l.pageHeader;
    // Fixed labels such as the side names go in as literal text, while event texts go through f.
    b.items << text(QRectF(0, 0, w, 5), f(s.event.campeonato), font(9, true), Qt::AlignCenter)
            << text(QRectF(0, 5, w, 4.5), f(s.event.evento), font(8), Qt::AlignCenter)
            << text(QRectF(0, 9.5, w, 4), f(s.event.local), font(7.5), Qt::AlignCenter)
            << image(QRectF(0, 14, w, 12), ReportBands::kLogo)
            << text(QRectF(0, 26.5, w, 4), f(stamp(s.taken)), font(7.5), Qt::AlignCenter)
            << text(QRectF(0, 31.5, side, 5), QStringLiteral("ESQUERDA"), font(8.5, true),
                    Qt::AlignRight | Qt::AlignVCenter)
            << text(QRectF(side + mid, 31.5, side, 5), QStringLiteral("DIREITA"), font(8.5, true))
            << line(0, 36.8, w, 0.3);
    double y = 37.3;
    // row captures y by reference. It places both values and the caption at y, rules a hairline
    // under them and moves y down by the row height.
    auto row = [&](const QString &caption, const QString &a, const QString &bValue, double height,
                   const Font &valueFont, bool wrap = false) {
        // Lane A is right-aligned and lane B left-aligned, so both values sit against the central
        // caption.
        Item left = text(QRectF(0, y, side, height), f(a), valueFont, Qt::AlignRight | Qt::AlignVCenter);
        Item right = text(QRectF(side + mid, y, side, height), f(bValue), valueFont);
        left.wrap = right.wrap = wrap;
        b.items << left << right
                << text(QRectF(side, y, mid, height), f(caption), font(6.5, true), Qt::AlignCenter)
                << line(0, y + height, w, 0.1);
        y += height;
    };
    row(QStringLiteral("Num."), s.a.number, s.b.number, 8, font(15, true));
    row(QStringLiteral("Categ."), s.a.categoryShort, s.b.categoryShort, 4.6, font(8));
    // A launched start drops the reaction row and captions the 60-foot row as initial speed.
    if (!launched)
        row(QStringLiteral("Reação"), s.a.reaction, s.b.reaction, 4.6, font(8.5));
    row(launched ? QStringLiteral("Vel Ini.") : QStringLiteral("60 Pés"), s.a.sixty, s.b.sixty, 4.6, font(8.5));
    row(s.event.s100, s.a.split2, s.b.split2, 4.6, font(8.5));
    row(QStringLiteral("Pista"), s.a.track, s.b.track, 4.6, font(8.5));
    row(QStringLiteral("Km/h"), s.a.speed, s.b.speed, 4.6, font(8.5));
    row(QStringLiteral("T. Final"), s.a.total, s.b.total, 6, font(11, true));
    row(QStringLiteral("Nome"), s.a.driver, s.b.driver, 7.5, font(6.5), true);
    row(QStringLiteral("Veic."), s.a.vehicle, s.b.vehicle, 7.5, font(6.5), true);
    row(QString(), s.a.status, s.b.status, 5.5, font(9, true));
    // Without a launched start, y ends at 37.3 + 8 + 6 × 4.6 + 6 + 2 × 7.5 + 5.5 = 99.4, so the
    // band is 100.4 mm. A launched start drops one 4.6 mm row.
    b.heightMm = y + 1;
    return paginate(l, d, QStringLiteral("Ticket"));
}

Document oneLane(const TicketSnapshot &s, QChar which, bool speedLarge)
{
    // Any letter other than 'B' selects lane A.
    const TicketLane &lane = s.lane(which);
    Layout l;
    l.pageMm = QSizeF(58, 0);
    l.marginsMm = QMarginsF(5, 0, 5, 4);
    const double w = l.contentWidthMm();
    const bool launched = s.event.launchedStart;
    Data d;
    ReportBands::fillStandard(d, s.event, s.taken);
    Fields f(d);
    Band &b = l.pageHeader;
    // The championship and the driver name get 8 mm boxes with wrapping, so long texts can break
    // onto more lines instead of being elided.
    Item championship = text(QRectF(0, 5.5, w, 8), f(s.event.campeonato), font(8, true), Qt::AlignCenter);
    championship.wrap = true;
    Item driver = text(QRectF(0, 23, w, 8), f(lane.driver), font(8.5, true), Qt::AlignCenter);
    driver.wrap = true;
    const QString side = which == QLatin1Char('B') ? QStringLiteral("Pista Direita   Bateria: ")
                                                   : QStringLiteral("Pista Esquerda   Bateria: ");
    b.items << text(QRectF(0, 1, w, 4.5), f(s.event.organizador), font(8, true), Qt::AlignCenter) << championship
            << text(QRectF(0, 13.5, w, 3.8), f(s.event.evento), font(7), Qt::AlignCenter)
            << text(QRectF(0, 17.3, w, 3.5), f(s.event.local), font(7), Qt::AlignCenter)
            << text(QRectF(0, 20.5, w, 3), f(QStringLiteral("Impresso: ") + stamp(s.taken)), font(6.5), Qt::AlignCenter)
            << driver
            << text(QRectF(0, 31, w, 4), f(QLatin1Char('#') + lane.plate + QStringLiteral(" - ") + lane.vehicle),
                    font(7.5), Qt::AlignCenter)
            << text(QRectF(0, 35, w, 4), f(QStringLiteral("Cat.: ") + lane.category), font(7.5))
            << text(QRectF(0, 39, w, 4), f(side + lane.heat), font(7.5)) << line(0, 43.5, w, 0.3);
    double y = 44.0;
    // The caption and value boxes overlap between 35% and 55% of w. Left and right alignment keep
    // the two texts at opposite ends of the row.
    auto row = [&](const QString &caption, const QString &value, double height, const Font &valueFont) {
        b.items << text(QRectF(0, y, w * 0.55, height), f(caption), font(7.5))
                << text(QRectF(w * 0.35, y, w * 0.65, height), f(value), valueFont, Qt::AlignRight | Qt::AlignVCenter)
                << line(0, y + height, w, 0.1);
        y += height;
    };
    if (!launched)
        row(QStringLiteral("Reação"), lane.reaction, 5, font(9, true));
    row(launched ? QStringLiteral("Vel Ini.") : QStringLiteral("60 pés"), lane.sixty, 5, font(9));
    row(s.event.s50, lane.split1, 5, font(9));
    row(s.event.s100, lane.split2, 5, font(9));
    // A trackLength of 201 captions this row "201 m".
    row(QString::number(s.event.trackLength) + QStringLiteral(" m"), lane.track, 5, font(9, true));
    // The large variant doubles the row to 10 mm for a 20 pt bold speed.
    if (speedLarge)
        row(QStringLiteral("Vel.Final (km/h)"), lane.speed, 10, Font{ReportFonts::body(), 20, true});
    else
        row(QStringLiteral("Vel.Final (km/h)"), lane.speed, 5, font(9));
    row(QStringLiteral("Total (R+P)"), lane.total, 7.5, font(13, true));
    row(QStringLiteral("Status"), lane.status, 7.5, font(12, true));
    // The logo sits 2 mm below the last row. Skipping 13 mm then leaves 1 mm under its 10 mm box.
    b.items << image(QRectF(0, y + 2, w, 10), ReportBands::kLogo);
    y += 13;
    QStringList contact;
    // The bullet appears only when both phone and e-mail are present. With neither, the line
    // prints blank.
    if (!s.event.fone.isEmpty())
        contact << QStringLiteral("Fone: ") + s.event.fone;
    if (!s.event.email.isEmpty())
        contact << s.event.email;
    b.items << text(QRectF(0, y, w, 3.5), f(contact.join(QStringLiteral(" • "))), font(6), Qt::AlignCenter)
            << text(QRectF(0, y + 3.5, w, 3.5), f(s.event.resultsAddress()), font(6), Qt::AlignCenter);
    // With the standard speed and no launched start, the rows end at 89, the logo moves y to 102
    // and the band is 109.5 mm. The large speed adds 5 mm.
    b.heightMm = y + 7.5;
    return paginate(l, d, QStringLiteral("Ticket ") + which);
}

} // namespace RunTicket
