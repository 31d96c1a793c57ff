/*
 * Builds the bracket dialog. The left panel holds the category list, counts, buttons and a table
 * of seeded entrants. The right side holds a header with the event, the category and the first
 * three places, above a scrolling BracketCanvas. The constructor loads the championship's bracket
 * categories into the list. Choosing a category shows its code and quantity and calls refresh,
 * which has BracketStore recompute or reseed the races; showBoard then loads the BracketBoard view
 * into the labels, the table and the canvas. Each RaceError goes through fail, and the board is
 * still redrawn after a failed step.
 */
#include "competition/ui/TfrmMataMata.h"

#include "common/RaceError.h"
#include "competition/BracketStore.h"
#include "competition/BracketTree.h"
#include "competition/ui/BracketCanvas.h"
#include "data/RaceConnection.h"
#include "platform/OperatorDialogs.h"
#include "registration/ui/EditStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These rules match labels only by their role property (seed, car, name, result) or their state
// "lost", and only inside a widget named pnlChave. The header labels and the scroll area are
// matched by object name.
const char *kCanvasStyle = R"(
QWidget#pnlChave QLabel[role="seed"] { color: #8fb8e8; font-weight: bold; }
QWidget#pnlChave QLabel[role="car"] { color: #ffffff; font-weight: bold; font-size: 9pt; }
QWidget#pnlChave QLabel[role="name"] { color: #c8ccd0; font-size: 9pt; }
QWidget#pnlChave QLabel[role="result"] { color: #8d97a1; font-size: 8pt; }
QWidget#pnlChave QLabel[state="lost"] { color: #6b737b; }
QLabel#lblEvento { color: #ffffff; font-size: 13pt; font-weight: bold; }
QLabel#lblCategoria { color: #e8eaed; font-size: 11pt; font-weight: bold; }
QLabel#lblPos01 { color: #f2c94c; font-weight: bold; }
QLabel#lblPos02 { color: #d9dde1; font-weight: bold; }
QLabel#lblPos03 { color: #d59a6a; font-weight: bold; }
QScrollArea#sbChave { background: #15191e; border: 1px solid #3a434d; }
QPushButton { background: #2b323a; border: 1px solid #3a434d; border-radius: 4px; padding: 5px 12px; font-weight: bold; }
QPushButton:hover { background: #36404a; }
)";

// The object name lets showBoard find the label again with findChild. The parent widget owns the
// label.
QLabel *named(const QString &name, QWidget *parent, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
} // namespace

TfrmMataMata::TfrmMataMata(RaceConnection &db, OperatorDialogs &dialogs, int championship, int event,
                           QWidget *parent)
    : QDialog(parent), m_db(db), m_dialogs(dialogs), m_event(event)
{
    setObjectName(QStringLiteral("frmMataMata"));
    setWindowTitle(QStringLiteral("ZAK Crono Mata-Mata"));
    // The canvas rules come after EditStyle's sheet, so where two rules of equal specificity set
    // the same property, the one here wins.
    setStyleSheet(EditStyle::sheet() + QString::fromLatin1(kCanvasStyle));
    setPalette(EditStyle::palette());

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildHeader());
    auto *scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("sbChave"));
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_canvas = new BracketCanvas(scroll);
    scroll->setWidget(m_canvas);
    // With widgetResizable off, the canvas keeps its own size, so a large bracket scrolls instead
    // of being squeezed into the viewport.
    scroll->setWidgetResizable(false);
    rightLayout->addWidget(scroll, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildLeftPanel());
    layout->addWidget(right, 1);

    // When there is no screen, a 1366x768 area is assumed. The window is capped at 1500x940 and
    // stays 20 px narrower and 40 px shorter than the area, e.g. a 1366x768 area gives 1346x728.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::min(1500, screen.width() - 20), std::min(940, screen.height() - 40));

    // A RaceError from either call is reported and construction goes on. m_categories is then left
    // empty, so the canvas is drawn from an empty view.
    try {
        BracketStore::ensureUniqueRaces(m_db);
        m_categories = BracketBoard::categories(m_db, championship);
    } catch (const RaceError &e) {
        fail(e.message());
    }
    // Each item carries its category code, which category() reads back. Item positions match
    // m_categories positions, and qryCategoriasAfterScroll relies on that.
    for (const BracketBoard::Category &c : std::as_const(m_categories))
        m_list->addItem(c.name, c.codigo);
    // activated fires only on the user's choice and not on setCurrentIndex, so chooseCategory
    // loads the category itself.
    connect(m_list, &QComboBox::activated, this, [this] { qryCategoriasAfterScroll(); });
    // Adding the first item makes it current, so the first category is shown at once.
    if (!m_categories.isEmpty())
        qryCategoriasAfterScroll();
    else
        m_canvas->show({});
}

