/*
 * Connects the driver entry window's widgets, found by object name, to DriverEntry and its
 * helpers, once per lane for the plate, category, heat, list, round and queued-number controls.
 * Typed text is mirrored into ConsoleDisplay with its signals blocked, and then the matching
 * DriverEntry call runs through run. An event filter handles what plain signals don't: leaving a
 * plate box, clicks on the random-category images, and Enter in lane A's round box. focusRequested
 * from DriverEntry moves the keyboard focus to the named widget.
 */
#include "entry/ui/DriverEntryView.h"

#include "data/DataModule.h"
#include "data/QueryTableModel.h"
#include "entry/DriverEntry.h"
#include "race/ConsoleControls.h"
#include "race/ConsoleDisplay.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

namespace {
const QChar kLanes[] = {QLatin1Char('A'), QLatin1Char('B')};

QValidator *digitsOnly(QObject *parent)
{
    // The pattern also accepts an empty text, so the operator can clear the box.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

} // namespace

DriverEntryView::DriverEntryView(QWidget &window, DriverEntry &entry, ConsoleDisplay &display, TDM &dm,
                                 QObject *parent)
    : QObject(parent), m_window(window), m_entry(entry), m_display(display), m_dm(dm)
{
    // Each wire step looks up its widget by name and does nothing when findChild returns none, so
    // an absent control loses only its own behaviour.
    for (const QChar lane : kLanes) {
        wirePlateBox(lane);
        wireCategoryPicker(lane);
        wireHeatBox(lane);
        wireLists(lane);
        wireRoundBox(lane);
        wireNextBox(lane);
    }
    wireRandomToggle();
    connect(&m_entry, &DriverEntry::focusRequested, this, [this](const QString &name) {
        if (auto *w = control<QWidget>(name))
            w->setFocus(Qt::OtherFocusReason);
    });
}

template <typename W>
W *DriverEntryView::control(const QString &name) const
{
    return m_window.findChild<W *>(name);
}

void DriverEntryView::typed(const QString &control, const QString &text)
{
    // The display's signals are blocked while the operator's text is copied in, so whatever is
    // connected to them is not triggered by the operator's own typing.
    const QSignalBlocker silent(&m_display);
    m_display.setText(control, text);
}

void DriverEntryView::heatTyped(QChar lane, const QString &heat)
{
    typed(Controls::lane("cbBateria", lane), heat);
    m_entry.heatTyped(lane, heat);
}

void DriverEntryView::wirePlateBox(QChar lane)
{
    auto *box = control<QLineEdit>(Controls::lane("edtPlaca", lane));
    if (!box)
        return;
    box->setValidator(digitsOnly(box));
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, lane](const QString &t) { typed(Controls::lane("edtPlaca", lane), t); });
    // Enter runs ProcessaPlaca for the lane; the validator has already kept non-digits out of the
    // box.
    connect(box, &QLineEdit::returnPressed, this, [this, lane] { run([&] { m_entry.ProcessaPlaca(lane); }); });
}

void DriverEntryView::leavePlateBox(QChar lane)
{
    // Checked once the focus has moved, so the message box never opens inside a focus change.
    QTimer::singleShot(0, this, [this, lane] {
        auto *box = control<QLineEdit>(Controls::lane("edtPlaca", lane));
        if (box && box->isEnabled() && !m_entry.canLeavePlateBox(lane))
            box->setFocus(Qt::OtherFocusReason);
    });
}

