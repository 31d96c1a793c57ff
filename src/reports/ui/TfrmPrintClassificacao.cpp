/*
 * Builds the results print dialog: a tool bar, a grid of the championship's categories and an
 * options group. The event is loaded in the initialiser list, before any widget exists, so a
 * failing read throws out of the constructor. options() gathers the widgets' state into one
 * ClassificationOptions. Each "Imprimir" builds a fresh ClassificationPrint with the current time
 * and runs it against the shared sink and dialogs. Errors from a print never leave the dialog:
 * they go to reportError, when one is set, and to an error box, and the click then returns no
 * files.
 */
#include "reports/ui/TfrmPrintClassificacao.h"

#include "common/RaceError.h"
#include "platform/Clock.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/Theme.h"
#include "reports/ClassificationCriteria.h"
#include "reports/ui/CategoryGrid.h"
#include "reports/ui/PrinterSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Appended after the shared dialog theme in the constructor, so these rules are layered over it
// for this dialog's tool bar, group box, check boxes and grid.
const char *kStyle = R"(
QDialog#TfrmPrintClassificacao { background: #20262d; }
QGroupBox { color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; margin-top: 10px; padding: 8px 6px 6px 6px; font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QGroupBox QLabel, QCheckBox { color: #e8eaed; font-weight: normal; }
QToolBar { background: #20262d; border-bottom: 1px solid #3a434d; spacing: 6px; padding: 4px; }
QToolButton { background: #2b323a; color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; padding: 5px 16px; font-weight: bold; }
QToolButton:hover { background: #36404a; }
QTableView { gridline-color: #2b323a; }
QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid #8a939c; border-radius: 3px; background: #0b0e11; }
QCheckBox::indicator:checked { background: #d4a017; border-color: #d4a017; }
)";

// Creates an unlabelled check box with an object name, unchecked unless on is given; its caption
// comes from the form row it is added to.
QCheckBox *check(const QString &name, QWidget *parent, bool on = false)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}
} // namespace

// m_event is initialised from m_services after the move, which works because m_services is
// declared before m_event; if EventInfo::load throws, no dialog is built.
TfrmPrintClassificacao::TfrmPrintClassificacao(Services services, int codEvento, int currentCategory, QWidget *parent)
    : QDialog(parent), m_services(std::move(services)), m_event(EventInfo::load(m_services.db, codEvento))
{
    setObjectName(QStringLiteral("TfrmPrintClassificacao"));
    setWindowTitle(QStringLiteral("Imprimir Resultados"));
    setStyleSheet(Theme::dialogs() + QString::fromLatin1(kStyle));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 10);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    QAction *print = bar->addAction(QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("btnImprimir"));
    QAction *quit = bar->addAction(QStringLiteral("Sair"));
    quit->setObjectName(QStringLiteral("btnSair"));
    box->addWidget(bar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->setSpacing(10);
    // The model must exist before categoryGrid shows it and before fillCategories fills it.
    m_categories = new QStandardItemModel(this);
    m_grid = categoryGrid(m_categories, this);
    body->addWidget(m_grid, 1);
    // buildOptions reads m_event for the criterion captions, so it can only run after the
    // initialiser list has loaded the event.
    body->addWidget(buildOptions());
    box->addLayout(body, 1);

    // Runs after m_grid exists, since it selects a row in it.
    fillCategories(currentCategory);
    // The list of PDF files returned by the click is dropped here; only direct callers of
    // btnImprimirClick see it.
    connect(print, &QAction::triggered, this, [this] { btnImprimirClick(); });
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    // A fixed-size dialog, as the operator knows it.
    setFixedSize(840, 470);
}

QWidget *TfrmPrintClassificacao::buildOptions()
{
    auto *group = new QGroupBox(QStringLiteral(" Opções "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setFixedWidth(430);
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(9);

    m_copies = new QSpinBox(group);
    m_copies->setObjectName(QStringLiteral("edtCopias"));
    // Copies are limited to 1..99 and start at 1.
    m_copies->setRange(1, 99);
    m_copies->setValue(1);
    m_copies->setFixedWidth(70);
    m_criterion = new QComboBox(group);
    m_criterion->setObjectName(QStringLiteral("cbClassificar"));
    // Filled once: a preview that reactivates the window keeps the operator's choice.
    m_criterion->addItems(ClassificationCriteria::captions(m_event));
    m_criterion->setCurrentIndex(0);
    m_criterion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_printer = new QComboBox(group);
    m_printer->setObjectName(QStringLiteral("cbImpressora"));
    // The first entry carries an empty string as data, which options() passes on as the printer;
    // PrinterSink::print reads an empty name as the system default.
    m_printer->addItem(QStringLiteral("(padrão do sistema)"), QString());
    // Installed printers follow, the default first as PrinterSink::printers orders them, each
    // carrying its own name as data.
    for (const QString &name : PrinterSink::printers())
        m_printer->addItem(name, name);
    m_all = check(QStringLiteral("ckTodasCategorias"), group);
    // Preview starts checked; every other box starts unchecked.
    m_preview = check(QStringLiteral("ckVisualizar"), group, true);
    m_pdf = check(QStringLiteral("ckGerarPdf"), group);
    m_summary = check(QStringLiteral("ckResumido"), group);
    m_thermal = check(QStringLiteral("ckTermica"), group);

    form->addRow(QStringLiteral("Cópias: "), m_copies);
    form->addRow(QStringLiteral("Classificar por:"), m_criterion);
    form->addRow(QStringLiteral("Impressora:"), m_printer);
    form->addRow(QStringLiteral("Imprimir Todas Categorias:"), m_all);
    form->addRow(QStringLiteral("Pre-Visualizar:"), m_preview);
    form->addRow(QStringLiteral("Gerar Arquivo PDF:"), m_pdf);
    form->addRow(QStringLiteral("Resumido:"), m_summary);
    form->addRow(QStringLiteral("Impresorra Termica:"), m_thermal);

    // Printing all categories and previewing exclude each other: checking one unchecks the other,
    // while both may be off. Unchecking either box changes nothing else.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_preview->setChecked(false);
    });
    connect(m_preview, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_all->setChecked(false);
    });
    return group;
}

// Appends one row per category as read for the championship, with the short name and code in
// column 0 and the name in column 1, and selects the row whose code equals currentCategory. When
// no code matches, current stays 0 and the first row is selected; an empty list selects nothing.
void TfrmPrintClassificacao::fillCategories(int currentCategory)
{
    int current = 0;
    for (const ReportCategory &c : ClassificationReport::categories(m_services.db, m_event.codCampeonato)) {
        auto *sigla = new QStandardItem(c.sigla);
        // setData without a role stores the code under Qt::UserRole + 1, the same role options()
        // reads back with data().
        sigla->setData(c.codigo);
        if (c.codigo == currentCategory)
            current = m_categories->rowCount();
        m_categories->appendRow({sigla, new QStandardItem(c.categoria)});
    }
    if (m_categories->rowCount() > 0)
        m_grid->selectRow(current);
}

ClassificationOptions TfrmPrintClassificacao::options() const
{
    ClassificationOptions o;
    // The criterion is the combo's index into the captions built from the event.
    o.criterion = m_criterion->currentIndex();
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // With no selected row the category keeps ClassificationOptions' default; otherwise the first
    // selected row's code is read from column 0.
    if (!rows.isEmpty())
        o.category = m_categories->item(rows.first().row(), 0)->data().toInt();
    o.allCategories = m_all->isChecked();
    o.preview = m_preview->isChecked();
    o.pdf = m_pdf->isChecked();
    o.summary = m_summary->isChecked();
    o.thermal = m_thermal->isChecked();
    o.copies = m_copies->value();
    o.printer = m_printer->currentData().toString();
    return o;
}

QStringList TfrmPrintClassificacao::btnImprimirClick()
{
    try {
        // Each click builds its print job anew, so the timestamp is the moment of the click.
        ClassificationPrint print(m_services.db, m_event, Clock::current().now());
        return print.run(options(), m_services.sink, m_services.dialogs);
    } catch (const RaceError &e) {
        // The console's status bar is behind this window: the operator is told here too.
        if (m_services.reportError)
            m_services.reportError(e.message());
        m_services.dialogs.inform(e.message(), QStringLiteral("Imprimir Resultados"), OperatorDialogs::Icon::Error);
    }
    // Reached only after an error, so no files are reported.
    return {};
}
