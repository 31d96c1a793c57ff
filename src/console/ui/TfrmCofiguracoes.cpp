/*
 * Builds the settings dialog's four tabs and wires each control to the parts it was given: stored
 * station choices, the controller, the weather port, the live results page and the display test.
 * Controller selections are refilled from the shared state after every command, with signals
 * blocked so that refilling sends nothing back. All controller boxes are disabled together, with a
 * note shown, when the controller gives a reason. The display test writes the panel labels through
 * callbacks that the constructor sets and done clears.
 */
#include "console/ui/TfrmCofiguracoes.h"

#include "console/ControllerSettings.h"
#include "console/DisplayTest.h"
#include "console/StationSettings.h"
#include "console/ui/SettingsPictures.h"
#include "platform/OperatorDialogs.h"
#include "race/ConsoleState.h"
#include "registration/QrCode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Rules select widgets by object name and by the dynamic "role" property, so a panel label only
// needs role set to "panel" to get the panel look.
const char *kStyle = R"(
QDialog#TfrmCofiguracoes { background: #15191e; }
QTabWidget::pane { border: 1px solid #2b323a; background: #1b2026; }
QTabBar::tab { background: #20262d; color: #9aa4ae; padding: 6px 14px; border: 1px solid #2b323a; }
QTabBar::tab:selected { background: #1b2026; color: #e8eaed; font-weight: bold; }
QGroupBox { border: 1px solid #3a434d; border-radius: 4px; margin-top: 10px; padding: 8px 6px 6px 6px; font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; color: #9aa4ae; }
QGroupBox:disabled { color: #6b737b; }
QRadioButton { font-weight: normal; }
QRadioButton::indicator { width: 14px; height: 14px; border: 1px solid #7d8894; border-radius: 8px; background: #0b0e11; }
QRadioButton::indicator:checked { border-color: #4d8fd6; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ffffff, stop:0.45 #ffffff, stop:0.55 #4d8fd6, stop:1 #4d8fd6); }
QRadioButton::indicator:disabled { border-color: #4a535c; background: #15191e; }
QRadioButton::indicator:checked:disabled { border-color: #49698f; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #c8ccd0, stop:0.45 #c8ccd0, stop:0.55 #49698f, stop:1 #49698f); }
QLabel#lblControladora { color: #ffb74d; font-weight: bold; }
QLabel[role="panel"] { color: #ff3b30; background: #050607; border: 1px solid #2b323a; font: bold 20pt "DSEG7 Classic"; padding: 4px 8px; qproperty-alignment: AlignRight; }
QLineEdit#edtIP, QLineEdit#edtAoVivo { font: bold 16pt; }
)";

// The id given here is what idClicked reports and what checkSilently looks up, so callers pass
// list positions.
QRadioButton *radio(const QString &caption, int id, QButtonGroup *group, QBoxLayout *box)
{
    auto *button = new QRadioButton(caption);
    group->addButton(button, id);
    box->addWidget(button);
    return button;
}

// A group of radio buttons named like the control it stands for.
QGroupBox *radioGroup(const QString &name, const QString &caption, const QStringList &items, QButtonGroup *&group,
                      QWidget *owner)
{
    // The button group is a QObject owned by owner, not a widget in the box; the caller gets it
    // back through the reference parameter, and its ids run from 0 in items order.
    auto *box = new QGroupBox(caption);
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(owner);
    group->setObjectName(name + QStringLiteral("Group"));
    for (int i = 0; i < items.size(); ++i)
        radio(items.at(i), i, group, layout);
    // The stretch keeps the buttons at the top when the box is taller than its list.
    layout->addStretch();
    return box;
}

void checkSilently(QButtonGroup *group, int id)
{
    // With the group's signals blocked, setting a selection from stored state emits none of them.
    // An id with no button, such as -1, leaves the selection as it was.
    const QSignalBlocker block(group);
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}
} // namespace

TfrmCofiguracoes::TfrmCofiguracoes(Parts parts, const Facts &facts, QWidget *parent) : QDialog(parent), m_p(parts)
{
    setObjectName(QStringLiteral("TfrmCofiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    setStyleSheet(QString::fromLatin1(kStyle));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildGeneralTab(), QStringLiteral("Configuração Geral"));
    tabs->addTab(buildNetworkTab(facts), QStringLiteral("Configurar Rede"));
    tabs->addTab(buildMonitorTab(), QStringLiteral("Monitor TV"));
    tabs->addTab(buildScoreboardTab(), QStringLiteral("Placares"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(tabs);
    // The port list is added here, not in weatherGroup, after the select item that weatherGroup
    // put first.
    m_weatherPort->addItems(facts.weatherPorts);
    // Needs m_totalPlacar, m_tempoPlacar, m_brightness and lblBrilho, which buildScoreboardTab
    // created above.
    showControllerState();
    // An empty reason leaves the controller boxes enabled. Any other text disables every
    // registered box and is shown in the notes.
    const QString reason = m_p.controller.unavailableReason();
    for (QWidget *w : std::as_const(m_controllerControls))
        w->setEnabled(reason.isEmpty());
    // Both the general and the scoreboard tabs carry a note named lblControladora, so every child
    // of that name is filled.
    for (auto *note : findChildren<QLabel *>(QStringLiteral("lblControladora"))) {
        note->setText(reason);
        note->setVisible(!reason.isEmpty());
    }
    // The labels are held in XA, YA, XB, YB order, so even positions (the X labels) get the time
    // and odd ones (the Y labels) get the speed.
    m_p.displayTest.showLabels = [this](const QString &time, const QString &speed) {
        for (int i = 0; i < m_panelLabels.size(); ++i)
            m_panelLabels.at(i)->setText(i % 2 == 0 ? time : speed);
    };
    // The caption goes back to its idle text only through this callback, which done clears
    // together with showLabels.
    m_p.displayTest.stopped = [this] { m_testButton->setText(QStringLiteral("Iniciar Testes")); };
    resize(940, 580);
}

QWidget *TfrmCofiguracoes::buildGeneralTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeral"));
    auto *grid = new QGridLayout(page);
    auto *note = new QLabel(page);
    note->setObjectName(QStringLiteral("lblControladora"));
    grid->addWidget(note, 0, 0, 1, 4);
    grid->addWidget(controllerGroups(), 1, 0, 1, 2);
    // Built with an empty port list; the constructor adds the detected ports after all tabs exist.
    grid->addWidget(weatherGroup({}), 1, 2, 1, 2);
    // Seven stored settings fill rows four to a row, starting at row 2: index 5 goes to row 2+5/4
    // = 3, column 5%4 = 1.
    const QStringList columns{"IMPRESSORA_TICKET", "PRINT_TICKET_AUTO", "S_50M",       "S_100M",
                              "LADO_PISTA",        "EQUIPAMENTO",       "IDIOMA"};
    for (int i = 0; i < columns.size(); ++i)
        grid->addWidget(storedGroup(columns.at(i)), 2 + i / 4, i % 4);
    // Row 4 is left empty and takes the extra height, so the groups stay at the top.
    grid->setRowStretch(4, 1);
    return page;
}

QGroupBox *TfrmCofiguracoes::storedGroup(const QString &column)
{
    // The captions are taken in item order, so a button id is also an index into g->items.
    const SettingsGroup *g = StationSettings::group(column);
    QStringList captions;
    for (const SettingsChoice &c : g->items)
        captions << c.caption;
    QButtonGroup *group = nullptr;
    QGroupBox *box = radioGroup(g->name, g->caption, captions, group, this);
    // Maps a stored code back to its button id. It returns -1 when no item has that code, and
    // checkSilently then leaves no button checked.
    auto idOf = [g](const QString &code) {
        for (int i = 0; i < g->items.size(); ++i)
            if (g->items.at(i).code == code)
                return i;
        return -1;
    };
    checkSilently(group, idOf(m_p.settings.current(column)));
    // A click asks the settings to store the chosen code. An empty return means accepted; any
    // other text is a refusal message.
    connect(group, &QButtonGroup::idClicked, this, [this, g, group, idOf](int id) {
        const QString refused = m_p.settings.choose(g->column, g->items.at(id).code);
        if (refused.isEmpty())
            return;
        m_p.dialogs.inform(refused);
        // On refusal the radios go back to what is stored. When the stored value matches no item,
        // the clicked button is unchecked instead.
        const int previous = idOf(m_p.settings.current(g->column));
        if (previous < 0) {
            const QSignalBlocker block(group);
            // An exclusive group ignores unchecking its checked button, so exclusivity is lifted
            // just for this, with the group's signals blocked.
            group->setExclusive(false);
            group->button(id)->setChecked(false);
            group->setExclusive(true);
        } else {
            checkSilently(group, previous);
        }
    });
    return box;
}

QGroupBox *TfrmCofiguracoes::controllerGroups()
{
    auto *box = new QGroupBox(QStringLiteral(" Controladora "));
    box->setObjectName(QStringLiteral("gbControladora"));
    auto *row = new QHBoxLayout(box);

    auto *lamp = new QGroupBox(QStringLiteral(" Tempo Entre Lampadas "));
    lamp->setObjectName(QStringLiteral("gbTmrLamp"));
    auto *lampBox = new QVBoxLayout(lamp);
    auto *interval = new QComboBox(lamp);
    interval->setObjectName(QStringLiteral("cbTmrLamp"));
    interval->addItems(ControllerSettings::lampIntervals());
    // Selects the stored cadence when it is one of the offered intervals, otherwise 350. If 350 is
    // missing too, indexOf gives -1 and the combo shows no selection.
    const int known = ControllerSettings::lampIntervals().indexOf(QString::number(m_p.state.Cadencia));
    interval->setCurrentIndex(known >= 0 ? known : ControllerSettings::lampIntervals().indexOf(QStringLiteral("350")));
    auto *confirmLamp = new QPushButton(QStringLiteral("Confimar"), lamp);
    confirmLamp->setObjectName(QStringLiteral("btnConfLamp"));
    lampBox->addWidget(interval);
    lampBox->addWidget(confirmLamp);
    lampBox->addStretch();
    // The interval is read only when Confirm is clicked. The command goes through
    // controllerAction, which refills the selections afterwards.
    connect(confirmLamp, &QPushButton::clicked, this, [this, interval] {
        controllerAction([this, interval] { m_p.controller.confirmLampInterval(interval->currentText().toInt()); });
    });

    QButtonGroup *modes = nullptr;
    QGroupBox *tree = radioGroup(QStringLiteral("rgModeTree"), QStringLiteral(" MODO PINHERINHO "),
                                 ControllerSettings::treeModes(), modes, this);
    // The tree mode always opens on the first option; the state is not read for it.
    checkSilently(modes, 0);
    auto *confirmMode = new QPushButton(QStringLiteral("Confimar"), tree);
    confirmMode->setObjectName(QStringLiteral("btnConfModo"));
    // Added after radioGroup's stretch, so the button sits at the bottom of the box.
    tree->layout()->addWidget(confirmMode);
    connect(confirmMode, &QPushButton::clicked, this, [this, modes] {
        controllerAction([this, modes] { m_p.controller.confirmTreeMode(modes->checkedId()); });
    });
    row->addWidget(lamp);
    row->addWidget(tree);
    // The whole box is registered so the constructor can enable or disable it in one step.
    m_controllerControls << box;
    return box;
}

QGroupBox *TfrmCofiguracoes::weatherGroup(const QStringList &ports)
{
    auto *box = new QGroupBox(QStringLiteral(" Config Estação "));
    box->setObjectName(QStringLiteral("gbEstacao"));
    auto *layout = new QVBoxLayout(box);
    m_weatherPort = new QComboBox(box);
    m_weatherPort->setObjectName(QStringLiteral("cbPortaEstacao"));
    // Editable, so a port the system does not list (a pseudo-terminal) can be typed.
    m_weatherPort->setEditable(true);
    // weatherConnectClicked compares against this same selectText to reject the placeholder.
    m_weatherPort->addItem(selectText());
    m_weatherPort->addItems(ports);
    m_weatherButton = new QPushButton(QStringLiteral("Comunicar"), box);
    m_weatherButton->setObjectName(QStringLiteral("btnComunicar"));
    layout->addWidget(m_weatherPort);
    layout->addWidget(m_weatherButton);
    layout->addStretch();
    connect(m_weatherButton, &QPushButton::clicked, this, &TfrmCofiguracoes::weatherConnectClicked);
    return box;
}

void TfrmCofiguracoes::weatherConnectClicked()
{
    // Trimmed because the combo is editable. An empty or placeholder choice gets a message and no
    // connection attempt.
    const QString port = m_weatherPort->currentText().trimmed();
    if (port.isEmpty() || port == selectText()) {
        m_p.dialogs.inform(noPortMessage());
        return;
    }
    // opened turns true only when guard lets the body run to its end. If connectWeather throws,
    // the button keeps its caption and stays enabled for another try.
    bool opened = false;
    guard([&] {
        if (connectWeather)
            connectWeather(port);
        opened = true;
    });
    if (!opened)
        return;
    // Disabled after success, so the port is opened at most once per dialog.
    m_weatherButton->setText(QStringLiteral("CONECTADO!"));
    m_weatherButton->setEnabled(false);
}

QWidget *TfrmCofiguracoes::buildNetworkTab(const Facts &facts)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabRede"));
    auto *outer = new QHBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral("  Confirguração em REDE "), page);
    box->setObjectName(QStringLiteral("gbRede"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("Exemplo que deve ficar no PC Cliente (Inscrições) :"), box));
    const QString &address = facts.address;
    auto *ip = new QLineEdit(address, box);
    ip->setObjectName(QStringLiteral("edtIP"));
    ip->setReadOnly(true);
    ip->setMaximumWidth(320);
    layout->addWidget(ip);
    auto *qr = new QLabel(box);
    qr->setObjectName(QStringLiteral("imgQR"));
    // Dark modules on light, with the quiet zone readers need on the dark window.
    const QImage code = QrCode::image(address, 6);
    // A null image leaves the label empty. expandedTo keeps the fixed size at least 1x1.
    if (!code.isNull())
        qr->setPixmap(QPixmap::fromImage(code));
    // A fixed size stops the layout from stretching the code.
    qr->setFixedSize(qr->sizeHint().expandedTo(QSize(1, 1)));
    layout->addWidget(qr);
    layout->addStretch();
    outer->addWidget(box);
    outer->addWidget(liveResultsGroup(facts.liveRunning, facts.liveAddress));
    return page;
}

QGroupBox *TfrmCofiguracoes::liveResultsGroup(bool running, const QString &address)
{
    auto *box = new QGroupBox(QStringLiteral("  Resultados ao vivo "));
    box->setObjectName(QStringLiteral("gbAoVivo"));
    auto *layout = new QVBoxLayout(box);
    m_liveOn = new QCheckBox(QStringLiteral("Página de resultados na rede (celulares e telões)"), box);
    m_liveOn->setObjectName(QStringLiteral("ckAoVivo"));
    layout->addWidget(m_liveOn);
    m_liveAddress = new QLineEdit(box);
    m_liveAddress->setObjectName(QStringLiteral("edtAoVivo"));
    m_liveAddress->setReadOnly(true);
    m_liveAddress->setMaximumWidth(380);
    layout->addWidget(m_liveAddress);
    m_liveQr = new QLabel(box);
    m_liveQr->setObjectName(QStringLiteral("imgQRAoVivo"));
    layout->addWidget(m_liveQr);
    layout->addStretch();
    // The initial state is shown before toggled is connected; showLiveAddress blocks the box's
    // signals in any case.
    showLiveAddress(running, address);
    connect(m_liveOn, &QCheckBox::toggled, this, [this](bool checked) {
        bool now = false;
        // now is true only when switchLiveResults is set, returns true and guard lets it finish.
        // The address is asked for only then, so the box shows what actually happened.
        guard([&] { now = switchLiveResults && switchLiveResults(checked); });
        showLiveAddress(now, now && liveAddress ? liveAddress() : QString());
    });
    return box;
}

void TfrmCofiguracoes::showLiveAddress(bool running, const QString &address)
{
    // A page that could not start leaves the box off.
    const QSignalBlocker block(m_liveOn);
    // Blocked so that unchecking after a failed start does not call switchLiveResults again.
    m_liveOn->setChecked(running);
    // The address field is visible only while the page runs; an empty address shows a notice in
    // its place.
    m_liveAddress->setText(address.isEmpty() ? QStringLiteral("Este PC não tem endereço de rede.") : address);
    m_liveAddress->setVisible(running);
    // No code is drawn while stopped, and the label hides whenever the image is null.
    const QImage code = running ? QrCode::image(address, 6) : QImage();
    m_liveQr->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    m_liveQr->setVisible(!code.isNull());
}

QWidget *TfrmCofiguracoes::buildMonitorTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabMonitor"));
    auto *outer = new QVBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral(" Opções "), page);
    box->setObjectName(QStringLiteral("rgOpMonitor"));
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("rgOpMonitorGroup"));
    // Button id i stands for the stored value options[i] and shows the picture for option i+1.
    const QStringList options{QStringLiteral("1"), QStringLiteral("2")};
    for (int i = 0; i < options.size(); ++i) {
        auto *button = new QRadioButton(options.at(i), box);
        group->addButton(button, i);
        grid->addWidget(button, 0, i);
        auto *picture = new QLabel(box);
        picture->setObjectName(QStringLiteral("imgMonitor%1").arg(options.at(i)));
        picture->setPixmap(SettingsPictures::monitorOption(i + 1));
        grid->addWidget(picture, 1, i);
    }
    // A stored value other than "1" or "2" gives -1 and leaves both options unchecked.
    checkSilently(group, options.indexOf(m_p.settings.monitorOption()));
    connect(group, &QButtonGroup::idClicked, this,
            [this, options](int id) { m_p.settings.setMonitorOption(options.at(id)); });
    outer->addWidget(box);
    outer->addStretch();
    return page;
}

QWidget *TfrmCofiguracoes::buildScoreboardTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabPlacares"));
    auto *grid = new QGridLayout(page);
    auto *note = new QLabel(page);
    note->setObjectName(QStringLiteral("lblControladora"));
    // The second note named lblControladora, filled by the constructor.
    grid->addWidget(note, 0, 0, 1, 3);

    QGroupBox *total = radioGroup(QStringLiteral("rgTotalPlacar"), QStringLiteral(" Tempo Placares "),
                                  {QStringLiteral("PISTA"), QStringLiteral("TOTAL")}, m_totalPlacar, this);
    // Id 1 is TOTAL and id 0 is PISTA, the same mapping showControllerState uses when it reads the
    // state back.
    connect(m_totalPlacar, &QButtonGroup::idClicked, this, [this](int id) {
        controllerAction([this, id] {
            m_p.controller.setScoreboardTime(id == 1 ? ScoreboardMode::Total : ScoreboardMode::Track);
        });
    });
    QGroupBox *show = radioGroup(QStringLiteral("rgTempoPlacar"), QStringLiteral(" Mostrar Tempos "),
                                 {QStringLiteral("SIM"), QStringLiteral("NAO")}, m_tempoPlacar, this);
    // Id 0 (SIM) turns the times on, and id 1 turns them off.
    connect(m_tempoPlacar, &QButtonGroup::idClicked, this,
            [this](int id) { controllerAction([this, id] { m_p.controller.setShowTimes(id == 0); }); });

    auto *light = new QGroupBox(QStringLiteral(" Brilho "));
    light->setObjectName(QStringLiteral("gbBrilho"));
    auto *lightBox = new QVBoxLayout(light);
    auto *caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("Brilho"), light));
    auto *level = new QLabel(light);
    level->setObjectName(QStringLiteral("lblBrilho"));
    caption->addWidget(level, 0, Qt::AlignRight);
    lightBox->addLayout(caption);
    m_brightness = new QSlider(Qt::Horizontal, light);
    m_brightness->setObjectName(QStringLiteral("TrackBar1"));
    // Brightness levels run from 1 to 5, one step per page.
    m_brightness->setRange(1, 5);
    m_brightness->setPageStep(1);
    m_brightness->setTickPosition(QSlider::TicksBelow);
    lightBox->addWidget(m_brightness);
    // Keeps the number in step while dragging. showControllerState moves the slider with its
    // signals blocked, so it sets this number itself.
    connect(m_brightness, &QSlider::valueChanged, level, qOverload<int>(&QLabel::setNum));
    lightBox->addStretch();
    // Each value change sends a command, including every step of a drag. Each command is followed
    // by a refill from the state.
    connect(m_brightness, &QSlider::valueChanged, this,
            [this](int level) { controllerAction([this, level] { m_p.controller.setBrightness(level); }); });

    grid->addWidget(total, 1, 0);
    grid->addWidget(show, 1, 1);
    grid->addWidget(light, 1, 2);
    grid->addWidget(displayTestGroup(), 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    // Registered so that a reason from the controller disables all three together.
    m_controllerControls << total << show << light;
    return page;
}

QGroupBox *TfrmCofiguracoes::displayTestGroup()
{
    auto *box = new QGroupBox(QStringLiteral(" Teste dos Placares "));
    box->setObjectName(QStringLiteral("gbTestePainel"));
    auto *grid = new QGridLayout(box);
    // Column 0 is panel A and column 1 is panel B, each with its caption and lane letter.
    const struct { const char *caption; QChar lane; } lanes[] = {{"Painel A (Esquerda)", QLatin1Char('A')},
                                                                 {"Painel B (Direita)", QLatin1Char('B')}};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(lanes[i].caption), box), 0, i);
        for (const char *family : {"X", "Y"}) {
            auto *label = new QLabel(box);
            // Names come out as lblPainelXA, lblPainelYA, lblPainelXB and lblPainelYB. X labels go
            // in row 1 and Y labels in row 2.
            label->setObjectName(QStringLiteral("lblPainel") + QLatin1String(family) + lanes[i].lane);
            // The dynamic property matches the style sheet's panel rule.
            label->setProperty("role", QStringLiteral("panel"));
            label->setMinimumWidth(220);
            grid->addWidget(label, family[0] == 'X' ? 1 : 2, i);
        }
    }
    // XA, YA, XB, YB: the order the test writes them.
    for (const char *name : {"lblPainelXA", "lblPainelYA", "lblPainelXB", "lblPainelYB"})
        m_panelLabels << box->findChild<QLabel *>(QString::fromLatin1(name));
    m_testButton = new QPushButton(QStringLiteral("Iniciar Testes"), box);
    m_testButton->setObjectName(QStringLiteral("btnTestePainel"));
    // Spans all three rows to the right of the panels.
    grid->addWidget(m_testButton, 0, 2, 3, 1);
    connect(m_testButton, &QPushButton::clicked, this, &TfrmCofiguracoes::displayTestClicked);
    m_controllerControls << box;
    return box;
}

void TfrmCofiguracoes::displayTestClicked()
{
    // One button both starts and stops the test. A second click only stops it, and the caption
    // changes back only through the stopped callback.
    if (m_p.displayTest.isRunning()) {
        m_p.displayTest.stop();
        return;
    }
    // Set before start, so a stopped callback that fires during start still leaves the idle
    // caption.
    m_testButton->setText(QStringLiteral("Testes em execução"));
    m_p.displayTest.start();
}

void TfrmCofiguracoes::showControllerState()
{
    // Total mode maps to id 1 and times shown to id 0. Blocked signals keep this from sending
    // commands.
    checkSilently(m_totalPlacar, m_p.state.scoreboardMode == ScoreboardMode::Total ? 1 : 0);
    checkSilently(m_tempoPlacar, m_p.state.scoreboardOn ? 0 : 1);
    const QSignalBlocker block(m_brightness);
    m_brightness->setValue(m_p.state.displayBrightness);
    // Set directly because the blocked slider does not reach its setNum connection.
    findChild<QLabel *>(QStringLiteral("lblBrilho"))->setNum(m_p.state.displayBrightness);
}

void TfrmCofiguracoes::controllerAction(const std::function<void()> &action)
{
    // Whether the command succeeds or not, the refill below runs after it.
    guard(action);
    // A command that failed leaves the state, and so the selections, as they were.
    showControllerState();
}

void TfrmCofiguracoes::done(int result)
{
    // Stops any running test and drops both callbacks before closing, since they capture this
    // dialog and its labels.
    m_p.displayTest.stop();
    m_p.displayTest.showLabels = nullptr;
    m_p.displayTest.stopped = nullptr;
    QDialog::done(result);
}
