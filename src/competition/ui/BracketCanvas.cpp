/*
 * Draws the bracket as a fixed-size widget. build lays out one box per race in a column per round,
 * plus a champion box level with the final, with a QLabel for each text line named by round, race
 * and slot. show fills those labels by name from a BracketBoard view and marks each race's winning
 * slot. paintEvent then draws the boxes, the winner shading and the lines to the next race. show
 * rebuilds the layout only when the view's size changes.
 */
#include "competition/ui/BracketCanvas.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVariant>

namespace {
constexpr int kMargin = 12;
constexpr int kSeedWidth = 34;
constexpr int kColumnWidth = 214;
constexpr int kGap = 28;
constexpr int kLine = 16;
constexpr int kSlotHeight = 3 * kLine + 4;
constexpr int kRaceHeight = 2 * kSlotHeight;
constexpr int kRacePitch = kRaceHeight + 14;

QString slotName(int round, int race, int slot)
{
    return QStringLiteral("lblR%1R%2V%3").arg(round).arg(race).arg(slot);
}
} // namespace

// The styled background is off because paintEvent fills the whole widget itself.
BracketCanvas::BracketCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlChave"));
    setAttribute(Qt::WA_StyledBackground, false);
}

// The pitch doubles each round. Round 1 races sit at y 12 and 130. Round 2 race 1 gets span 236
// and y 12 + 59 = 71, so its centre, 123, lies midway between theirs, 64 and 182.
QPoint BracketCanvas::origin(int round, int race) const
{
    // Round 1 races stack; a later race sits midway between the two that feed it.
    const int x = kMargin + kSeedWidth + (round - 1) * (kColumnWidth + kGap);
    const double span = double(kRacePitch) * (1 << (round - 1));
    const int y = kMargin + int(span * (race - 1) + (span - kRacePitch) / 2);
    return {x, y};
}

// Labels are children of this widget and are listed so that build can delete them. role and state
// are dynamic properties read by the style sheet.
QLabel *BracketCanvas::slotLabel(const QString &name, const QRect &rect, const char *role)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setProperty("role", QString::fromLatin1(role));
    label->setGeometry(rect);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->show();
    m_slotLabels << label;
    return label;
}

// Old labels and boxes go first, and a size below 2 leaves an empty area with no boxes. Round r
// has size >> r races, and only round 1 gets seed labels, named without a suffix. The height for
// size 8 is 24 + 4 × 118 − 14 = 482: the bottom of the fourth round-1 box plus the margin.
void BracketCanvas::build(int size)
{
    qDeleteAll(m_slotLabels);
    m_slotLabels.clear();
    m_boxes.clear();
    m_size = size;
    if (size < 2) {
        setFixedSize(kMargin * 2 + kSeedWidth + kColumnWidth, kMargin * 2 + kRacePitch);
        update();
        return;
    }
    int rounds = 0;
    while ((1 << rounds) < size)
        ++rounds;
    for (int round = 1; round <= rounds; ++round) {
        for (int race = 1; race <= size >> round; ++race) {
            const QPoint o = origin(round, race);
            m_boxes << Box{round, race, QRect(o, QSize(kColumnWidth, kRaceHeight)), 0};
            for (int slot = 1; slot <= 2; ++slot) {
                const int top = o.y() + (slot - 1) * kSlotHeight + 2;
                const QString name = slotName(round, race, slot);
                if (round == 1)
                    slotLabel(name, QRect(o.x() - kSeedWidth, top, kSeedWidth - 4, kLine), "seed")
                        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                slotLabel(name + QStringLiteral("_Cod"), QRect(o.x() + 6, top, kColumnWidth - 10, kLine), "car");
                slotLabel(name + QStringLiteral("_Nome"), QRect(o.x() + 6, top + kLine, kColumnWidth - 10, kLine),
                          "name");
                slotLabel(name + QStringLiteral("_Result"),
                          QRect(o.x() + 6, top + 2 * kLine, kColumnWidth - 10, kLine), "result");
            }
        }
    }
    // The champion, level with the final: car and name only.
    const QPoint c(origin(rounds + 1, 1).x(), origin(rounds, 1).y());
    const int top = c.y() + kRaceHeight / 2 - kLine;
    m_boxes << Box{rounds + 1, 1, QRect(c.x(), top - 4, kColumnWidth, 2 * kLine + 8), 0};
    const QString champion = slotName(rounds + 1, 1, 1);
    slotLabel(champion + QStringLiteral("_Cod"), QRect(c.x() + 6, top, kColumnWidth - 10, kLine), "car");
    slotLabel(champion + QStringLiteral("_Nome"), QRect(c.x() + 6, top + kLine, kColumnWidth - 10, kLine), "name");
    setFixedSize(c.x() + kColumnWidth + kMargin, kMargin * 2 + (size / 2) * kRacePitch - (kRacePitch - kRaceHeight));
}

