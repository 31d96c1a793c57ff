/*
 * Builds the dialog that separates drivers by time. Two radio groups choose what to separate by
 * and which time to use, a grid lists the championship's vehicles from a query opened in the
 * constructor, and a read-only memo collects the output. Filtrar asks for confirmation, then runs
 * TimeSeparation for the championship and event, and each line it reports is appended to the memo.
 * A RaceError goes to reportError, and memoLines returns the memo as a list of lines.
 */
#include "adjustments/ui/TfrmClassifPilotos.h"

#include "common/RaceError.h"
#include "data/QueryTableModel.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/Theme.h"
#include "registration/ui/EditStyle.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Each button's id is its index in choices and the first one starts checked, so checkedId starts
// at 0 rather than -1. The buttons are named after the box plus the index, such as
// "rgSepararPor0". The group is handed back through the reference argument.
QGroupBox *radioGroup(const QString &name, const QString &title, const QStringList &choices, QButtonGroup *&group,
                      QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setMinimumWidth(190);
    auto *layout = new QVBoxLayout(box);
    // The button group is parented to the box, so it is deleted with it.
    group = new QButtonGroup(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto *r = new QRadioButton(choices[i], box);
        r->setObjectName(name + QString::number(i));
        r->setChecked(i == 0);
        group->addButton(r, i);
        layout->addWidget(r);
    }
    return box;
}
} // namespace

// m_vehicles is built from the query name, the connection and the vehicle statement. Its parameter
// is set and the query opened only at the end of the constructor, after the grid model is
// attached.
TfrmClassifPilotos::TfrmClassifPilotos(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                                       QWidget *parent)
    : QDialog(parent), m_db(db), m_dialogs(dialogs), m_codCampeonato(codCampeonato), m_codEvento(codEvento),
      m_vehicles(QStringLiteral("qryVeiculos"), db, TimeSeparation::vehicleStatement())
{
    setObjectName(QStringLiteral("TfrmClassifPilotos"));
    setWindowTitle(QStringLiteral("Classif Pilotos"));
    setStyleSheet(EditStyle::sheet() + Theme::dialogs()
                  + QStringLiteral("QPlainTextEdit { font-family: 'DejaVu Sans Mono', monospace; }"));
    setPalette(EditStyle::palette());
    resize(1000, 600);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    auto *top = new QHBoxLayout;
    top->addWidget(radioGroup(QStringLiteral("rgSepararPor"), QStringLiteral(" Separar por "),
                              {QStringLiteral("Todos Resultados"), QStringLiteral("Categ Classificatoria")}, m_separate,
                              this));
    top->addWidget(radioGroup(QStringLiteral("rgTempoDe"), QStringLiteral(" Tempo de "),
                              {QStringLiteral("Pista"), QStringLiteral("Total")}, m_time, this));
    // A fixed caption: it shows no data and is not updated.
    auto *caption = new QLabel(QStringLiteral("SEPARA_AUTO-=S"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    auto *filter = new QPushButton(QStringLiteral("Filtrar"), this);
    filter->setObjectName(QStringLiteral("btnFiltrar"));
    filter->setMinimumSize(140, 40);
    filter->setAutoDefault(false);
    top->addSpacing(12);
    top->addWidget(filter, 0, Qt::AlignBottom);
    top->addSpacing(12);
    top->addWidget(caption, 0, Qt::AlignBottom);
    top->addStretch(1);
    box->addLayout(top);

    auto *body = new QHBoxLayout;
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(new QueryTableModel(m_vehicles,
                                       {{QStringLiteral("PLACA"), QStringLiteral("PLACA")},
                                        {QStringLiteral("PILOTO"), QStringLiteral("PILOTO")},
                                        {QStringLiteral("VEICULO"), QStringLiteral("VEICULO")}},
                                       this));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The first column (PLACA) fits its contents, while the driver and vehicle columns share the
    // rest.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    body->addWidget(grid, 1);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    body->addWidget(m_memo, 1);
    box->addLayout(body, 1);

    connect(filter, &QPushButton::clicked, this, &TfrmClassifPilotos::btnFiltrarClick);
    // cod_camp must be set before open, so the grid lists only this championship's vehicles.
    m_vehicles.setParam(QStringLiteral("cod_camp"), codCampeonato);
    m_vehicles.open();
}

QStringList TfrmClassifPilotos::memoLines() const
{
    const QString text = m_memo->toPlainText();
    // QString::split on an empty text would give one empty line, so an empty memo returns an empty
    // list instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfrmClassifPilotos::btnFiltrarClick()
{
    // "Categ Classificatoria" has no separation of its own.
    if (m_separate->checkedId() != 0)
        return;
    if (!m_dialogs.askYesNo(TimeSeparation::confirmQuestion(), windowTitle(), false))
        return;
    // Button id 0 ("Pista") picks the track time and id 1 ("Total") the total time.
    const auto time = m_time->checkedId() == 0 ? TimeSeparation::TimeOf::Track : TimeSeparation::TimeOf::Total;
    try {
        // A TimeSeparation is built for each click, and its lines are appended as they are
        // reported. Earlier clicks' output stays in the memo, and lines written before an error
        // are kept.
        TimeSeparation(m_db, m_codCampeonato, m_codEvento).run(time, [this](const QString &line) {
            m_memo->appendPlainText(line);
        });
    } catch (const RaceError &e) {
        if (reportError)
            reportError(e.message());
    }
}
