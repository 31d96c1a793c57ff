/*
 * A dialog that edits an event's list-round sheet through a ListRounds object. The constructor
 * opens the sheet row, loads the championship's vehicles and builds six tabs. Each position is a
 * Slot, filed in m_slots under its column name, with plate and driver combo boxes that both carry
 * the vehicle code as item data, plus a winner mark. Choices go through choose. The place label's
 * menu records winners, and Button1 runs startRound1. After every change the slots and marks are
 * redrawn from m_rounds, and RaceErrors raised from those handlers go through guarded to
 * reportError.
 */
#include "standings/ui/TfrmAreaRodada.h"

#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/Theme.h"
#include "registration/ui/EditStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
using Page = ListRounds::Page;

const char *kStyle = R"(
QLabel[role="title"] { font-size: 14pt; font-weight: bold; color: #f5d76e; padding: 4px; }
QLabel[role="place"] { font-weight: bold; min-width: 34px; }
QLabel[role="versus"] { font-weight: bold; color: #f5d76e; padding: 0 8px; }
QLabel[role="mark"] { color: #3ddc84; font-size: 13pt; font-weight: bold; min-width: 18px; }
QComboBox { min-height: 22px; }
)";

const QStringList kTabs = {QStringLiteral("RANK INICIAL"), QStringLiteral("RODADA 1"), QStringLiteral("RODADA 2"),
                           QStringLiteral("RODADA3"),      QStringLiteral("RODADA 4"), QStringLiteral("RANK FINAL")};

QLabel *label(const QString &text, const char *role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setProperty("role", role);
    return l;
}

void select(QComboBox *box, int vehicle)
{
    // A code not in the list (for example a vehicle of another championship) gives -1 and falls
    // back to the blank entry at index 0.
    const int index = box->findData(vehicle > 0 ? vehicle : 0);
    box->setCurrentIndex(index < 0 ? 0 : index);
}
} // namespace

TfrmAreaRodada::TfrmAreaRodada(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                               QWidget *parent)
    : QDialog(parent), m_db(db), m_dialogs(dialogs), m_codCampeonato(codCampeonato),
      m_rounds(db, codCampeonato, codEvento)
{
    setObjectName(QStringLiteral("TfrmAreaRodada"));
    setWindowTitle(QStringLiteral("ZAK - Gerenciamento de Rodada das Listas"));
    setStyleSheet(EditStyle::sheet() + Theme::dialogs() + QString::fromLatin1(kStyle));
    setPalette(EditStyle::palette());
    resize(1200, 720);
    // open and loadVehicles must come before the pages are built: addSlot fills its boxes from the
    // vehicle lists and shows the stored position. Errors thrown here are not caught by guarded.
    m_rounds.open();
    loadVehicles();

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < kTabs.size(); ++i)
        tabs->addTab(buildPage(Page(i)), kTabs[i]);
    box->addWidget(tabs);
    // Only tabs 1 to 4 are round pages with winner marks, so those are refreshed when they come
    // into view.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 1 && index <= 4)
            showMarks(index);
    });
    for (int round = 1; round <= 4; ++round)
        showMarks(round);
}

void TfrmAreaRodada::loadVehicles()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select * from VEICULO\nwhere COD_CAMPEONATO=:COD_CAMPEONATO"),
                            {{QStringLiteral("COD_CAMPEONATO"), m_codCampeonato}});
    while (q.next()) {
        const int code = q.value(QStringLiteral("CODIGO")).toInt();
        m_byPlate.append({code, q.value(QStringLiteral("PLACA")).toString()});
        m_byDriver.append({code, q.value(QStringLiteral("PILOTO")).toString()});
    }
    // Both lists hold the same codes, one sorted by plate text and one by driver text, using the
    // locale's collation.
    auto byText = [](const QPair<int, QString> &l, const QPair<int, QString> &r) {
        return l.second.localeAwareCompare(r.second) < 0;
    };
    std::sort(m_byPlate.begin(), m_byPlate.end(), byText);
    std::sort(m_byDriver.begin(), m_byDriver.end(), byText);
}

