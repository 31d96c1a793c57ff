/*
 * Builds the console window's parts from plain Qt widgets and names each control with
 * setObjectName, so other code can find it by that exact name. Per-lane builders take 'A' or 'B'
 * and add that letter to every name, so one builder yields both lanes. The helpers decide whether
 * a hidden widget keeps its space (named) or gives it up (collapsing). buildLaneHeader calls
 * buildLaneLists for its bottom part. The other builders only create widgets and share no state.
 * Lamps and optional controls start dark or hidden.
 */
#include "console/ui/ConsolePanels.h"

#include "console/ui/ConsolePictures.h"
#include "console/ui/ConsoleScale.h"
#include "console/ui/LampWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lamp colours: amber for the three countdown lamps, green for go, photocells and "on" flags, red
// for foul, "off" flags and station lamps, blue for spAzul, and kStage for pre-stage and stage.
const QColor kAmber(255, 176, 0);
const QColor kGreen(0, 200, 60);
const QColor kRed(230, 30, 30);
const QColor kBlue(40, 120, 255);
const QColor kStage(255, 230, 120);

// Any character other than 'A' gets the red shade, so lane 'B' and any other value share lane B's
// colour.
QString laneColor(char lane) { return lane == 'A' ? QStringLiteral("#2f7de1") : QStringLiteral("#e0452f"); }

template <typename W>
W *named(W *w, const QString &name)
{
    // Other code finds controls by this exact name, so changing a name string here breaks those
    // lookups.
    w->setObjectName(name);
    // Lamps and labels that come and go keep their place in the layout.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    // Returns the same pointer, so a new widget can be built, named and used in one expression.
    return w;
}

// For controls that swap with others or that whole championships leave out: no gap.
template <typename W>
W *collapsing(W *w)
{
    // Reverses the flag that named sets, so it must wrap named and not the other way round.
    // collapsing(named(w)) ends with no gap; named(collapsing(w)) would keep the gap again.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(false);
    w->setSizePolicy(p);
    return w;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    // Every plain label goes through named, so by default a hidden label keeps its place.
    return named(new QLabel(text, parent), name);
}

QLabel *valueLabel(const QString &name, const QString &text, int points, QWidget *parent)
{
    // Value labels use a monospaced bold face, so digits line up from run to run.
    QLabel *l = label(name, text, parent);
    // Tags the label with a "role" property of "value"; captions in buildTimes get "caption" the
    // same way.
    l->setProperty("role", "value");
    l->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), points, QFont::Bold));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The third argument is seven times the point size: 26 points passes 182, and 34 points passes
    // 238.
    ConsoleScale::follow(l, points, points * 7);
    return l;
}