QWidget *TfrmMataMata::buildLeftPanel()
{
    auto *box = new QGroupBox(QStringLiteral(" Classificatorias "), this);
    box->setObjectName(QStringLiteral("gbClassificatorias"));
    box->setFixedWidth(300);
    auto *grid = new QGridLayout(box);
    m_code = named(QStringLiteral("lblCodCategoria"), box);
    m_list = new QComboBox(box);
    m_list->setObjectName(QStringLiteral("cbCategorias"));
    m_quant = named(QStringLiteral("lblQuant"), box);
    m_total = named(QStringLiteral("lblTotalClass"), box);
    grid->addWidget(new QLabel(QStringLiteral("Categoria:"), box), 0, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(m_list, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Quant:"), box), 2, 0);
    grid->addWidget(m_quant, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total Class:"), box), 3, 0);
    grid->addWidget(m_total, 3, 1);
    // Each button gets its object name and a connection to the given member slot. autoDefault is
    // off so that Enter in the dialog does not press it.
    auto button = [&](const char *name, const char *caption, void (TfrmMataMata::*slot)()) {
        auto *b = new QPushButton(QString::fromUtf8(caption), box);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    grid->addWidget(button("btnAtualizar", "Atualizar", &TfrmMataMata::btnAtualizarClick), 4, 0);
    grid->addWidget(button("btnClass", "Class", &TfrmMataMata::btnClassClick), 4, 1);
    grid->addWidget(button("btnRefazer", "Refazer Chaves", &TfrmMataMata::btnRefazerClick), 5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Round + Race + Veiculo "), box), 6, 0);
    m_classCount = named(QStringLiteral("lblQtdClass"), box);
    grid->addWidget(m_classCount, 6, 1);
    // showBoard writes seed, plate and best time into the first three columns. The last column
    // stretches to the panel's width.
    m_grid = new QTableWidget(0, 4, box);
    m_grid->setObjectName(QStringLiteral("sgClassificados"));
    m_grid->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 44);
    m_grid->setColumnWidth(1, 64);
    m_grid->setColumnWidth(2, 72);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(m_grid, 7, 0, 1, 2);
    grid->setRowStretch(7, 1);
    return box;
}

// Row place-1 pairs a "1º".."3º" caption with lblPos01..lblPos03. showBoard finds these labels and
// the three event labels by name.
QWidget *TfrmMataMata::buildHeader()
{
    auto *header = new QWidget(this);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->addWidget(named(QStringLiteral("lblEvento"), header), 0, 0);
    grid->addWidget(named(QStringLiteral("lblCategoria"), header), 1, 0);
    grid->addWidget(named(QStringLiteral("lblLocalData"), header), 2, 0);
    for (int place = 1; place <= 3; ++place) {
        grid->addWidget(new QLabel(QStringLiteral("%1º").arg(place), header), place - 1, 1, Qt::AlignRight);
        QLabel *label = named(QStringLiteral("lblPos0%1").arg(place), header);
        label->setMinimumWidth(240);
        grid->addWidget(label, place - 1, 2);
    }
    grid->setColumnStretch(0, 1);
    return header;
}

// With no current item, currentData is invalid and toInt gives 0. Every caller stops on a value <=
// 0.
int TfrmMataMata::category() const { return m_list->currentData().toInt(); }

// When no item carries the code, it returns false and changes nothing. Otherwise it selects the
// item and loads it the same way a user's choice would.
bool TfrmMataMata::chooseCategory(int codigo)
{
    const int index = m_list->findData(codigo);
    if (index < 0)
        return false;
    m_list->setCurrentIndex(index);
    qryCategoriasAfterScroll();
    return true;
}

void TfrmMataMata::qryCategoriasAfterScroll()
{
    // An index of -1 means the list is empty. Otherwise the same index reads m_categories, and the
    // board is refreshed without reseeding.
    const int index = m_list->currentIndex();
    if (index < 0)
        return;
    m_code->setText(QString::number(m_categories[index].codigo));
    m_quant->setText(QString::number(m_categories[index].quant));
    refresh(false);
}

void TfrmMataMata::btnAtualizarClick() { refresh(false); }

void TfrmMataMata::btnRefazerClick()
{
    if (category() <= 0)
        return;
    // Reseeding erases results already saved in the races, so it runs only after the operator
    // confirms.
    if (!m_dialogs.askYesNo(QStringLiteral("Refazer as chaves deste Mata-Mata pelos tempos atuais? Os resultados já "
                                           "gravados nos confrontos serão apagados."),
                            QStringLiteral("Confirmação"), false, OperatorDialogs::Icon::Warning))
        return;
    refresh(true);
}

void TfrmMataMata::btnClassClick()
{
    if (category() <= 0)
        return;
    try {
        // classify runs on a temporary store for this event and category. The board is reloaded
        // whether it failed or not.
        BracketStore(m_db, m_event, category()).classify(m_db);
    } catch (const RaceError &e) {
        fail(e.message());
    }
    showBoard();
}

void TfrmMataMata::refresh(bool reseed)
{
    if (category() <= 0)
        return;
    const BracketStore store(m_db, m_event, category());
    try {
        const BracketStore::Settings settings = store.settings();
        // The warning is only informative: it appears when the settings are not valid and the
        // store does not report frozen, and the refresh below still runs.
        if (!settings.valid() && !store.frozen()) {
            m_dialogs.inform(QStringLiteral("Informe na categoria a categoria pai e a quantidade do Mata-Mata "
                                            "(de 2 a 32)."),
                             QStringLiteral("Mata-Mata"), OperatorDialogs::Icon::Warning);
        }
        // "Refazer Chaves" asks for Reseed; selecting a category and "Atualizar" ask for Refresh.
        store.refresh(m_db, reseed ? BracketStore::Mode::Reseed : BracketStore::Mode::Refresh);
    } catch (const RaceError &e) {
        fail(e.message());
    }
    showBoard();
}

void TfrmMataMata::showBoard()
{
    BracketBoard::View view;
    try {
        // When loading fails, the default-constructed view is shown, so the previous category's
        // data does not stay on screen.
        view = BracketBoard::load(m_db, m_event, category());
    } catch (const RaceError &e) {
        fail(e.message());
    }
    m_total->setText(QString::number(view.entrants));
    // findChild searches this dialog's descendants by object name. These labels come from
    // buildHeader, so renaming one there makes the lookup return null.
    findChild<QLabel *>(QStringLiteral("lblEvento"))->setText(view.evento);
    findChild<QLabel *>(QStringLiteral("lblCategoria"))->setText(view.categoria);
    findChild<QLabel *>(QStringLiteral("lblLocalData"))->setText(view.localData);
    for (int place = 1; place <= 3; ++place)
        findChild<QLabel *>(QStringLiteral("lblPos0%1").arg(place))->setText(view.places.value(place - 1));
    m_classCount->setText(QString::number(view.classified));
    // The row count is set first so that setItem has rows to fill. Each new item replaces the one
    // before it in that cell.
    m_grid->setRowCount(int(view.seeded.size()));
    for (int row = 0; row < view.seeded.size(); ++row) {
        const BracketBoard::Entrant &e = view.seeded[row];
        const QStringList cells{e.seed, e.plate, e.best};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    m_canvas->show(view);
}

void TfrmMataMata::fail(const QString &message)
{
    // A set reportError takes every error; otherwise an error dialog titled Mata-Mata is shown.
    if (reportError)
        reportError(message);
    else
        m_dialogs.inform(message, QStringLiteral("Mata-Mata"), OperatorDialogs::Icon::Error);
}
