/*
 * Builds the run-adjustment dialog around a RunAdjustments object: a header with the chosen
 * vehicle, a grid of that vehicle's runs, a detail panel for the current run and a column of
 * action buttons. Every button and the automatic vehicle search run through guarded, which hands a
 * RaceError's message to reportError instead of letting it escape the click. The logic's vehicle
 * and runs queries drive all the labels: opening either query, or scrolling the runs, calls
 * showVehicle and showRun again. A row picked in the grid moves the runs query, and a model reset
 * selects the query's current row again. The vehicle search opens once, just after the window
 * first shows.
 */
#include "adjustments/ui/TfrmCadDesclassica.h"

#include "common/RaceError.h"
#include "common/RaceFormats.h"
#include "data/QueryTableModel.h"
#include "platform/ui/Theme.h"
#include "registration/ui/EditStyle.h"
#include "registration/ui/TfrmBuscaCateg.h"
#include "registration/ui/TfrmBuscaPiloto.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Rules keyed on the "role" property that valueLabel sets: values and times are bold, and times
// and their captions use a monospace font so the dotted captions and the digits line up in
// columns.
const char *kStyle = R"(
QLabel[role="value"] { color: #f5d76e; font-weight: bold; }
QLabel[role="time"] { color: #f5d76e; font-family: "DejaVu Sans Mono", monospace; font-weight: bold; }
QLabel[role="caption"] { font-family: "DejaVu Sans Mono", monospace; }
QPushButton { min-height: 30px; }
)";

// A label for data: it is tagged with a role for kStyle and allows mouse selection, so the
// operator can copy a value but not edit it.
QLabel *valueLabel(QWidget *parent, const char *role = "value")
{
    auto *l = new QLabel(parent);
    l->setProperty("role", role);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString timeText(const QVariant &v)
{
    // A null field, such as a run without that split, shows blank rather than a zero. Otherwise it
    // has three decimals and a point: 6.5 gives "6.500".
    return v.isNull() ? QString() : RaceFormats::formatTime(v.toDouble());
}

// Totals read as the console shows them: three decimals.
class TimeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The locale argument is ignored, so a total reads the same as in the detail panel, with a
    // point and three decimals.
    QString displayText(const QVariant &value, const QLocale &) const override { return timeText(value); }
};
} // namespace

// The two search lambdas capture db by reference, so the connection must outlive the dialog.
// chooseVehicle and chooseCategory are public members set here, so they can be replaced after
// construction.
TfrmCadDesclassica::TfrmCadDesclassica(RaceConnection &db, OperatorDialogs &dialogs, int codCampeonato, int codEvento,
                                       QWidget *parent)
    : QDialog(parent), m_logic(db, dialogs, codCampeonato, codEvento)
{
    setObjectName(QStringLiteral("TfrmCadDesclassica"));
    setWindowTitle(QStringLiteral("Ajuste de Piloto"));
    // kStyle is appended last so its role rules follow the shared edit and dialog sheets.
    setStyleSheet(EditStyle::sheet() + Theme::dialogs() + QString::fromLatin1(kStyle));
    setPalette(EditStyle::palette());
    resize(1100, 620);
    chooseVehicle = [&db, codCampeonato, this] { return TfrmBuscaPiloto::choose(db, codCampeonato, this); };
    chooseCategory = [&db, codCampeonato, this] { return TfrmBuscaCateg::choose(db, codCampeonato, this); };

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    box->setSpacing(8);
    box->addWidget(buildHeader());
    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    // Stretch factors 3:2:0 split the spare width three fifths to the grid and two fifths to the
    // detail, while the button column keeps its own minimum of 230.
    body->addWidget(buildRuns(), 3);
    body->addWidget(buildDetail(), 2);
    body->addWidget(buildButtons(), 0);
    box->addLayout(body, 1);

    // showRun is also tied to the vehicle query, because the detail panel's Piloto and Veiculo
    // rows read the vehicle, not the run.
    connect(&m_logic.vehicle(), &NamedQuery::opened, this, &TfrmCadDesclassica::showVehicle);
    connect(&m_logic.vehicle(), &NamedQuery::opened, this, &TfrmCadDesclassica::showRun);
    // A scroll of the runs query, whether from the grid or from the logic, refreshes the detail
    // panel for the new current row.
    connect(&m_logic.runs(), &NamedQuery::scrolled, this, &TfrmCadDesclassica::showRun);
    connect(&m_logic.runs(), &NamedQuery::opened, this, &TfrmCadDesclassica::showRun);
    // Fills every label once for the queries' present state, so nothing waits for the first
    // signal.
    showVehicle();
    showRun();
}

