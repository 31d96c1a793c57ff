/*
 * Builds a modal event picker over a NamedQuery the dialog owns. The list is filled on the first
 * show, then on each key release in the search edit, each time by EventList::search and a full
 * grid rebuild. Moving the grid's current row moves the query to that row, so EventList::choose at
 * close reads the row under the cursor. Every close except Cancelar goes through that choice.
 */
#include "data/ui/TfrmBuscaEvento.h"

#include "data/DataModule.h"
#include "data/EventList.h"
#include "data/ui/UpperCaseValidator.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(110, 34);
    return b;
}
} // namespace

TfrmBuscaEvento::TfrmBuscaEvento(TDM &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_list(new NamedQuery(QStringLiteral("qryBuscaEvento"), dm.connection(), QString(), this))
{
    setObjectName(QStringLiteral("TfrmBuscaEvento"));
    setWindowTitle(QStringLiteral("SELECIONE O EVENTO"));
    setModal(true);

    auto *heading = new QLabel(QStringLiteral("SELECIONE O EVENTO"), this);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtPesquisa"));
    m_search->setValidator(new UpperCaseValidator(m_search));
    // The filter sees key releases in the search edit, and each one searches the list again.
    m_search->installEventFilter(this);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("CAMPEONATO"), QStringLiteral("EVENTO"), QStringLiteral("DATA")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    QToolButton *ok = toolButton(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), this);
    QToolButton *cancel = toolButton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("PESQUISAR:"), this));
    searchRow->addWidget(m_search, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addWidget(heading);
    root->addLayout(searchRow);
    root->addWidget(m_grid, 1);
    root->addLayout(buttons);
    resize(720, 440);

    connect(m_search, &QLineEdit::returnPressed, this, &TfrmBuscaEvento::accept);
    connect(ok, &QToolButton::clicked, this, &TfrmBuscaEvento::accept);
    // Only this button sets m_cancelled. done() relies on it to tell Cancelar apart from Escape
    // and the close box, which also reject.
    connect(cancel, &QToolButton::clicked, this, [this] {
        m_cancelled = true;
        reject();
    });
    // Keeps the query's cursor on the grid's current row. The row is -1 when the grid has no
    // current cell, and then the query stays where it was.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            m_list->moveTo(row);
    });
}

void TfrmBuscaEvento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show lists the events with the OnActivation kind. Later shows leave the list as it
    // is.
    if (!m_listed) {
        m_listed = true;
        search(EventList::Search::OnActivation);
    }
}

bool TfrmBuscaEvento::eventFilter(QObject *watched, QEvent *event)
{
    // Auto-repeated releases are skipped, so holding a key searches only once, when the key is let
    // go.
    if (watched == m_search && event->type() == QEvent::KeyRelease
        && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
        search(EventList::Search::OnKeyRelease);
    return QDialog::eventFilter(watched, event);
}

void TfrmBuscaEvento::search(EventList::Search kind)
{
    EventList::search(*m_list, kind, m_search->text());
    fillGrid();
}

void TfrmBuscaEvento::fillGrid()
{
    // Blocking signals stops the rebuild, including setCurrentCell, from firing
    // currentCellChanged, so the rebuild does not move the query's cursor.
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(m_list->rowCount());
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QSqlRecord row = m_list->rowAt(r);
        // A DATA that does not convert to a valid date shows as an empty cell.
        const QDate date = row.value(QStringLiteral("DATA")).toDate();
        const QString cells[] = {row.value(QStringLiteral("CAMPEONATO")).toString(),
                                 row.value(QStringLiteral("EVENTO")).toString(),
                                 date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
        for (int c = 0; c < 3; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The list starts on its first row, the most recent event.
    if (m_list->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
}

void TfrmBuscaEvento::done(int result)
{
    // Every exit but Cancelar, including Escape and the close box, arrives here and is treated as
    // a choice.
    Q_UNUSED(result) // every way out but "Cancelar" chooses
    if (m_cancelled) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    // m_chosen keeps EventList::choose's answer. The dialog is accepted whether or not anything
    // was chosen.
    m_chosen = EventList::choose(m_dm, *m_list);
    QDialog::done(QDialog::Accepted);
}
