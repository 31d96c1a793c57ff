/*
 * Builds the Jeep classification window on ListWindow's frame. Beside the category grid sits a
 * second grid of the highlighted category's ranked cars and times, with Button1 to preview the
 * classification document. The sums grid is rebuilt from JeepClassification::rank each time the
 * highlighted category changes. Both the refill and the preview run inside guarded, so their
 * errors reach the operator.
 */
#include "reports/ui/TfrmPrintResultJeep.h"

#include "common/RaceError.h"
#include "reports/ClassificationReport.h"
#include "reports/JeepClassification.h"
#include "reports/ReportFormats.h"
#include "reports/ReportSink.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmPrintResultJeep::TfrmPrintResultJeep(Services services, int codEvento, int currentCategory, QWidget *parent)
    : ListWindow(std::move(services), codEvento, QStringLiteral("TfrmPrintResultJeep"),
                 QStringLiteral("Classificação Jeep"), parent)
{
    auto *side = new QWidget(this);
    auto *box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    // Five columns: place, number (the car's placa), driver, vehicle and total time; the last
    // column stretches.
    m_sums = new QStandardItemModel(0, 5, this);
    m_sums->setHorizontalHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Num"), QStringLiteral("Piloto"),
                                       QStringLiteral("Veiculo"), QStringLiteral("Tempo Total")});
    auto *sums = new QTableView(side);
    sums->setObjectName(QStringLiteral("DBGrid2"));
    sums->setModel(m_sums);
    sums->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sums->setSelectionBehavior(QAbstractItemView::SelectRows);
    sums->setAlternatingRowColors(true);
    sums->verticalHeader()->hide();
    sums->horizontalHeader()->setStretchLastSection(true);
    sums->setColumnWidth(0, 44);
    sums->setColumnWidth(1, 52);
    sums->setColumnWidth(2, 210);
    sums->setColumnWidth(3, 150);
    auto *button = new QPushButton(QStringLiteral("Button1"), side);
    button->setObjectName(QStringLiteral("Button1"));
    box->addWidget(sums, 1);
    box->addWidget(button, 0, Qt::AlignRight);
    side->setMinimumWidth(560);
    addBeside(side);
    // The category is highlighted before the selection signal is connected, so the first fill
    // comes from the explicit showSums call below.
    selectCategory(currentCategory);
    showSums();

    connect(grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { showSums(); });
    connect(button, &QPushButton::clicked, this, [this] { Button1Click(); });
    resize(980, 480);
}

void TfrmPrintResultJeep::showSums()
{
    // Rows are cleared before the guarded work, so a failed read or no highlighted category leaves
    // the grid empty instead of showing the previous category.
    m_sums->removeRows(0, m_sums->rowCount());
    guarded([this] {
        const CategoryLists::Category *c = highlighted();
        if (!c)
            return;
        const QList<JeepClassification::Car> cars =
            JeepClassification::rank(m_services.db, m_context.event.codEvento, c->codigo);
        // Places follow the order rank returns, counted from 1: the car at index 0 shows place 1
        // through ReportFormats::place, and its best time is shown as minutes and seconds.
        for (qsizetype i = 0; i < cars.size(); ++i)
            m_sums->appendRow({new QStandardItem(ReportFormats::place(int(i) + 1)), new QStandardItem(cars.at(i).placa),
                               new QStandardItem(cars.at(i).piloto), new QStandardItem(cars.at(i).veiculo),
                               new QStandardItem(ReportFormats::minutesSeconds(cars.at(i).best))});
    });
}

void TfrmPrintResultJeep::Button1Click()
{
    guarded([this] {
        const CategoryLists::Category *c = highlighted();
        // Unlike showSums, which simply returns, previewing with no category highlighted is an
        // error that guarded reports.
        if (!c)
            throw RaceError(QStringLiteral("Selecione a categoria a imprimir"));
        // The place counter starts again with every preview: the document counts its own.
        const ReportCategory category{c->codigo, c->sigla, c->categoria, false};
        m_services.sink.preview(JeepClassification::document(m_context, category));
    });
}