// Each header value label is stored in m_values under "H" plus the field, such as "HPILOTO", which
// keeps it apart from the detail panel's "PILOTO" label.
QWidget *TfrmCadDesclassica::buildHeader()
{
    auto *group = new QGroupBox(QStringLiteral(" Piloto "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *row = new QHBoxLayout(group);
    for (const auto &[caption, field] : {std::pair{"Piloto:", "PILOTO"}, std::pair{"Veiculo:", "VEICULO"},
                                         std::pair{"Apelido:", "APELIDO"}}) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), group));
        QLabel *value = valueLabel(group);
        value->setObjectName(QStringLiteral("lblH") + QString::fromLatin1(field));
        m_values.insert(QStringLiteral("H") + QString::fromLatin1(field), value);
        row->addWidget(value, 1);
    }
    return group;
}

// The grid shows the runs query through QueryTableModel, with each pair naming a query field and
// its column header. Selection is kept in step both ways: a row change in the grid moves the
// query, and a model reset brings the selection back to the query's row.
QWidget *TfrmCadDesclassica::buildRuns()
{
    auto *group = new QGroupBox(QStringLiteral(" Lista de Puxadas "), this);
    auto *box = new QVBoxLayout(group);
    m_model = new QueryTableModel(m_logic.runs(),
                                  {{QStringLiteral("DATA"), QStringLiteral("DATA")},
                                   {QStringLiteral("HORA"), QStringLiteral("HORA")},
                                   {QStringLiteral("BATERIA"), QStringLiteral("Bat")},
                                   {QStringLiteral("STATUS"), QStringLiteral("Status")},
                                   {QStringLiteral("TFINAL"), QStringLiteral("Total")},
                                   {QStringLiteral("WHATS_ENVIADO"), QStringLiteral("Whats")},
                                   {QStringLiteral("WEB"), QStringLiteral("Web")}},
                                  this);
    m_grid = new QTableView(group);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // columnOf finds the view column of the TFINAL field, so the delegate still lands on the total
    // if the column list changes order.
    m_grid->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("TFINAL")), new TimeDelegate(m_grid));
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Skips moveTo when the query already stands on that row, as after
                // selectCurrentRow selects the row the query reports. An invalid index, such as
                // one left by a cleared selection, moves nothing.
                if (current.isValid() && current.row() != m_logic.runs().currentRow())
                    m_logic.runs().moveTo(current.row());
            });
    // A reset drops the view's selection, so the current run is selected again once the model has
    // its new rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmCadDesclassica::selectCurrentRow);
    box->addWidget(m_grid);
    return group;
}

// Each detail row stores its value label in m_values under the query field name, which is the key
// showRun uses to fill it. The seven split rows use the "time" role for the value and the
// "caption" role for the caption.
QWidget *TfrmCadDesclassica::buildDetail()
{
    auto *group = new QGroupBox(QStringLiteral(" Resultado "), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto *form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft);
    auto add = [&](const QString &caption, const QString &key, const char *role = "value") {
        QLabel *value = valueLabel(group, role);
        value->setObjectName(QStringLiteral("lbl") + key);
        m_values.insert(key, value);
        auto *label = new QLabel(caption, group);
        // Only the split rows get monospace captions, so their equal-length dot leaders line up.
        if (QLatin1String(role) == QLatin1String("time"))
            label->setProperty("role", "caption");
        form->addRow(label, value);
    };
    add(QStringLiteral("Piloto:"), QStringLiteral("PILOTO"));
    add(QStringLiteral("Veiculo:"), QStringLiteral("VEICULO"));
    add(QStringLiteral("Categoria:"), QStringLiteral("CATEGORIA"));
    add(QStringLiteral("BAT:"), QStringLiteral("BATERIA"));
    add(QStringLiteral("LADO:"), QStringLiteral("LADO_PISTA"));
    add(QStringLiteral("Data:"), QStringLiteral("DATA"));
    add(QStringLiteral("Status:"), QStringLiteral("STATUS"));
    // VEL_FINAL sits with the splits for styling only; showRun formats it as a speed, not as a
    // time.
    for (const auto &[caption, column] :
         {std::pair{"REAÇÃO: .............", "REACAO"}, std::pair{"60 ft: ..............", "TPES"},
          std::pair{"50M: ................", "T50"}, std::pair{"100M: ...............", "T100"},
          std::pair{"201M: ...............", "TPISTA"}, std::pair{"KM/H: ...............", "VEL_FINAL"},
          std::pair{"TOTAL: ..............", "TFINAL"}})
        add(QString::fromUtf8(caption), QString::fromLatin1(column), "time");
    return group;
}