// A label in bold whose size follows the window's.
QLabel *scaledLabel(const QString &name, const QString &text, int points, QWidget *parent)
{
    // Unlike valueLabel, keeps the widget's own font family and only makes it bold.
    QLabel *l = label(name, text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    ConsoleScale::follow(l, points);
    return l;
}

// Position, best time, dial, advantage and the run status of a lane, in one row.
QHBoxLayout *laneFacts(char lane, QWidget *panel)
{
    // A one-letter suffix: "lblPos" + "A" gives "lblPosA".
    const QString L{QLatin1Char(lane)};
    auto *facts = new QHBoxLayout;
    facts->setSpacing(6);
    // Each fact is a plain caption, then an empty 12-point value label named caption-name plus
    // lane letter, then a 6-pixel gap.
    auto fact = [&](const QString &caption, const QString &name) {
        facts->addWidget(new QLabel(caption, panel));
        facts->addWidget(scaledLabel(name + L, QString(), 12, panel));
        facts->addSpacing(6);
    };
    fact(QStringLiteral("Posição"), QStringLiteral("lblPos"));
    fact(QStringLiteral("Melhor"), QStringLiteral("lblMelhorTempo"));
    fact(QStringLiteral("Dial"), QStringLiteral("lblDial"));
    fact(QStringLiteral("Vantagem"), QStringLiteral("lbltmpDial"));
    // Only lane A gets lblParcAD and the pro solo penalty box; lane B's row goes straight to the
    // stretch.
    if (lane == 'A') {
        // The pro solo penalty of lane A, shown only in pro solo championships.
        facts->addWidget(label(QStringLiteral("lblParcAD"), QStringLiteral("---"), panel));
        // collapsing is applied after named, so the hidden box leaves no gap until it is shown.
        // The validator accepts whole numbers from 0 to 99999.
        auto *prosolo = collapsing(named(new QLineEdit(QStringLiteral("0"), panel), QStringLiteral("edtPenalAProsolo")));
        prosolo->setFixedWidth(70);
        prosolo->setValidator(new QIntValidator(0, 99999, prosolo));
        prosolo->hide();
        facts->addWidget(prosolo);
    }
    // The stretch pushes the run status to the right edge of the row.
    facts->addStretch(1);
    // Yields lblStatusA or lblStatusB, drawn larger (16 points) than the facts to its left.
    auto *status = scaledLabel(QStringLiteral("lblStatus") + L, QString(), 16, panel);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->setStyleSheet(QStringLiteral("color:#ffd54f;"));
    facts->addWidget(status);
    return facts;
}

QToolButton *toolButton(const QString &name, const QString &caption, QHBoxLayout *row)
{
    // The button's parent is the widget that owns the row, so the row must already be set on a
    // widget, as pnlBotoes is.
    auto *b = named(new QToolButton(row->parentWidget()), name);
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(false); // hidden buttons leave no gap in the strip
    b->setSizePolicy(p);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A minimum height of 36 keeps the strip tall enough for a touch even when every caption is
    // short.
    b->setMinimumHeight(36);
    row->addWidget(b);
    return b;
}

// A read-only list of rows: the driver lists and the result lists.
QTableView *dataGrid(const QString &name, QWidget *parent)
{
    // Lists are read-only with one row selected at a time. Row numbers are hidden and rows are 22
    // pixels high. Columns stretch to the full width with no horizontal scroll bar; buildLaneLists
    // overrides some of this for the result list.
    auto *grid = named(new QTableView(parent), name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

void separator(QHBoxLayout *row)
{
    // Like toolButton, this takes its parent from the row, so the row must already belong to a
    // widget.
    auto *line = new QFrame(row->parentWidget());
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color:#3a434d;"));
    row->addWidget(line);
}

} // namespace

QToolBar *ConsolePanels::buildToolBar(QMainWindow *window)
{
    // The toolbar is titled "Corrida" and named ToolBar1; it holds a single widget, the pnlBotoes
    // strip.
    auto *bar = named(new QToolBar(QStringLiteral("Corrida"), window), QStringLiteral("ToolBar1"));
    // A fixed toolbar keeps the strip in one place above the lanes.
    bar->setMovable(false);
    // One strip of buttons, so each can be shown and hidden like any widget.
    auto *strip = named(new QWidget(bar), QStringLiteral("pnlBotoes"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Pairing buttons (Nova, Cancelar, Finalizar, Inverter) and Largada start disabled. Check, Ler
    // Dados, the second Check, Fechar and the output buttons start enabled. The function keys in
    // the captions are only text; no shortcut is set here.
    toolButton(QStringLiteral("btnNova"), QStringLiteral("Nova (F2)"), row)->setEnabled(false);
    toolButton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar (F3)"), row)->setEnabled(false);
    toolButton(QStringLiteral("btnSalvar"), QStringLiteral("Finalizar (F4)"), row)->setEnabled(false);
    toolButton(QStringLiteral("btnTrocaPista"), QStringLiteral("Inverter"), row)->setEnabled(false);
    separator(row);
    toolButton(QStringLiteral("btnAlinhar"), QStringLiteral("Check(F5)"), row);
    toolButton(QStringLiteral("btnLargada"), QStringLiteral("Largada"), row)->setEnabled(false);
    // The partner controller's buttons, shown only for that equipment.
    toolButton(QStringLiteral("SB_Zerar"), QStringLiteral("Zerar(F6)"), row)->hide();
    toolButton(QStringLiteral("SB_Alinhar"), QStringLiteral("Alinhar(F7)"), row)->hide();
    toolButton(QStringLiteral("SB_Largar"), QStringLiteral("Largada(F8)"), row)->hide();
    toolButton(QStringLiteral("btnLerDados"), QStringLiteral("Ler Dados(F5)"), row);
    toolButton(QStringLiteral("ToolButton3"), QStringLiteral("Check"), row);
    toolButton(QStringLiteral("ToolButton1"), QStringLiteral("Fechar"), row);
    separator(row);
    toolButton(QStringLiteral("btnTicket"), QStringLiteral("Ticket "), row);
    toolButton(QStringLiteral("btnExportWeb"), QStringLiteral("Web"), row);
    toolButton(QStringLiteral("btnMiniPlacar"), QStringLiteral("Placar TV"), row);
    separator(row);
    toolButton(QStringLiteral("btnContagem"), QStringLiteral("Cronometro"), row);
    // The countdown time starts at 03:00. The "00:00" mask asks for a digit in each of the four
    // places around the colon.
    auto *count = named(new QLineEdit(QStringLiteral("03:00"), strip), QStringLiteral("edtContagem"));
    count->setInputMask(QStringLiteral("00:00"));
    count->setFixedWidth(70);
    count->setAlignment(Qt::AlignCenter);
    row->addWidget(count);
    // The stretch keeps every button packed to the left, whichever partner buttons are shown.
    row->addStretch(1);
    // The strip becomes the toolbar's only item, so the strip's layout alone decides the order and
    // gaps of the buttons.
    bar->addWidget(strip);
    return bar;
}

QWidget *ConsolePanels::buildLinkBar(QWidget *parent)
{
    auto *bar = named(new QWidget(parent), QStringLiteral("pnlLink"));
    auto *row = new QHBoxLayout(bar);
    // Margins of 8 by 4 set the bar apart from the lane headings below it.
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(label(QStringLiteral("lblComunicacao"), QStringLiteral("COMUNICAÇÃO"), bar));
    // Named SerialCombo, the port chooser; its edited text is what the connect button works from.
    auto *combo = named(new QComboBox(bar), QStringLiteral("SerialCombo"));
    combo->setEditable(true); // a pseudo-terminal is typed in: the system does not list it
    combo->setMinimumWidth(200);
    row->addWidget(combo);
    auto *connectButton = named(new QPushButton(QStringLiteral("Conectar"), bar), QStringLiteral("btnConetaCom"));
    row->addWidget(connectButton);
    row->addSpacing(16);
    // lblEquip starts as "ZAK" and lblRede starts empty.
    row->addWidget(label(QStringLiteral("lblEquip"), QStringLiteral("ZAK"), bar));
    row->addWidget(label(QStringLiteral("lblRede"), QString(), bar));
    row->addSpacing(16);
    // The lamp interval of the tree.
    row->addWidget(new QLabel(QStringLiteral("Intervalo:"), bar));
    // The interval starts at "300" with "ms" after it; only the number label is named, so only it
    // can be looked up.
    row->addWidget(label(QStringLiteral("lblInterval"), QStringLiteral("300"), bar));
    row->addWidget(new QLabel(QStringLiteral("ms"), bar));
    // pnlServico holds a second port box (edtCom2, default /dev/ttyUSB1) and its Com2 button. It
    // is hidden but made with named, so it keeps its width in the bar while out of sight.
    auto *service = named(new QWidget(bar), QStringLiteral("pnlServico"));
    auto *serviceRow = new QHBoxLayout(service);
    serviceRow->setContentsMargins(0, 0, 0, 0);
    auto *panelPort = named(new QLineEdit(QStringLiteral("/dev/ttyUSB1"), service), QStringLiteral("edtCom2"));
    panelPort->setFixedWidth(140);
    serviceRow->addWidget(panelPort);
    serviceRow->addWidget(named(new QPushButton(QStringLiteral("Com2"), service), QStringLiteral("btnCom2")));
    service->hide();
    row->addWidget(service);
    row->addStretch(1);
    // The lamp gets its name in the constructor and again through named, which also makes it keep
    // its place when hidden.
    row->addWidget(named(new LampWidget(QStringLiteral("spEnviaWhats"), kRed, 12, bar), QStringLiteral("spEnviaWhats")));
    row->addWidget(label(QStringLiteral("lblWhatps"), QStringLiteral("WhatsApp"), bar));
    row->addWidget(named(new LampWidget(QStringLiteral("spNuvix"), kRed, 12, bar), QStringLiteral("spNuvix")));
    row->addWidget(label(QStringLiteral("lblNuvix"), QStringLiteral("Nuvix"), bar));
    row->addWidget(label(QStringLiteral("lblSerial"), QStringLiteral("Debug"), bar));
    // The lookup finds the label just added under bar. "Debug" starts hidden but keeps its space
    // at the right end.
    bar->findChild<QLabel *>(QStringLiteral("lblSerial"))->hide();
    return bar;
}

QWidget *ConsolePanels::buildLaneHeader(char lane, QWidget *parent)
{
    const QString L{QLatin1Char(lane)};
    // Names pnlPistaA or pnlPistaB; every control below adds the same letter, except the heading
    // and the lane A picture.
    auto *panel = named(new QWidget(parent), QStringLiteral("pnlPista") + L);
    auto *box = new QVBoxLayout(panel);
    box->setSpacing(6);

    // The heading names stay fixed per lane: Label17 for A and Label39 for B.
    auto *heading = scaledLabel(lane == 'A' ? QStringLiteral("Label17") : QStringLiteral("Label39"),
                                lane == 'A' ? QStringLiteral("PISTA A (ESQUERDA)") : QStringLiteral("PISTA B (DIREITA)"),
                                18, panel);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("background:%1; color:white; padding:3px;").arg(laneColor(lane)));
    box->addWidget(heading);

    auto *driverRow = new QHBoxLayout;
    // Lane A's picture stages like the staging button; lane B's is the panel's background.
    auto *picture = label(lane == 'A' ? QStringLiteral("Image3") : QStringLiteral("imgPistaB"), QString(), panel);
    // An 84-pixel car comes out 33 pixels high (84 * 2 / 5). Lane B's copy is mirrored so its nose
    // points to the left.
    QPixmap car = ConsolePictures::car(QColor(laneColor(lane)), 84);
    picture->setPixmap(lane == 'A' ? car : car.transformed(QTransform::fromScale(-1, 1)));
    // Only lane A's picture gets the "Alinhar" tooltip and a hand cursor.
    if (lane == 'A') {
        picture->setToolTip(QStringLiteral("Alinhar"));
        picture->setCursor(Qt::PointingHandCursor);
    }
    driverRow->addWidget(picture);
    auto *driver = scaledLabel(QStringLiteral("lblPiloto") + L, QString(), 16, panel);
    driver->setAlignment(Qt::AlignCenter);
    driverRow->addWidget(driver, 1);
    // Shortcut to the vehicle registry; the console window enables it.
    auto *registry = named(new QToolButton(panel), QStringLiteral("btnCadVeiculo") + L);
    registry->setText(QStringLiteral("..."));
    registry->setToolTip(QStringLiteral("Cadastro de Veículos"));
    registry->setEnabled(false);
    registry->setFixedSize(30, 26);
    registry->setStyleSheet(QStringLiteral("padding:0;"));
    driverRow->addWidget(registry);
    box->addLayout(driverRow);

    auto *categoryRow = new QHBoxLayout;
    categoryRow->addWidget(new QLabel(QStringLiteral("CATEGORIA"), panel));
    // The category picker starts empty; its tooltip names F2 for lane A and F3 for lane B.
    auto *picker = named(new QComboBox(panel), QStringLiteral("DBLBoxCat") + L);
    picker->setMinimumWidth(110);
    picker->setToolTip(lane == 'A' ? QStringLiteral("F2: localizar categoria") : QStringLiteral("F3: localizar categoria"));
    categoryRow->addWidget(picker);
    auto *category = label(QStringLiteral("lblCateg") + L, QString(), panel);
    // The category label follows the window's size from a 12-point base and takes the rest of the
    // row.
    ConsoleScale::follow(category, 12);
    categoryRow->addWidget(category, 1);
    box->addLayout(categoryRow);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Nº"), panel));
    // The vehicle number box starts disabled and takes at most five characters.
    auto *plate = named(new QLineEdit(panel), QStringLiteral("edtPlaca") + L);
    plate->setEnabled(false);
    plate->setMaxLength(5);
    plate->setFixedWidth(90);
    entry->addWidget(plate);
    entry->addWidget(label(lane == 'A' ? QStringLiteral("Label21") : QStringLiteral("Label29"), QStringLiteral("BATERIA"), panel));
    auto *heat = named(new QComboBox(panel), QStringLiteral("cbBateria") + L);
    // Editable, so heats outside the list can be typed in.
    heat->setEditable(true);
    // "T" (training) and other heats are typed.
    heat->addItems(lane == 'A' ? QStringList{"1", "2", "3", "4", "5", "6", "11"}
                               : QStringList{"1", "2", "3", "4", "5", "6"});
    // No heat is selected at start, so the box is blank rather than showing "1".
    heat->setCurrentIndex(-1);
    heat->lineEdit()->setMaxLength(2); // BATERIA holds two characters
    heat->setFixedWidth(64);
    entry->addWidget(heat);
    entry->addWidget(named(new QCheckBox(QStringLiteral("W.O"), panel), QStringLiteral("ckWO") + L));
    // Bracket categories ask for the round; other lanes give its place to the rest.
    auto *round = collapsing(named(new QComboBox(panel), QStringLiteral("cboxRound") + L));
    round->setPlaceholderText(QStringLiteral("ROUND"));
    round->setMinimumWidth(80);
    round->hide();
    entry->addWidget(round);
    auto *race = collapsing(label(QStringLiteral("lblRace") + L, QString(), panel));
    race->hide();
    entry->addWidget(race);
    entry->addStretch(1);
    entry->addWidget(new QLabel(QStringLiteral("NEXT"), panel));
    // edtNextA or edtNextB, pushed to the right end of the row by the stretch before "NEXT".
    auto *next = named(new QLineEdit(panel), QStringLiteral("edtNext") + L);
    next->setFixedWidth(70);
    entry->addWidget(next);
    box->addLayout(entry);

    // The facts row comes last among the header rows. The lists below get stretch factor 1, so
    // they take the panel's spare height.
    box->addLayout(laneFacts(lane, panel));
    box->addWidget(ConsolePanels::buildLaneLists(lane, panel), 1);
    return panel;
}

QWidget *ConsolePanels::buildTimes(QWidget *parent)
{
    // The grid has five columns: lane A speed (0), lane A value (1), caption (2), lane B value
    // (3), and lane B speed or Label12 (4).
    auto *panel = named(new QWidget(parent), QStringLiteral("pnlTempos"));
    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(2);
    // Each row gives the value-name prefix, an optional speed-name prefix, the caption's name and
    // the caption's text.
    struct Row { const char *value; const char *speed; const char *caption; const char *text; };
    const Row rows[] = {{"lblR", nullptr, "lblReacao", "Reação"}, {"lblP", nullptr, "lbl60", "60Pés"},
                        {"lbl50", "lblVB", "lbl50m", "50M"},       {"lbl100", "lblVC", "lbl100m", "100M"},
                        {"lblPista", nullptr, "lblPista", "Pista"}, {"lblV", nullptr, "lblVel", "km/h"},
                        {"lblF", nullptr, "lblChegada", "SOMA"}};
    int r = 0;
    for (const Row &row : rows) {
        // Only the lblF row counts as the total.
        const bool total = QLatin1String(row.value) == QLatin1String("lblF");
        // Jeep championships show only the reaction and total rows.
        const bool jeepRow = !total && QLatin1String(row.value) != QLatin1String("lblR");
        // The speed row (lblV) starts at "000"; every time row starts at "00.000".
        const QString initial = QLatin1String(row.value) == QLatin1String("lblV") ? QStringLiteral("000")
                                                                                  : QStringLiteral("00.000");
        for (char lane : {'A', 'B'}) {
            const QString L{QLatin1Char(lane)};
            // Names such as lblRA or lblFB; the total is drawn at 34 points and the others at 26.
            auto *value = valueLabel(QLatin1String(row.value) + L, initial, total ? 34 : 26, panel);
            if (total)
                value->setStyleSheet(QStringLiteral("color:%1;").arg(laneColor(lane)));
            if (jeepRow)
                collapsing(value);
            grid->addWidget(value, r, lane == 'A' ? 1 : 3);
            if (row.speed) {
                // Only the 50M and 100M rows have speeds, named prefix plus letter ("lblVB" + "A"
                // gives "lblVBA"). They always collapse and start empty.
                auto *speed = collapsing(valueLabel(QLatin1String(row.speed) + L, QString(), 12, panel));
                speed->setMinimumWidth(80);
                grid->addWidget(speed, r, lane == 'A' ? 0 : 4);
            }
        }
        // lblPista names the caption; the lane values are lblPistaA and lblPistaB.
        QLabel *caption = label(QLatin1String(row.caption), QString::fromUtf8(row.text), panel);
        caption->setAlignment(Qt::AlignCenter);
        caption->setProperty("role", "caption");
        // Captions follow the window from a 12-point base and also receive 110.
        ConsoleScale::follow(caption, 12, 110);
        if (jeepRow)
            collapsing(caption);
        grid->addWidget(caption, r, 2);
        // This is true only on the km/h row (r = 5), where column 4 has no lane B speed.
        if (QLatin1String(row.value) == QLatin1String("lblV")) {
            // Lane A's auxiliary trap speed, small on lane B's side.
            auto *vfa = collapsing(valueLabel(QStringLiteral("Label12"), QString(), 12, panel));
            vfa->setMinimumWidth(80);
            vfa->setToolTip(QStringLiteral("Velocidade auxiliar da pista A"));
            grid->addWidget(vfa, r, 4);
        }
        ++r;
    }
    // Jeep championships add each vehicle's two lanes; shown only there.
    QLabel *sumCaption = collapsing(label(QStringLiteral("lblSomaPistas"), QStringLiteral("Soma Pistas:"), panel));
    sumCaption->setAlignment(Qt::AlignCenter);
    sumCaption->setProperty("role", "caption");
    ConsoleScale::follow(sumCaption, 12);
    sumCaption->hide();
    grid->addWidget(sumCaption, r, 2);
    for (char lane : {'A', 'B'}) {
        auto *sum = collapsing(valueLabel(QStringLiteral("lblSoma") + QLatin1Char(lane), QString(), 26, panel));
        sum->hide();
        grid->addWidget(sum, r, lane == 'A' ? 1 : 3);
    }
    // Only the two value columns take spare width, so captions and speeds keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget *ConsolePanels::buildLaneLists(char lane, QWidget *parent)
{
    const QString L{QLatin1Char(lane)};
    // pnlResumoA or pnlResumoB, with no margins, so the lists line up with the header's edges.
    auto *panel = named(new QWidget(parent), QStringLiteral("pnlResumo") + L);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The driver list and the result list share the width 2 to 3.
    auto *drivers = dataGrid(QStringLiteral("dbgPilotos") + L, panel);
    // A 60-pixel minimum keeps a few driver rows in view when the window is short.
    drivers->setMinimumHeight(60);
    // Lane A's list enters drivers only while a pairing is open.
    drivers->setEnabled(lane == 'B');
    row->addWidget(drivers, 2);
    // The vehicle's earlier runs in the lane's category.
    auto *results = dataGrid(QStringLiteral("dbgResult") + L, panel);
    // Only the result list gets the smaller font; the driver list keeps the default.
    QFont small = results->font();
    small.setPointSize(8); // seven columns beside the driver list
    results->setFont(small);
    // Unlike dataGrid's stretch, columns fit their contents. The last one fills what is left, and
    // a scroll bar appears when the columns exceed the width.
    results->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Fitted to the rows in sight: the columns are times of one width, and measuring a
    // vehicle's every earlier run at each entry and save made each pairing slower than the last.
    results->horizontalHeader()->setResizeContentsPrecision(0);
    results->horizontalHeader()->setStretchLastSection(true);
    results->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row->addWidget(results, 3);
    return panel;
}

namespace {

QWidget *buildTree(QWidget *parent)
{
    // Each lane takes one grid column of seven lamps, top to bottom: pre-stage, stage, three
    // ambers, green and red. Lane A uses column 0 and lane B column 2.
    auto *tree = named(new QWidget(parent), QStringLiteral("pnlArvore"));
    auto *grid = new QGridLayout(tree);
    grid->setSpacing(6);
    for (char lane : {'A', 'B'}) {
        const QString L{QLatin1Char(lane)};
        const int col = lane == 'A' ? 0 : 2;
        int row = 0;
        // row++ moves each lamp one cell down, so the order of these calls is the order on screen.
        grid->addWidget(new LampWidget(QStringLiteral("imgPreStage") + L, kStage, 18, tree), row++, col, Qt::AlignCenter);
        grid->addWidget(new LampWidget(QStringLiteral("imgStage") + L, kStage, 18, tree), row++, col, Qt::AlignCenter);
        // Amber names join prefix, lane and step: "spA%1%2" with "A" and 1 gives "spAA1", up to
        // "spBB3" for lane B.
        for (int i = 1; i <= 3; ++i)
            grid->addWidget(new LampWidget(QStringLiteral("spA%1%2").arg(L).arg(i), kAmber, 28, tree), row++, col,
                            Qt::AlignCenter);
        grid->addWidget(new LampWidget(QStringLiteral("spVE") + L, kGreen, 28, tree), row++, col, Qt::AlignCenter);
        grid->addWidget(new LampWidget(QStringLiteral("spQ") + L, kRed, 28, tree), row++, col, Qt::AlignCenter);
    }
    // The blue lamp sits in the middle column and spans the pre-stage and stage rows.
    grid->addWidget(new LampWidget(QStringLiteral("spAzul"), kBlue, 18, tree), 0, 1, 2, 1, Qt::AlignCenter);
    // findChildren reaches every lamp under the tree, including spAzul, so all of them start
    // unlit.
    for (LampWidget *lamp : tree->findChildren<LampWidget *>())
        lamp->setLit(false); // the tree is dark until the controller lights it
    return tree;
}

QWidget *buildSensors(QWidget *parent)
{
    auto *sensors = named(new QWidget(parent), QStringLiteral("pnlSensores"));
    auto *grid = new QGridLayout(sensors);
    grid->setSpacing(3);
    // The loop bound of 7 must match the seven codes here.
    const char *codes[] = {"C", "D", "E", "F", "G", "I", "J"};
    for (int i = 0; i < 7; ++i) {
        // Row 0 holds the codes; lane A's photocells are in row 1 and lane B's in row 2, under
        // each code.
        auto *caption = new QLabel(QString::fromLatin1(codes[i]), sensors);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, i);
        for (char lane : {'A', 'B'})
            grid->addWidget(new LampWidget(QStringLiteral("spE_") + QLatin1Char(lane) + QLatin1String(codes[i]), kGreen,
                                           12, sensors),
                            lane == 'A' ? 1 : 2, i, Qt::AlignCenter);
    }
    return sensors;
}

QLabel *statusBadge(const QString &name, const QString &text, const QString &color, QWidget *parent)
{
    // Badges start hidden but keep their cell through named, so showing one does not move the
    // others.
    QLabel *l = label(name, text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background:%1; color:white; font-weight:bold; padding:2px 6px;").arg(color));
    l->hide();
    return l;
}

} // namespace

QWidget *ConsolePanels::buildTreePanel(QWidget *parent)
{
    // Stacks, from the top: the mode line, the centred tree, the countdown label, the jeep marker
    // and the hidden amber step. A final stretch pushes them all up.
    auto *center = named(new QWidget(parent), QStringLiteral("pnlCentro"));
    auto *box = new QVBoxLayout(center);
    box->setSpacing(6);
    // lblTreeMode starts empty and follows the window's size from 14 points.
    auto *mode = scaledLabel(QStringLiteral("lblTreeMode"), QString(), 14, center);
    mode->setAlignment(Qt::AlignCenter);
    box->addWidget(mode);
    box->addWidget(buildTree(center), 0, Qt::AlignHCenter);
    auto *countdown = label(QStringLiteral("lblContA"), QString(), center);
    countdown->setAlignment(Qt::AlignCenter);
    box->addWidget(countdown);
    // The jeep marker collapses and starts hidden, so other championships see no blank line.
    auto *jeep = collapsing(scaledLabel(QStringLiteral("lblJeep"), QStringLiteral("Versão JEEP"), 13, center));
    jeep->setAlignment(Qt::AlignCenter);
    jeep->setStyleSheet(QStringLiteral("color:#ffd54f;"));
    jeep->hide();
    box->addWidget(jeep);
    // The amber step of the on-screen tree; a service setting, kept out of sight.
    auto *amber = collapsing(named(new QComboBox(center), QStringLiteral("cbTmrLamp")));
    amber->addItems({"200", "350", "450", "500", "600", "700", "800"});
    // Selects the existing "350" item rather than adding a new one.
    amber->setCurrentText(QStringLiteral("350"));
    amber->hide();
    box->addWidget(amber);
    box->addStretch(1);
    return center;
}

QWidget *ConsolePanels::buildIndicatorPanel(QWidget *parent)
{
    auto *panel = named(new QWidget(parent), QStringLiteral("pnlIndicadores"));
    auto *box = new QVBoxLayout(panel);
    // Three badges per lane: valid, foul and disqualified in rows 0 to 2, with lane A in column 0
    // and lane B in column 1. Names run imgStatusAV to imgStatusBD.
    auto *badges = new QGridLayout;
    int col = 0;
    for (char lane : {'A', 'B'}) {
        const QString L{QLatin1Char(lane)};
        badges->addWidget(statusBadge(QStringLiteral("imgStatus") + L + "V", QStringLiteral("VÁLIDO"), "#2e7d32", panel), 0, col);
        badges->addWidget(statusBadge(QStringLiteral("imgStatus") + L + "Q", QStringLiteral("QUEIMOU"), "#c62828", panel), 1, col);
        badges->addWidget(statusBadge(QStringLiteral("imgStatus") + L + "D", QStringLiteral("DESCLASS"), "#6a1b9a", panel), 2, col);
        ++col;
    }
    box->addLayout(badges);
    box->addWidget(buildSensors(panel), 0, Qt::AlignHCenter);

    auto *flags = new QGridLayout;
    // Each flag has a green "on" lamp, set dark here, then a red "off" lamp and the caption. Only
    // the on lamp's lit state is set.
    auto flag = [&](int row, const QString &on, const QString &off, const QString &caption) {
        auto *onLamp = new LampWidget(on, kGreen, 14, panel);
        auto *offLamp = new LampWidget(off, kRed, 14, panel);
        onLamp->setLit(false);
        flags->addWidget(onLamp, row, 0);
        flags->addWidget(offLamp, row, 1);
        flags->addWidget(new QLabel(caption, panel), row, 2);
    };
    flag(0, QStringLiteral("imgAutoStartOn"), QStringLiteral("imgAutoStartOff"), QStringLiteral("AUTO START"));
    flag(1, QStringLiteral("imgPlacarOn"), QStringLiteral("imgPlacarOff"), QStringLiteral("PLACAR"));
    flag(2, QStringLiteral("imgCatAleOn"), QStringLiteral("imgCatAleOff"), QStringLiteral("ALEATORIO"));
    // Mata-Mata has only the red lamp, in the "off" column, with no green lamp.
    flags->addWidget(new LampWidget(QStringLiteral("spMataMata"), kRed, 14, panel), 3, 1);
    flags->addWidget(label(QStringLiteral("Label10"), QStringLiteral("Mata-Mata"), panel), 3, 2);
    // The ticket checkbox spans the lamp and caption columns of row 4.
    flags->addWidget(named(new QCheckBox(QStringLiteral("TICKET AUTO"), panel), QStringLiteral("cbTickAuto")), 4, 0, 1, 3);
    // Column 3 is empty; its stretch puts spare width between the flags and the pictures.
    flags->setColumnStretch(3, 1);
    // The centre picture beside the flags; a double click runs the controller's demonstration.
    const struct { const char *name; const char *title; const char *subtitle; QColor accent; } pictures[] = {
        {"imgDemo", "NIVORAX", "DRAG RACE", kAmber}, {"imgProSolo", "PRO SOLO", "NIVORAX", kGreen}};
    for (const auto &p : pictures) {
        QLabel *picture = collapsing(label(QString::fromLatin1(p.name), QString(), panel));
        picture->setPixmap(ConsolePictures::centre(QString::fromLatin1(p.title), QString::fromLatin1(p.subtitle), p.accent, 110));
        picture->setAlignment(Qt::AlignCenter);
        picture->setToolTip(QStringLiteral("Duplo clique: demonstração"));
        flags->addWidget(picture, 0, 4, 5, 1, Qt::AlignCenter);
    }
    // imgProSolo starts hidden, so imgDemo is the picture shown at first.
    panel->findChild<QLabel *>(QStringLiteral("imgProSolo"))->hide();
    // Penalty and bonus boxes, shown only in jeep and bonus championships, where the save
    // step asks for them.
    auto *extras = collapsing(named(new QWidget(panel), QStringLiteral("Panel2")));
    auto *extrasGrid = new QGridLayout(extras);
    extrasGrid->setContentsMargins(0, 0, 0, 0);
    extrasGrid->addWidget(new QLabel(QStringLiteral("PISTA A"), extras), 0, 0, 1, 2, Qt::AlignCenter);
    extrasGrid->addWidget(new QLabel(QStringLiteral("PISTA B"), extras), 0, 2, 1, 2, Qt::AlignCenter);
    int column = 0;
    // The order sets the columns: lane A penalty and bonus in columns 0 and 1, lane B's in 2 and
    // 3.
    for (const char *name : {"edtPenalA", "edtBonusA", "edtPenalB", "edtBonusB"}) {
        auto *edit = named(new QLineEdit(QStringLiteral("0"), extras), QString::fromLatin1(name));
        edit->setValidator(new QIntValidator(0, 99999, edit));
        edit->setMaximumWidth(70);
        // A name containing "Penal" gets "Penalização:" above its box; the others get "Bonus:".
        extrasGrid->addWidget(new QLabel(QString::fromLatin1(name).contains(QLatin1String("Penal"))
                                             ? QStringLiteral("Penalização:")
                                             : QStringLiteral("Bonus:"),
                                         extras),
                              1, column);
        extrasGrid->addWidget(edit, 2, column++);
    }
    extras->hide();
    // Adding extras before flags puts the penalty boxes above the flags when they are shown.
    box->addWidget(extras);
    box->addLayout(flags);
    box->addStretch(1);
    return panel;
}