// Every label is cleared and every winner mark reset first, so races missing from the view show
// empty. Names without a label are skipped, such as the seed line past round 1 or the champion's
// slot 2 and result lines.
void BracketCanvas::show(const BracketBoard::View &view)
{
    if (view.size != m_size)
        build(view.size);
    for (QLabel *label : std::as_const(m_slotLabels)) {
        label->clear();
        label->setProperty("state", QString());
    }
    for (Box &box : m_boxes)
        box.winnerSlot = 0;
    for (const BracketBoard::Race &race : view.races) {
        for (int s = 0; s < 2; ++s) {
            const BracketBoard::Slot &slot = race.slot[s];
            const QString name = slotName(race.round, race.race, s + 1);
            const QString state = race.winner <= 0 || slot.vehicle <= 0 ? QString()
                                  : race.winner == slot.vehicle        ? QStringLiteral("won")
                                                                       : QStringLiteral("lost");
            auto set = [&](const QString &suffix, const QString &text) {
                if (auto *label = findChild<QLabel *>(name + suffix, Qt::FindDirectChildrenOnly)) {
                    label->setText(text);
                    label->setToolTip(text);
                    label->setProperty("state", state);
                }
            };
            set(QString(), slot.seed);
            set(QStringLiteral("_Cod"), slot.car);
            set(QStringLiteral("_Nome"), slot.name);
            set(QStringLiteral("_Result"), slot.result);
        }
        // Slot 1 is marked only when its vehicle is the winner; any other decided race marks slot
        // 2.
        for (Box &box : m_boxes)
            if (box.round == race.round && box.race == race.race && race.winner > 0)
                box.winnerSlot = race.slot[0].vehicle == race.winner ? 1 : 2;
    }
    for (QLabel *label : std::as_const(m_slotLabels)) {
        // Properties drive the style sheet: polish again so colours follow.
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
    update();
}

// Only the box one round past the final satisfies 2^(round−1) == size, for example round 4 for
// size 8; it gets a gold frame and nothing else. Every other box shades its winning slot, draws
// the divider at kSlotHeight and runs an elbow line into the next race. The line ends at the
// middle of the upper slot for odd races and of the lower slot for even ones.
void BracketCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x15, 0x19, 0x1e));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(0x3a, 0x43, 0x4d);
    const QColor won(0x1d, 0x4d, 0x30);
    for (const Box &box : std::as_const(m_boxes)) {
        const bool champion = (1 << (box.round - 1)) == m_size;
        p.setPen(QPen(champion ? QColor(0xd4, 0xa8, 0x2a) : frame, champion ? 2 : 1));
        p.setBrush(QColor(0x0b, 0x0e, 0x11));
        p.drawRoundedRect(box.rect, 4, 4);
        if (champion)
            continue;
        if (box.winnerSlot > 0) {
            const QRect slot(box.rect.x() + 1, box.rect.y() + 1 + (box.winnerSlot - 1) * kSlotHeight,
                             box.rect.width() - 2, kSlotHeight - 1);
            p.fillRect(slot, won);
        }
        p.setPen(QPen(frame, 1));
        const int middle = box.rect.y() + kSlotHeight;
        p.drawLine(box.rect.x() + 4, middle, box.rect.right() - 4, middle);
        // The line to the race the winner goes to.
        const QPoint to = origin(box.round + 1, (box.race + 1) / 2);
        // The champion box sits level with the final, so the final's line stays at its own centre
        // height and runs straight.
        const bool last = (m_size >> box.round) == 1;
        const int targetY = last ? box.rect.center().y()
                                 : to.y() + (box.race % 2 == 1 ? kSlotHeight / 2 : kSlotHeight + kSlotHeight / 2);
        const int fromY = box.rect.center().y();
        const int midX = box.rect.right() + kGap / 2;
        p.setPen(QPen(box.winnerSlot ? QColor(0x4c, 0xaf, 0x6e) : frame, 2));
        p.drawLine(box.rect.right(), fromY, midX, fromY);
        p.drawLine(midX, fromY, midX, targetY);
        p.drawLine(midX, targetY, to.x(), targetY);
    }
}