// Each button's action runs inside guarded, so a RaceError from the logic reaches reportError and
// the dialog stays open.
QWidget *TfrmCadDesclassica::buildButtons()
{
    auto *group = new QGroupBox(QStringLiteral(" OPÇOES "), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    group->setMinimumWidth(230);
    auto *box = new QVBoxLayout(group);
    box->setSpacing(8);
    auto add = [&](const char *name, const QString &caption, std::function<void()> action) {
        auto *b = new QPushButton(caption, group);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // The action is copied into the slot, so it outlives the add lambda that received it.
        connect(b, &QPushButton::clicked, this, [this, action] { guarded(action); });
        box->addWidget(b);
        return b;
    };
    add("btnSelecionarVeiculo", QStringLiteral("Selecionar Veiculo"), [this] { btnSelecionarVeiculoClick(); });
    add("btnDesclassificar", QStringLiteral("Desclassificar Resultado"), [this] { m_logic.disqualify(); });
    add("btnValidar", QStringLiteral("Valida Resultado"), [this] { m_logic.validate(); });
    add("btnTransfCategoria", QStringLiteral("Transferir Catergoria"),
        [this] { m_logic.transferCategory(m_logic.runs().isEmpty() ? 0 : chooseCategory()); });
    add("btnTransfPiloto", QStringLiteral("Transferir Piloto"), [this] {
        m_logic.transferVehicle(m_logic.runs().isEmpty() ? 0 : chooseVehicle());
    });
    add("btnTransfTudo", QStringLiteral("Transferir Tudo"),
        [this] { m_logic.transferAll(m_logic.runs().isEmpty() ? 0 : chooseVehicle()); });
    add("btnReenviarWhats", QStringLiteral("Reenviar WhatsAPP"), [this] { m_logic.resendWhatsApp(); });
    QPushButton *rebuild = add("btnRefazPista", QStringLiteral("Pista = Total - Reação"),
                               [this] { m_logic.rebuildTrackTime(); });
    rebuild->setToolTip(QStringLiteral("Refaz o tempo de pista de um resultado sem tempo de pista"));
    // The stretch pushes Sair to the bottom of the column, away from the action buttons.
    box->addStretch(1);
    auto *quit = new QPushButton(QStringLiteral("Sair"), group);
    quit->setObjectName(QStringLiteral("btnSair"));
    quit->setAutoDefault(false);
    // Sair only accepts the dialog and calls no logic.
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    box->addWidget(quit);
    return group;
}

void TfrmCadDesclassica::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_opened limits the automatic search to the first show; later shows, such as after a
    // minimise, do not open it again.
    if (!m_opened) {
        m_opened = true;
        // The vehicle search opens over the window, once it shows.
        QTimer::singleShot(0, this, [this] {
            // The zero-delay timer fires after the show event has finished. If the dialog was
            // hidden by then, no search opens, and a timer bound to this context does not fire
            // once the dialog is destroyed.
            if (isVisible())
                guarded([this] { btnSelecionarVeiculoClick(); });
        });
    }
}

void TfrmCadDesclassica::btnSelecionarVeiculoClick()
{
    // Passes whatever code the search returns, including 0 when none is chosen.
    m_logic.chooseVehicle(chooseVehicle());
}