QWidget *TfrmAreaRodada::buildPage(Page page)
{
    auto *w = new QWidget;
    auto *box = new QVBoxLayout(w);
    const QString titles[] = {QStringLiteral("RANK INICIAL"), QStringLiteral("RODADA 1"), QStringLiteral("RODADA 2"),
                              QStringLiteral("RODADA 3"), QStringLiteral("RODADA 4"), QStringLiteral("RANK FINAL")};
    QLabel *title = label(QStringLiteral("CHAVEAMENTO DE LISTAS: ") + titles[int(page)], "title", w);
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    const bool round = page != Page::Initial && page != Page::Final;
    // The positions keep their natural width, centred on the page.
    auto *middle = new QHBoxLayout;
    middle->addStretch(1);
    // Page values 1 to 4 equal their round numbers, so int(page) is the round.
    middle->addWidget(round ? buildRoundPage(int(page)) : buildRankingPage(page), 0, Qt::AlignTop);
    middle->addStretch(1);
    box->addLayout(middle, 1);
    if (page == Page::Round1) {
        auto *button = new QPushButton(QStringLiteral("Gerar Rodada 1 (copia o Rank Inicial e cria as categorias)"), w);
        button->setObjectName(QStringLiteral("Button1"));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
        box->addWidget(button, 0, Qt::AlignCenter);
    }
    return w;
}

QWidget *TfrmAreaRodada::buildRankingPage(Page page)
{
    auto *w = new QWidget;
    auto *grid = new QGridLayout(w);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int p = 1; p <= ListRounds::kPositions; ++p)
        addSlot(grid, (p - 1) % 10, p <= 10 ? 0 : 5, page, p, true);
    grid->setColumnMinimumWidth(4, 40);
    return w;
}

QWidget *TfrmAreaRodada::buildRoundPage(int round)
{
    auto *w = new QWidget;
    auto *grid = new QGridLayout(w);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;
    int p = 1;
    // Example for round 1: position 1 is unpaired and takes row 0 alone, 2X3 takes row 1 and p
    // jumps to 4, and so on until position 20 takes the last row, 11 rows in all. Even rounds give
    // 10 rows.
    while (p <= ListRounds::kPositions) {
        const std::optional<ListRounds::Pair> pair = ListRounds::pairOf(round, p);
        if (pair) {
            addSlot(grid, row, 0, Page(round), pair->a, true);
            grid->addWidget(label(QStringLiteral("X"), "versus", w), row, 4, Qt::AlignCenter);
            // The b side is laid out in reverse (mark, plate, driver, place), so both place labels
            // sit beside the X.
            addSlot(grid, row, 5, Page(round), pair->b, false);
            p = pair->b + 1;
        } else {
            addSlot(grid, row, 0, Page(round), p, true);
            ++p;
        }
        ++row;
    }
    return w;
}

void TfrmAreaRodada::addSlot(QGridLayout *grid, int row, int column, Page page, int position, bool markAfter)
{
    QWidget *parent = grid->parentWidget();
    const QString col = ListRounds::column(page, position);
    Slot s;
    s.plate = new QComboBox(parent);
    s.plate->setObjectName(QStringLiteral("cbPlaca_") + col);
    s.driver = new QComboBox(parent);
    s.driver->setObjectName(QStringLiteral("cbPiloto_") + col);
    // The blank first item carries code 0, so choosing it clears the position.
    s.plate->addItem(QString(), 0);
    s.driver->addItem(QString(), 0);
    for (const auto &v : m_byPlate)
        s.plate->addItem(v.second, v.first);
    for (const auto &v : m_byDriver)
        s.driver->addItem(v.second, v.first);
    s.plate->setMinimumWidth(80);
    s.driver->setMinimumWidth(200);
    // Only plate boxes get the filter: Enter moves focus from plate box to plate box.
    s.plate->installEventFilter(this);
    s.mark = label(QStringLiteral("✔"), "mark", parent);
    s.mark->setObjectName(QStringLiteral("imgVenc_") + col);
    s.mark->setVisible(false);
    QLabel *place = label(QStringLiteral("%1º").arg(position), "place", parent);
    const bool roundPage = page != Page::Initial && page != Page::Final;
    // Only paired positions get the GANHOU / PERDEU WO menu; recording a winner needs a pairing.
    if (roundPage && ListRounds::pairOf(int(page), position)) {
        place->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(place, &QLabel::customContextMenuRequested, this, [this, page, position, place](const QPoint &at) {
            QMenu menu(this);
            QAction *won = menu.addAction(QStringLiteral("GANHOU"));
            QAction *wo = menu.addAction(QStringLiteral("PERDEU WO"));
            QAction *chosen = menu.exec(place->mapToGlobal(at));
            if (chosen == won)
                ganhou(int(page), position);
            else if (chosen == wo)
                perdeuWo(int(page), position);
        });
    }
    if (markAfter) {
        grid->addWidget(place, row, column);
        grid->addWidget(s.plate, row, column + 1);
        grid->addWidget(s.driver, row, column + 2);
        grid->addWidget(s.mark, row, column + 3);
    } else {
        grid->addWidget(s.mark, row, column);
        grid->addWidget(s.plate, row, column + 1);
        grid->addWidget(s.driver, row, column + 2);
        grid->addWidget(place, row, column + 3);
    }
    // The slot is stored before showPosition, which finds it by column name and would otherwise
    // return early.
    m_slots.insert(col, s);
    showPosition(page, position);
    for (QComboBox *box : {s.plate, s.driver})
        connect(box, &QComboBox::activated, this, [this, page, position, box] {
            const int vehicle = box->currentData().toInt();
            // activated fires only on user choice, not on setCurrentIndex, so the redraws by
            // showPosition do not call choose again.
            guarded([&] { choose(page, position, vehicle); });
        });
}

