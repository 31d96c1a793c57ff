/*
 * Builds the console's main window: the menu, the toolbar, the central race area, the status bar,
 * two hidden log panes and the F1 to F5 shortcuts. The constructor's order matters: buildCentral
 * must create the memos before bindLog looks them up, and the DisplayBinder is made last so that
 * every named control already exists when it connects the ConsoleDisplay to the window. Operator
 * input comes in through menu actions, button clicks, an event filter on chosen labels and
 * pictures, and shortcuts, and each of these only emits a signal. A resize rescales the figures
 * through ConsoleScale once the change is large enough.
 */
#include "console/ui/TfrmPrincipal.h"

#include "common/LogList.h"
#include "console/ui/ConsolePanels.h"
#include "console/ui/ConsoleScale.h"
#include "console/ui/DisplayBinder.h"
#include "platform/ui/Theme.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *kStyle = R"(
QMainWindow, QWidget#pnlPrincipal, QWidget#pnlCorrida, QScrollArea#scrCorrida { background: #15191e; }
QWidget { color: #e8eaed; }
QLabel[role="value"] { color: #f5f5f5; background: #0b0e11; border: 1px solid #2b323a; border-radius: 4px; padding: 2px 8px; }
QLabel[role="caption"] { color: #9aa4ae; font-weight: bold; }
QToolBar { background: #20262d; border-bottom: 1px solid #2b323a; spacing: 4px; padding: 4px; }
QToolButton { background: #2b323a; border: 1px solid #3a434d; border-radius: 4px; padding: 4px 7px; font-weight: bold; }
QToolButton:hover { background: #36404a; }
QToolButton:disabled, QPushButton:disabled { color: #6b737b; background: #1d2227; }
QPushButton { background: #2b323a; border: 1px solid #3a434d; border-radius: 4px; padding: 4px 12px; }
QLineEdit, QComboBox { background: #0b0e11; border: 1px solid #3a434d; border-radius: 3px; padding: 3px; color: #f5f5f5; }
QLineEdit:disabled { color: #6b737b; }
QAbstractSpinBox { background: #0b0e11; border: 1px solid #3a434d; border-radius: 3px; padding: 2px; color: #f5f5f5; }
QAbstractSpinBox:disabled { color: #6b737b; }
QPlainTextEdit { background: #0b0e11; border: 1px solid #3a434d; color: #c8ccd0; font-family: "Courier New", monospace; }
QPlainTextEdit#MemoKelvitronRX { background: #eef1f4; }
QTableView { background: #0b0e11; alternate-background-color: #12171c; gridline-color: #2b323a; border: 1px solid #3a434d; selection-background-color: #2f5f9e; }
QHeaderView::section { background: #20262d; color: #9aa4ae; border: none; border-right: 1px solid #2b323a; padding: 2px 3px; font-weight: bold; }
QComboBox QAbstractItemView { background: #0b0e11; selection-background-color: #36404a; }
QScrollBar:vertical { background: #15191e; width: 12px; } QScrollBar::handle:vertical { background: #3a434d; min-height: 20px; border-radius: 4px; }
QScrollBar:horizontal { background: #15191e; height: 12px; } QScrollBar::handle:horizontal { background: #3a434d; min-width: 20px; border-radius: 4px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QWidget#pnlLink { background: #1b2026; border-bottom: 1px solid #2b323a; }
QMenuBar { background: #20262d; } QMenuBar::item:selected { background: #36404a; }
QMenu { background: #20262d; } QMenu::item:selected { background: #36404a; } QMenu::item:disabled { color: #6b737b; }
QStatusBar { background: #20262d; } QStatusBar QLabel { padding: 0 8px; border-right: 1px solid #2b323a; }
)";
} // namespace

TfrmPrincipal::TfrmPrincipal(ConsoleDisplay &display, LogList &debugLog, LogList &runLog, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(QStringLiteral("NIVORAX - Kelvitron ZAK"));
    // The console's own sheet goes first and the theme's dialog rules are appended after it, so
    // for equal selectors the theme's rules win.
    setStyleSheet(QString::fromLatin1(kStyle) + Theme::dialogs());
    resize(1440, 900);
    buildMenu();
    addToolBar(ConsolePanels::buildToolBar(this));
    buildCentral();
    buildStatusBar();
    bindLog(debugLog, QStringLiteral("Memo1"));
    bindLog(runLog, QStringLiteral("Memo2"));
    bindFunctionKeys();
    m_binder = new DisplayBinder(display, *this, this);
    // A name the logic writes to that no control has reaches the window's unknownControl signal
    // and goes on from there to whoever listens.
    connect(m_binder, &DisplayBinder::unknownControl, this, &TfrmPrincipal::unknownControl);
}

void TfrmPrincipal::buildMenu()
{
    struct Item { const char *menu; QStringList items; };
    const Item menus[] = {
        {"Cadastros", {"Veiculos", "Categorias", "Mata-Mata Class", "Mata-Mata", "Eventos", "Campeonatos",
                       "Ajustes Piloto", "Dados Equip."}},
        {"Relatorios", {"Classificação", "Classificação por Velocidade", "Tempos do Piloto", "Tempos Treinos",
                        "Pilotos por Categoria", "Imprimir Categorias", "OnTarget", "Rank Largadas", "Tempos Jeep",
                        "Todos Resultados", "Melhores", "Desclassificações", "Separar Pilotos por Tempo",
                        "Imagem Tempo Veiculo", "Imagem Tempo Videos", "Records"}},
        {"Listas", {"Rodadas", "Shark Tank"}},
    };
    // Items the composition root wires up by name (it enables the ones it answers), and items
    // whose state follows the championship (jeep sums replace the classification).
    const QHash<QString, QString> named{
        {QStringLiteral("Classificação"), QStringLiteral("mnuClassificacao")},
        {QStringLiteral("Classificação por Velocidade"), QStringLiteral("mnuClassificacaoVelocidade")},
        {QStringLiteral("Tempos Jeep"), QStringLiteral("mnuTemposJeep")},
        {QStringLiteral("Imagem Tempo Veiculo"), QStringLiteral("mnuImagemTempoVeiculo")},
        {QStringLiteral("Imagem Tempo Videos"), QStringLiteral("mnuImagemTempoVideos")},
        {QStringLiteral("Tempos do Piloto"), QStringLiteral("mnuTemposPiloto")},
        {QStringLiteral("Tempos Treinos"), QStringLiteral("mnuTemposTreinos")},
        {QStringLiteral("Pilotos por Categoria"), QStringLiteral("mnuPilotosCategoria")},
        {QStringLiteral("Imprimir Categorias"), QStringLiteral("mnuImprimirCategorias")},
        {QStringLiteral("OnTarget"), QStringLiteral("mnuOnTarget")},
        {QStringLiteral("Rank Largadas"), QStringLiteral("mnuRankLargadas")},
        {QStringLiteral("Todos Resultados"), QStringLiteral("mnuTodosResultados")},
        {QStringLiteral("Melhores"), QStringLiteral("mnuMelhores")},
        {QStringLiteral("Desclassificações"), QStringLiteral("mnuDesclassificacoes")}};
    struct Wired { const char *caption; const char *name; void (TfrmPrincipal::*signal)(); };
    const Wired wired[] = {{"Categorias", "Categorias1", &TfrmPrincipal::categoriesRequested},
                           {"Campeonatos", "Campeonatos1", &TfrmPrincipal::championshipsRequested},
                           {"Eventos", "Eventos1", &TfrmPrincipal::eventsRequested},
                           {"Dados Equip.", "DadosEquip1", &TfrmPrincipal::organizerRequested}};
    // Every item starts disabled and flagged "pending", and takes its object name from the named
    // table, or an empty name when it is not listed. The four captions in wired then override
    // that: they get their own names, are enabled, lose the flag and emit their signal when
    // triggered.
    for (const Item &m : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.menu));
        for (const QString &caption : m.items) {
            QAction *action = menu->addAction(caption);
            action->setObjectName(named.value(caption));
            // Their windows come with their features; until then no championship enables them.
            action->setEnabled(false);
            action->setProperty("pending", true);
            for (const Wired &w : wired)
                if (caption == QLatin1String(w.caption)) {
                    action->setObjectName(QString::fromLatin1(w.name));
                    action->setEnabled(true);
                    action->setProperty("pending", false);
                    connect(action, &QAction::triggered, this, w.signal);
                }
        }
        // Only the "Relatorios" menu gains the "Resumo do Evento" submenu, and both of its items
        // start disabled.
        if (QLatin1String(m.menu) == QLatin1String("Relatorios")) {
            QMenu *summary = menu->addMenu(QStringLiteral("Resumo do Evento"));
            QAction *info = summary->addAction(QStringLiteral("Informações Gerais"));
            info->setObjectName(QStringLiteral("mnuInformacoesGerais"));
            info->setEnabled(false);
            summary->addAction(QStringLiteral("Pilotos"))->setEnabled(false);
        }
    }
    // This lookup depends on "Tempos Jeep" having received the name mnuTemposJeep from the named
    // table above; the item is hidden from the start.
    findChild<QAction *>(QStringLiteral("mnuTemposJeep"))->setVisible(false);
    menuBar()->addAction(QStringLiteral("Configurações"))->setEnabled(false);
    QMenu *sobre = menuBar()->addMenu(QStringLiteral("Sobre"));
    QAction *about = sobre->addAction(QStringLiteral("Sobre"));
    about->setObjectName(QStringLiteral("Sobre1"));
    connect(about, &QAction::triggered, this, &TfrmPrincipal::aboutRequested);
    QAction *manual = sobre->addAction(QStringLiteral("Manual"));
    manual->setObjectName(QStringLiteral("mnuManual"));
    // The "Manual" item is wired to schemaExportRequested.
    connect(manual, &QAction::triggered, this, &TfrmPrincipal::schemaExportRequested);
    QAction *update = sobre->addAction(QStringLiteral("Verificar Atuliazação"));
    update->setObjectName(QStringLiteral("VerificarAtuliazao1"));
    connect(update, &QAction::triggered, this, &TfrmPrincipal::updateCheckRequested);
}

void TfrmPrincipal::buildCentral()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto *box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(ConsolePanels::buildLinkBar(central));

    // The race area scrolls where the screen is smaller than it (a 1366x768 laptop), so no
    // control is ever out of reach; the port bar and the logs stay in place.
    auto *scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("scrCorrida"));
    // With a resizable widget the race panel grows to fill the viewport on large screens, and
    // scroll bars appear only when the viewport is smaller than the panel's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *race = new QWidget(scroll);
    race->setObjectName(QStringLiteral("pnlCorrida"));
    scroll->setWidget(race);
    box->addWidget(scroll, 1);
    auto *grid = new QGridLayout(race);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(16);
    // Lanes with their lists either side of the tree and its indicators, the figures below:
    // a 768-pixel-high screen holds it all.
    grid->addWidget(ConsolePanels::buildLaneHeader('A', race), 0, 0);
    auto *centre = new QHBoxLayout;
    centre->addWidget(ConsolePanels::buildTreePanel(race));
    centre->addWidget(ConsolePanels::buildIndicatorPanel(race));
    grid->addLayout(centre, 0, 1);
    grid->addWidget(ConsolePanels::buildLaneHeader('B', race), 0, 2);
    // The times span all three columns of row 1, below both lanes and the centre.
    grid->addWidget(ConsolePanels::buildTimes(race), 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1); // the lists take what the figures leave

    // Hidden logs: Memo1 the debug log, Memo2 the run log.
    for (const char *name : {"Memo1", "Memo2"}) {
        auto *memo = new QPlainTextEdit(central);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setReadOnly(true);
        memo->hide();
        // Hidden widgets take no space in the box, so the logs stay out of the layout until
        // something shows them.
        box->addWidget(memo);
    }
    setCentralWidget(central);

    QComboBox *combo = serialCombo();
    // The filter turns a mouse press on the combo into portListOpened, giving listeners the chance
    // to refill the list before it drops down.
    combo->installEventFilter(this);
    // Every findChild below relies on ConsolePanels having already created a control with that
    // exact name; the returned pointer is used without a check.
    connect(findChild<QPushButton *>(QStringLiteral("btnConetaCom")), &QPushButton::clicked, this,
            [this, combo] { emit connectRequested(combo->currentText()); });
    findChild<QLabel *>(QStringLiteral("lblTreeMode"))->installEventFilter(this);
    findChild<QLabel *>(QStringLiteral("lblComunicacao"))->installEventFilter(this);
    findChild<QLabel *>(QStringLiteral("lblWhatps"))->installEventFilter(this);
    findChild<QLabel *>(QStringLiteral("lblNuvix"))->installEventFilter(this);
    for (const char *name : {"imgAutoStartOn", "imgAutoStartOff", "imgPlacarOn", "imgPlacarOff", "lblEquip", "Image3",
                             "imgDemo", "imgProSolo"})
        findChild<QWidget *>(QString::fromLatin1(name))->installEventFilter(this);
    auto *web = findChild<QToolButton *>(QStringLiteral("btnExportWeb"));
    web->setToolTip(QStringLiteral("Eviar Site"));
    connect(web, &QToolButton::clicked, this, &TfrmPrincipal::webTransferRequested);
}

void TfrmPrincipal::bindLog(LogList &log, const QString &name)
{
    auto *memo = findChild<QPlainTextEdit *>(name);
    // The pane keeps at most as many lines as the log allows, and the oldest lines drop off the
    // top first.
    memo->setMaximumBlockCount(log.maxLines());
    connect(&log, &LogList::lineAdded, memo, &QPlainTextEdit::appendPlainText);
    connect(&log, &LogList::cleared, memo, &QPlainTextEdit::clear);
}

void TfrmPrincipal::buildStatusBar()
{
    static const int widths[] = {420, 140, 140, 200, 160};
    // Panel 0 gets a stretch of 1 and so takes all the spare width of the bar; the others keep
    // their minimum widths.
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[i] = panel;
    }
    auto *version = new QLabel(this);
    version->setObjectName(QStringLiteral("StatusBar1SimpleText"));
    // A permanent widget sits at the right-hand end of the bar, after the numbered panels.
    statusBar()->addPermanentWidget(version);
}

void TfrmPrincipal::setStatusPanel(int panel, const QString &text)
{
    // An index outside 0 to 4 is ignored, and statusPanel returns an empty string for the same
    // indexes.
    if (panel >= 0 && panel < 5)
        m_panels[panel]->setText(text);
}

QString TfrmPrincipal::statusPanel(int panel) const
{
    return panel >= 0 && panel < 5 ? m_panels[panel]->text() : QString();
}

QComboBox *TfrmPrincipal::serialCombo() const { return findChild<QComboBox *>(QStringLiteral("SerialCombo")); }

void TfrmPrincipal::fillPortList(const QStringList &ports, bool withWifi)
{
    QComboBox *combo = serialCombo();
    // The current text is remembered before clear, so a port still present after the refill stays
    // selected. An empty text falls back to the "> Selecione <" prompt.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(ports);
    if (withWifi)
        combo->addItem(QStringLiteral("WiFi"));
    combo->setCurrentText(text.isEmpty() ? QStringLiteral("> Selecione <") : text);
}

bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only emits signals and always hands the event on to the base class, so each
    // watched widget still gets its own click, and the combo still opens its list.
    if (watched == serialCombo() && event->type() == QEvent::MouseButtonPress)
        emit portListOpened(); // the list is refilled each time it drops down
    // A double click is dispatched by the watched widget's object name. lblTreeMode sends
    // disconnectRequested(false), lblComunicacao sends disconnectRequested(true), and either
    // centre picture sends demoRequested.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched->objectName() == QLatin1String("lblTreeMode"))
            emit disconnectRequested(false);
        else if (watched->objectName() == QLatin1String("lblComunicacao"))
            emit disconnectRequested(true);
        else if (watched->objectName() == QLatin1String("lblWhatps"))
            emit whatsAppLaunchRequested();
        else if (watched->objectName() == QLatin1String("lblNuvix"))
            emit nuvixLaunchRequested();
        else if (watched->objectName() == QLatin1String("imgDemo") || watched->objectName() == QLatin1String("imgProSolo"))
            emit demoRequested();
        else if (watched->objectName() == QLatin1String("lblEquip")) {
            // The service controls (the direct lane display port) stay out of the operator's way.
            QWidget *service = findChild<QWidget *>(QStringLiteral("pnlServico"));
            // A double click on lblEquip shows the service panel when it is hidden and hides it
            // when it is shown.
            service->setVisible(!service->isVisible());
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched->objectName() == QLatin1String("Image3"))
            emit stagingPictureClicked();
        else if (watched->objectName().startsWith(QLatin1String("imgAutoStart"))
                 || watched->objectName().startsWith(QLatin1String("imgPlacar")))
            emit imageClicked(watched->objectName());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPrincipal::bindFunctionKeys()
{
    // Window-wide, so a focused drop-down or grid cannot take the key (F4 opens a combo's list).
    for (int key = Qt::Key_F1; key <= Qt::Key_F5; ++key) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QStringLiteral("shortcutF%1").arg(key - Qt::Key_F1 + 1));
        connect(shortcut, &QShortcut::activated, this, [this, key] { emit functionKey(key); });
    }
}

void TfrmPrincipal::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const double factor = ConsoleScale::factorFor(size());
    // Changes smaller than 0.02 are skipped, so a factor of 1.01 against a current 1.0 leaves the
    // controls as they are and a drag does not rescale on every pixel.
    if (std::abs(factor - m_scale) < 0.02)
        return;
    m_scale = factor;
    ConsoleScale::apply(*this, factor);
}

void TfrmPrincipal::changeEvent(QEvent *event)
{
    // ActivationChange arrives both when the window gains focus and when it loses it; only a gain
    // emits activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    QMainWindow::changeEvent(event);
}
