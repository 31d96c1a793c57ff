/*
 * Builds the records dialog: a toolbar, a grid bound to the championship's category query, and a
 * one-row history grid with the current category's previous record. Every toolbar action runs
 * through guarded, so a RaceError goes to reportError instead of escaping the Qt slot. Selecting a
 * grid row moves the query's cursor. The query's scrolled signal then refills the history, so the
 * history follows the selection. "Atualizar" recomputes the records and re-reads the query.
 * "Imprimir" re-reads the query and sends a RecordReport document to the sink for preview.
 */
#include "standings/ui/TfrmPrintRecord.h"

#include "common/RaceError.h"
#include "data/QueryTableModel.h"
#include "platform/Clock.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/Theme.h"
#include "registration/ui/EditStyle.h"
#include "reports/EventInfo.h"
#include "reports/ReportFormats.h"
#include "reports/ReportSink.h"
#include "standings/CategoryRecords.h"
#include "standings/RecordReport.h"

#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Renders dates as dd/MM/yyyy and doubles as race times through ReportFormats::time. Every other
// type keeps the default text.
class RecordDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (value.typeId() == QMetaType::Double)
            return value.toDouble() >= 1 ? ReportFormats::time(value) : QString();
        return QStyledItemDelegate::displayText(value, locale);
    }
};

// Shared setup for both tables: read-only, one whole row selected at a time, no row numbers, 24 px
// rows. The record delegate is parented to the view, so the view owns it.
QTableView *grid(const QString &name, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(24);
    g->setItemDelegate(new RecordDelegate(g));
    return g;
}
} // namespace

TfrmPrintRecord::TfrmPrintRecord(RaceConnection &db, OperatorDialogs &dialogs, ReportSink &sink, int codCampeonato,
                                 int codEvento, QWidget *parent)
    : QDialog(parent), m_db(db), m_dialogs(dialogs), m_sink(sink), m_codCampeonato(codCampeonato),
      m_codEvento(codEvento), m_categories(QStringLiteral("qryCategorias"), db, CategoryRecords::listStatement())
{
    setObjectName(QStringLiteral("TfrmPrintRecord"));
    setWindowTitle(QStringLiteral("NIVORAX - Recordes"));
    setStyleSheet(EditStyle::sheet() + Theme::dialogs());
    setPalette(EditStyle::palette());
    resize(1000, 640);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 8);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Captures bar by reference, which is sound only because the lambda is called inside this
    // constructor. Each slot is copied into the connection and wrapped in guarded.
    auto action = [&](const char *name, const QString &caption, std::function<void()> slot) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { guarded(slot); });
    };
    action("btnAtualizar", QStringLiteral("Atualizar"), [this] { btnAtualizarClick(); });
    action("btnImprimir", QStringLiteral("Imprimir"), [this] { btnImprimirClick(); });
    // Closing through accept() ends the dialog with an accepted result.
    action("btnSair", QStringLiteral("Sair"), [this] { accept(); });
    box->addWidget(bar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    QTableView *list = grid(QStringLiteral("DBGrid1"), this);
    list->setModel(new QueryTableModel(m_categories,
                                       {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA")},
                                        {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")},
                                        {QStringLiteral("RECORD_TEMPO"), QStringLiteral("RECORD_TEMPO")},
                                        {QStringLiteral("RECORD_PILOTO"), QStringLiteral("RECORD_PILOTO")},
                                        {QStringLiteral("DATA_RECORD"), QStringLiteral("DATA_RECORD")}},
                                       this));
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The first column (SIGLA) is sized to its content; the other columns share the remaining
    // width.
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Only a valid index moves the query. Clearing the selection leaves the cursor where it was.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_categories.moveTo(current.row());
    });
    body->addWidget(list, 3);

    // The record each category held before its current one.
    auto *history = new QGroupBox(QStringLiteral(" Historico de Recordes"), this);
    auto *historyBox = new QVBoxLayout(history);
    // The model starts with no rows and three columns. Its headers are the raw field names that
    // showHistory reads.
    m_history = new QStandardItemModel(0, 3, this);
    m_history->setHorizontalHeaderLabels(
        {QStringLiteral("RECORD_TEMPO_ANT"), QStringLiteral("RECORD_PILOTO_ANT"), QStringLiteral("DATA_RECORD_ANT")});
    QTableView *previous = grid(QStringLiteral("DBGrid2"), history);
    previous->setModel(m_history);
    previous->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The height cap keeps the history a thin strip under the main grid, enough for its single
    // row.
    previous->setMaximumHeight(90);
    historyBox->addWidget(previous);
    body->addWidget(history, 0);
    box->addLayout(body, 1);

    // Connected before open(), so any scroll the query reports while opening already reaches
    // showHistory.
    connect(&m_categories, &NamedQuery::scrolled, this, &TfrmPrintRecord::showHistory);
    m_categories.setParam(QStringLiteral("cod_campeonato"), codCampeonato);
    m_categories.open();
    // Called explicitly after open(), so the history is filled even if opening emits no scrolled
    // signal.
    showHistory();
}

void TfrmPrintRecord::guarded(const std::function<void()> &action)
{
    // Only RaceError is caught; other exceptions propagate. If reportError is unset, the message
    // is dropped.
    try {
        action();
    } catch (const RaceError &e) {
        if (reportError)
            reportError(e.message());
    }
}

void TfrmPrintRecord::btnAtualizarClick()
{
    // update() only writes the recomputed records. The refresh is what makes the grid show them,
    // before "Atualizado" is announced.
    CategoryRecords(m_db, m_codCampeonato).update();
    m_categories.refresh();
    m_dialogs.inform(updatedMessage());
}

void TfrmPrintRecord::btnImprimirClick()
{
    m_categories.refresh();
    EventInfo event = EventInfo::load(m_db, m_codEvento);
    // Overrides whatever championship the event load returned, so the report always uses this
    // dialog's championship.
    event.codCampeonato = m_codCampeonato;
    m_sink.preview(RecordReport::document(m_db, event, Clock::current().now()));
}

void TfrmPrintRecord::showHistory()
{
    // Clears first, so an empty query or a missing current row leaves an empty history, not the
    // previous category's record.
    m_history->removeRows(0, m_history->rowCount());
    if (m_categories.isEmpty() || m_categories.currentRow() < 0)
        return;
    QList<QStandardItem *> row;
    for (const char *field : {"RECORD_TEMPO_ANT", "RECORD_PILOTO_ANT", "DATA_RECORD_ANT"}) {
        auto *item = new QStandardItem;
        // Stores the raw variant, so RecordDelegate formats it by type: a date as dd/MM/yyyy, a
        // double as a time or a blank.
        item->setData(m_categories.value(QString::fromLatin1(field)), Qt::DisplayRole);
        row << item;
    }
    m_history->appendRow(row);
}