void TfrmAreaRodada::choose(Page page, int position, int vehicle)
{
    const std::optional<int> other = m_rounds.holder(page, vehicle, position);
    // The box already shows the refused pick, so the slot is redrawn from the stored value before
    // the warning.
    if (other) {
        showPosition(page, position);
        m_dialogs.inform(refusedMessage(*other), QString(), OperatorDialogs::Icon::Warning);
        return;
    }
    m_rounds.setPosition(page, position, vehicle);
    showPosition(page, position);
    // Changing a car on a round page can remove a mark, because the mark shows only when the car
    // at the position equals the recorded winner.
    if (page != Page::Initial && page != Page::Final)
        showMarks(int(page));
}

void TfrmAreaRodada::showPosition(Page page, int position)
{
    // A missing column gives a default Slot with null pointers, hence the check.
    const Slot s = m_slots.value(ListRounds::column(page, position));
    if (!s.plate)
        return;
    // Both boxes are set to the same code, keeping plate and driver in step.
    select(s.plate, m_rounds.position(page, position));
    select(s.driver, m_rounds.position(page, position));
}

void TfrmAreaRodada::showMarks(int round)
{
    for (int p = 1; p <= ListRounds::kPositions; ++p) {
        const Slot s = m_slots.value(ListRounds::column(Page(round), p));
        if (s.mark)
            s.mark->setVisible(m_rounds.showsWinnerMark(round, p));
    }
}

void TfrmAreaRodada::Button1Click()
{
    const ListRounds::Round1Result result = m_rounds.startRound1();
    for (int p = 1; p <= ListRounds::kPositions; ++p)
        showPosition(Page::Round1, p);
    showMarks(1);
    if (!result.duplicates.isEmpty())
        m_dialogs.inform(ListRounds::duplicateMessage(result.duplicates), QString(), OperatorDialogs::Icon::Warning);
    // "OK" is shown even after a duplicates warning, since the other pairings were still written.
    m_dialogs.inform(QStringLiteral("OK"));
    // categoriesChanged is optional and is called only after a successful run.
    if (categoriesChanged)
        categoriesChanged();
}

void TfrmAreaRodada::ganhou(int round, int position)
{
    // A false result (unpaired position or missing car) writes nothing, and the marks are simply
    // redrawn.
    guarded([&] {
        m_rounds.recordWinner(round, position);
        showMarks(round);
    });
}

void TfrmAreaRodada::perdeuWo(int round, int position)
{
    guarded([&] {
        m_rounds.recordWalkoverLoss(round, position);
        showMarks(round);
    });
}

bool TfrmAreaRodada::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QComboBox *>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The next position's plate box on the same page; the last one only keeps its value.
            const QString col = box->objectName().mid(QStringLiteral("cbPlaca_").size());
            const QString prefix = col.section(QLatin1Char('_'), 0, 0);
            const int position = col.section(QLatin1Char('_'), 1).toInt();
            if (auto *next = findChild<QComboBox *>(QStringLiteral("cbPlaca_%1_%2").arg(prefix).arg(position + 1)))
                next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAreaRodada::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const RaceError &e) {
        // Without a reportError handler the error is dropped and the dialog carries on.
        if (reportError)
            reportError(e.message());
    }
}
