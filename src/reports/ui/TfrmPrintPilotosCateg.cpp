/*
 * Builds the drivers-by-category window on ListWindow's frame. It adds Imprimir and Sair to the
 * tool bar and, beside the grid, an options group with an all-categories box and a driver order.
 * Imprimir previews either every category's driver list or the highlighted category's list through
 * the shared sink. The work runs inside guarded, so errors reach the operator.
 */
#include "reports/ui/TfrmPrintPilotosCateg.h"

#include "common/RaceError.h"
#include "reports/ReportSink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>

TfrmPrintPilotosCateg::TfrmPrintPilotosCateg(Services services, int codEvento, int currentCategory, QWidget *parent)
    : ListWindow(std::move(services), codEvento, QStringLiteral("TfrmPrintPilotosCateg"),
                 QStringLiteral("Relatorio de Pilotos por Categoria"), parent)
{
    QAction *print = toolBar()->addAction(QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("btnImprimir"));
    QAction *quit = toolBar()->addAction(QStringLiteral("Sair"));
    quit->setObjectName(QStringLiteral("btnSair"));

    auto *group = new QGroupBox(QStringLiteral(" Opções "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setFixedWidth(300);
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(10);
    m_all = new QCheckBox(group);
    m_all->setObjectName(QStringLiteral("ckTodasCategorias"));
    m_order = new QComboBox(group);
    m_order->setObjectName(QStringLiteral("cbOrdenar"));
    m_order->addItems(CategoryLists::orderCaptions());
    m_order->setCurrentIndex(0);
    form->addRow(QStringLiteral("Todas Categorias"), m_all);
    form->addRow(QStringLiteral("Ordenar por:"), m_order);
    addBeside(group);
    // Highlights the console's current category in this window's own grid.
    selectCategory(currentCategory);

    connect(print, &QAction::triggered, this, [this] { btnImprimirClick(); });
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    resize(760, 460);
}

// The combo index is cast straight to DriverOrder, so the caption at index i stands for the enum
// value i; an empty combo gives index -1, which is read as Name.
CategoryLists::DriverOrder TfrmPrintPilotosCateg::order() const
{
    // No choice reads as by name.
    return m_order->currentIndex() < 0 ? CategoryLists::DriverOrder::Name
                                       : CategoryLists::DriverOrder(m_order->currentIndex());
}

bool TfrmPrintPilotosCateg::allCategories() const { return m_all->isChecked(); }

void TfrmPrintPilotosCateg::btnImprimirClick()
{
    guarded([this] {
        // With all categories checked, the highlighted row is ignored.
        if (allCategories()) {
            m_services.sink.preview(CategoryLists::driversOfAll(m_context, order()));
            return;
        }
        const CategoryLists::Category *c = highlighted();
        // Having no highlighted category is an error, which guarded shows to the operator instead
        // of opening a preview.
        if (!c)
            throw RaceError(QStringLiteral("Selecione a categoria a imprimir"));
        m_services.sink.preview(CategoryLists::driversOfCategory(m_context, *c, order()));
    });
}
