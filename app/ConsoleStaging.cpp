// The pairing and staging commands of the console, wired to the window.
#include "app/ConsoleApp.h"

#include "data/RaceConnection.h"
#include "race/StateDisplay.h"
#include "tree/TreeCommands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace {
// Reads one column of a category row by its code. The column name is spliced into the SQL text,
// while the code is bound as a parameter. When no category has that code, it returns a null
// QVariant, which toInt turns into 0 and toString into an empty string.
QVariant categoryColumn(const RaceConnection &db, int category, const char *column)
{
    QSqlQuery q = db.exec(QStringLiteral("select %1 from categoria where codigo=:codigo").arg(QLatin1String(column)),
                          {{QStringLiteral("codigo"), category}});
    return q.next() ? q.value(0) : QVariant();
}
} // namespace

// Builds the staging and pairing controllers, the tree animation, the countdown and the panel
// link. It then binds buttons, function keys and picture clicks to them. The lookups and hooks
// read the database and driver entry when called, not at wiring time.
void ConsoleApp::wireStaging(OperatorDialogs &dialogs)
{
    const RaceConnection &db = m_connection;
    m_staging = std::make_unique<StagingController>(
        m_state, m_display, m_companions.sender(), m_tree, dialogs,
        StagingLookups{[this](QChar lane) { return m_entry->plate(lane); },
                       [&db](int vehicle) {
                           QSqlQuery q = db.exec(QStringLiteral("select TMP_ALVO from veiculo where codigo=:codigo"),
                                                 {{QStringLiteral("codigo"), vehicle}});
                           // A vehicle code with no row gives a target time of 0.0.
                           return q.next() ? q.value(0).toDouble() : 0.0;
                       },
                       [&db](int category) { return categoryColumn(db, category, "TREE_MODE").toInt(); },
                       [&db](int category) { return categoryColumn(db, category, "DIAL_AUTO").toString(); }});
    // The equipment code "P" marks the partner controller throughout these handlers.
    m_staging->partnerEquipment = [this] { return m_link.equipment() == QLatin1String("P"); };
    m_staging->togglePartnerAutoStart = [this] { m_partner->indicators().toggleAutoStart(); };
    m_staging->togglePartnerScoreboard = [this] { m_partner->indicators().toggleScoreboard(); };

    // The hooks let the pairing controller act on driver entry without holding it. Each hook
    // dereferences m_entry when called.
    PairingHooks hooks;
    hooks.startConfigRefresh = [this] { m_entry->queued().startRefresh(); };
    hooks.reloadDriverLists = [this] { m_entry->lists().listaPilotosCat(); };
    hooks.plate = [this](QChar lane) { return m_entry->plate(lane); };
    hooks.setPlate = [this](QChar lane, const QString &text) { m_entry->setPlate(lane, text); };
    hooks.enterLane = [this](QChar lane) { m_entry->ProcessaPlaca(lane); };
    hooks.takeQueuedNumber = [this](QChar lane) { return m_entry->queued().take(lane); };
    hooks.trackSide = [this] { return m_dm.qryConfiguracao->value(QStringLiteral("LADO_PISTA")).toString(); };
    hooks.closeEnteredDrivers = [this] { m_entry->closeEnteredDrivers(); };
    hooks.refreshLists = [this] { m_entry->refreshLists(); };
    hooks.focus = [this](const QString &control) { emit m_entry->focusRequested(control); };
    m_pairing = std::make_unique<PairingController>(m_state, m_display, m_companions.sender(), m_treeTexts, m_runLog,
                                                    std::move(hooks));

    // The partner's clear-data step is routed to the pairing controller built just above, so this
    // line must follow that construction.
    m_partner->context().limpaDados = [this] { m_pairing->LimpaDados(); };

    m_treeAnimation = std::make_unique<TreeAnimation>(m_state, m_display);
    // The race handler starts the animation through this hook, so the animation object must exist
    // before any race starts.
    m_handler.context().startTreeAnimation = [this] { m_treeAnimation->start(); };
    m_countdown = std::make_unique<Countdown>(m_display, m_tree);
    m_panelLink = std::make_unique<PanelLink>(m_panel, m_state.panelOn);
    StateDisplay::setStartAction(m_state, m_display, StartAction::Start);

    // Buttons not found in the window are skipped. Each button that is found runs its action under
    // guarded.
    auto onClick = [this](const char *name, auto action) {
        if (auto *button = m_window.findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, [this, action] { guarded(action); });
    };
    onClick("btnNova", [this] { m_pairing->btnNovaClick(); });
    onClick("btnCancelar", [this] { m_pairing->btnCancelarClick(); });
    onClick("btnTrocaPista", [this] { m_pairing->btnTrocaPistaClick(); });
    onClick("btnAlinhar", [this] { m_staging->btnAlinharClick(); });
    onClick("btnLargada", [this] { m_staging->btnLargadaClick(); });
    onClick("ToolButton1", [this] { m_staging->ToolButton1Click(); });
    // ToolButton3 sends the tree's check command straight to the tree link.
    onClick("ToolButton3", [this] { m_tree.write(TreeCommands::check().toLatin1()); });
    onClick("btnLerDados", [this] {
        if (m_link.equipment() == QLatin1String("P"))
            return; // the partner controller reads its own times
        m_tree.write(TreeCommands::reler().toLatin1());
        m_tree.write(TreeCommands::reler().toLatin1());
    });
    onClick("btnContagem", [this] { m_countdown->btnContagemClick(); });
    onClick("btnCom2", [this] {
        m_panelLink->com2Click(m_window.findChild<QLineEdit *>(QStringLiteral("edtCom2"))->text());
    });
    // These two widgets feed the animation and the countdown as the operator edits them.
    // textEdited fires only on user edits, so programmatic changes to the count box are not
    // forwarded.
    if (auto *amber = m_window.findChild<QComboBox *>(QStringLiteral("cbTmrLamp")))
        connect(amber, &QComboBox::currentTextChanged, this,
                [this](const QString &ms) { m_treeAnimation->setAmberStep(ms.toInt()); });
    if (auto *count = m_window.findChild<QLineEdit *>(QStringLiteral("edtContagem")))
        connect(count, &QLineEdit::textEdited, this, [this](const QString &text) { m_countdown->setText(text); });
    // F1 opens a new pairing only in the Ready phase. In any other phase this handler ignores the
    // key.
    connect(&m_window, &TfrmPrincipal::functionKey, this, [this](int key) {
        if (key == Qt::Key_F1 && m_state.pairing == PairingPhase::Ready)
            guarded([this] { m_pairing->btnNovaClick(); });
    });
    connect(&m_window, &TfrmPrincipal::stagingPictureClicked, this, [this] {
        // The picture stands for the staging button, which the partner controller hides.
        if (m_link.equipment() != QLatin1String("P"))
            guarded([this] { m_staging->btnAlinharClick(); });
    });
    connect(&m_window, &TfrmPrincipal::demoRequested, this, [this] { guarded([this] { m_staging->demoDoubleClick(); }); });
    // Image names are matched by prefix, so every image whose name starts with one of these
    // reaches the same handler. Any other name does nothing.
    connect(&m_window, &TfrmPrincipal::imageClicked, this, [this](const QString &name) {
        guarded([&] {
            if (name.startsWith(QLatin1String("imgAutoStart")))
                m_staging->autoStartImageClick();
            else if (name.startsWith(QLatin1String("imgPlacar")))
                m_staging->placarImageClick();
        });
    });
}