void DriverEntryView::wireCategoryPicker(QChar lane)
{
    auto *picker = control<QComboBox>(Controls::lane("DBLBoxCat", lane));
    if (!picker)
        return;
    auto *model = new QueryTableModel(*m_dm.qryCategoria, {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA")},
                                                            {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")}},
                                      picker);
    picker->setModel(model);
    // Column 0 is SIGLA, so the box shows that column while each record still carries CATEGORIA;
    // index -1 starts the box with nothing chosen.
    picker->setModelColumn(0);
    picker->setCurrentIndex(-1);
    // A reloaded category list keeps showing the lane's category.
    connect(model, &QAbstractItemModel::modelReset, picker, [this, picker, lane] {
        // findText returns -1 when the display's text is not in the new list, and that leaves the
        // picker empty.
        picker->setCurrentIndex(picker->findText(m_display.text(Controls::lane("DBLBoxCat", lane))));
    });
    connect(picker, &QComboBox::activated, this, [this, model, lane](int row) {
        // The code comes from the row's record, not from the shown SIGLA text.
        const int code = model->record(row).value(QStringLiteral("CODIGO")).toInt();
        run([&] { m_entry.picker().pick(lane, code); });
    });
}

void DriverEntryView::wireHeatBox(QChar lane)
{
    auto *heat = control<QComboBox>(Controls::lane("cbBateria", lane));
    if (!heat)
        return;
    heat->setInsertPolicy(QComboBox::NoInsert);
    // A typed heat ("T" for training) counts as soon as it is typed.
    connect(heat, &QComboBox::currentTextChanged, this, [this, lane](const QString &t) { heatTyped(lane, t); });
    connect(heat, &QComboBox::editTextChanged, this, [this, lane](const QString &t) { heatTyped(lane, t); });
    // Only an activation goes on to heatChosen, which reports the heat to the companions and
    // reloads the lists.
    connect(heat, &QComboBox::activated, this, [this, heat, lane] {
        heatTyped(lane, heat->currentText());
        run([&] { m_entry.lists().heatChosen(lane); });
    });
}

void DriverEntryView::wireLists(QChar lane)
{
    LaneSources &s = m_entry.sources(lane);
    if (auto *drivers = control<QTableView>(Controls::lane("dbgPilotos", lane))) {
        drivers->setModel(new QueryTableModel(*s.qryPilotosCateg,
                                              {{QStringLiteral("PLACA"), QStringLiteral("NUM")},
                                               {QStringLiteral("PILOTO"), QStringLiteral("PILOTO")},
                                               {QStringLiteral("VEICULO"), QStringLiteral("VEICULO")}},
                                              drivers));
        drivers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        connect(drivers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [list = s.qryPilotosCateg](const QModelIndex &current) { list->moveTo(current.row()); });
        connect(drivers, &QAbstractItemView::doubleClicked, this,
                [this, lane] { run([&] { m_entry.enterListedDriver(lane); }); });
    }
    if (auto *results = control<QTableView>(Controls::lane("dbgResult", lane))) {
        results->setModel(new QueryTableModel(*s.qryResultPiloto,
                                              {{QStringLiteral("LADO_PISTA"), QStringLiteral("LADO")},
                                               {QStringLiteral("BATERIA"), QStringLiteral("BAT")},
                                               {QStringLiteral("HORA"), QStringLiteral("HORA")},
                                               {QStringLiteral("REACAO"), QStringLiteral("REACAO")},
                                               {QStringLiteral("TPISTA"), QStringLiteral("TPISTA")},
                                               {QStringLiteral("TFINAL"), QStringLiteral("TFINAL")},
                                               {QStringLiteral("STATUS"), QStringLiteral("STATUS")}},
                                              results));
        // Lane A's result list enters the driver under lane A's driver list cursor.
        if (lane == QLatin1Char('A'))
            connect(results, &QAbstractItemView::doubleClicked, this,
                    [this] { run([&] { m_entry.enterListedDriver(QLatin1Char('A')); }); });
    }
}

void DriverEntryView::wireRoundBox(QChar lane)
{
    auto *round = control<QComboBox>(Controls::lane("cboxRound", lane));
    if (!round)
        return;
    round->setModel(new QueryTableModel(*m_entry.sources(lane).qryRound,
                                        {{QStringLiteral("ROUND"), QStringLiteral("ROUND")}}, round));
    // Both round boxes get the filter, but eventFilter acts only on cboxRoundA's keys.
    round->installEventFilter(this);
    connect(round, &QComboBox::currentTextChanged, this, [this, lane](const QString &t) {
        typed(Controls::lane("cboxRound", lane), t);
        // Every change of the shown round, typed or picked, is mirrored into the display and then
        // passed to roundChanged.
        run([&] { m_entry.rounds().roundChanged(lane); });
    });
}

void DriverEntryView::wireNextBox(QChar lane)
{
    auto *next = control<QLineEdit>(Controls::lane("edtNext", lane));
    if (!next)
        return;
    next->setValidator(digitsOnly(next));
    next->setMaxLength(5);
    // Unlike textChanged, textEdited is not emitted for text set by code, so only the operator's
    // typing marks the lane as edited and shields the box from the timer's refresh.
    connect(next, &QLineEdit::textEdited, this, [this, lane](const QString &t) {
        typed(Controls::lane("edtNext", lane), t);
        m_entry.queued().edited(lane);
    });
    connect(next, &QLineEdit::returnPressed, this, [this, next, lane] {
        // The box's text is mirrored once more before store, because store reads it back from the
        // display.
        typed(Controls::lane("edtNext", lane), next->text());
        run([&] { m_entry.queued().store(lane); });
    });
}

void DriverEntryView::wireRandomToggle()
{
    // Both images get the filter and a hand cursor; their clicks are handled in eventFilter.
    for (const char *name : {"imgCatAleOn", "imgCatAleOff"})
        if (auto *image = control<QWidget>(QString::fromLatin1(name))) {
            image->installEventFilter(this);
            image->setCursor(Qt::PointingHandCursor);
        }
}

void DriverEntryView::searchCategory(QChar lane)
{
    run([&] {
        // When no categorySearch is set, code 0 is handed to fromSearch.
        const int code = categorySearch ? categorySearch() : 0;
        m_entry.picker().fromSearch(lane, code);
    });
}

void DriverEntryView::functionKey(int key)
{
    // F2 searches for lane A and F3 for lane B; any other key does nothing.
    if (key == Qt::Key_F2)
        searchCategory(QLatin1Char('A'));
    else if (key == Qt::Key_F3)
        searchCategory(QLatin1Char('B'));
}

bool DriverEntryView::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusOut && name.startsWith(QLatin1String("edtPlaca"))) {
        // Only the operator's own moves are checked; a message box or a menu taking the
        // window's focus is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            leavePlateBox(name.back());
    } else if (event->type() == QEvent::MouseButtonPress && name.startsWith(QLatin1String("imgCatAle"))) {
        // A click on the Off image turns the random category on and a click on the On image turns
        // it off; returning true keeps the click from reaching the image.
        const bool on = name == QLatin1String("imgCatAleOff");
        run([&] { m_entry.setCatAleatoria(on); });
        return true;
    } else if (event->type() == QEvent::KeyPress && name == QLatin1String("cboxRoundA")) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter in lane A's round box move the focus to edtPlacaA and are consumed, so
        // the box never acts on them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto *plate = control<QWidget>(QStringLiteral("edtPlacaA")))
                plate->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    // Any other event, including the keys of lane B's round box, is passed on unfiltered.
    return QObject::eventFilter(watched, event);
}