void TfrmCadDesclassica::guarded(const std::function<void()> &action)
{
    // Only RaceError is caught; other exceptions propagate. With reportError unset, the message is
    // dropped and the operation stays abandoned.
    try {
        action();
    } catch (const RaceError &e) {
        if (reportError)
            reportError(e.message());
    }
}

void TfrmCadDesclassica::showVehicle()
{
    NamedQuery &v = m_logic.vehicle();
    // Before a vehicle is chosen, or when its query has no row, all three header labels are
    // cleared.
    const bool has = v.isOpen() && !v.isEmpty();
    m_values[QStringLiteral("HPILOTO")]->setText(has ? v.value(QStringLiteral("PILOTO")).toString() : QString());
    // The plate and the vehicle name are joined with two blanks: PLACA "123" and VEICULO "Opala"
    // give "#123  Opala".
    m_values[QStringLiteral("HVEICULO")]->setText(
        has ? QStringLiteral("#") + v.value(QStringLiteral("PLACA")).toString() + QStringLiteral("  ")
                + v.value(QStringLiteral("VEICULO")).toString()
            : QString());
    m_values[QStringLiteral("HAPELIDO")]->setText(has ? v.value(QStringLiteral("APELIDO")).toString() : QString());
}

void TfrmCadDesclassica::showRun()
{
    NamedQuery &r = m_logic.runs();
    NamedQuery &v = m_logic.vehicle();
    // A run needs an open query, at least one row and a current row of at least 0.
    const bool has = r.isOpen() && !r.isEmpty() && r.currentRow() >= 0;
    // With no run, every field reads as a null QVariant, so the plain labels below clear
    // themselves and timeText gives blank.
    auto value = [&](const char *field) { return has ? r.value(QString::fromLatin1(field)) : QVariant(); };
    // The vehicle rows appear only when there is also a run to show.
    const bool header = has && v.isOpen() && !v.isEmpty();
    m_values[QStringLiteral("PILOTO")]->setText(header ? v.value(QStringLiteral("PILOTO")).toString() : QString());
    m_values[QStringLiteral("VEICULO")]->setText(
        header ? QStringLiteral("#") + v.value(QStringLiteral("PLACA")).toString() + QStringLiteral("  ")
                     + v.value(QStringLiteral("VEICULO")).toString()
               : QString());
    // A run whose SIGLA is empty shows "(categoria excluida)" instead of a blank category.
    const QString sigla = value("SIGLA").toString();
    m_values[QStringLiteral("CATEGORIA")]->setText(
        !has ? QString()
             : sigla.isEmpty() ? QStringLiteral("(categoria excluida)")
                               : sigla + QStringLiteral(" - ") + value("CATEGORIA").toString());
    m_values[QStringLiteral("BATERIA")]->setText(value("BATERIA").toString());
    m_values[QStringLiteral("LADO_PISTA")]->setText(value("LADO_PISTA").toString());
    // The date is formatted as dd/MM/yyyy, followed by two blanks and HORA as stored.
    m_values[QStringLiteral("DATA")]->setText(
        has ? value("DATA").toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
                  + value("HORA").toString()
            : QString());
    m_values[QStringLiteral("STATUS")]->setText(value("STATUS").toString());
    // The six split fields share timeText: three decimals with a point, or blank when null.
    for (const char *t : {"REACAO", "TPES", "T50", "T100", "TPISTA", "TFINAL"})
        m_values[QString::fromLatin1(t)]->setText(timeText(value(t)));
    // The speed uses one decimal and the configured separator: 245.67 gives "245.7", or "245,7"
    // with a comma.
    m_values[QStringLiteral("VEL_FINAL")]->setText(
        value("VEL_FINAL").isNull() ? QString() : RaceFormats::formatSpeed(value("VEL_FINAL").toDouble()));
}

void TfrmCadDesclassica::selectCurrentRow()
{
    // A closed query counts as no row. The row must also fall inside the model, because the grid's
    // row count can differ from the query's position.
    const int row = m_logic.runs().isOpen() ? m_logic.runs().currentRow() : -1;
    if (row >= 0 && row < m_model->rowCount())
        m_grid->selectRow(row);
}
