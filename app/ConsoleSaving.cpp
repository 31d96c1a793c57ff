// The save step of the console ("Finalizar (F4)"), wired to the window.
#include "app/ConsoleApp.h"

#include "data/DataModule.h"
#include "reports/TicketPrinter.h"

#include <QAbstractButton>
#include <QLineEdit>

void ConsoleApp::wireSaving(OperatorDialogs &dialogs)
{
    SaveContext ctx{m_state, m_display, m_companions.sender(), dialogs, m_connection, m_runLog, &m_panelOut,
                    {},      {},        {},                    {},      {},           {},       {},       {}};
    ctx.controller = &m_treeTexts;
    ctx.focus = [this](const QString &control) { emit m_entry->focusRequested(control); };
    ctx.reportError = [this](const QString &m) { m_errors.report(m); };
    ctx.tvSum = [this](QChar lane, const QString &text) { m_tv.setText(QStringLiteral("lblTempo") + lane, text); };
    ctx.trackSide = [this] { return m_dm.qryConfiguracao->value(QStringLiteral("LADO_PISTA")).toString(); };
    ctx.enteredDriver = [this](QChar lane, const QString &field) {
        return m_entry->sources(lane).qryPiloto->value(field);
    };
    ctx.reloadResults = [this](QChar lane) {
        NamedQuery *results = m_entry->sources(lane).qryResultPiloto;
        if (results->isOpen())
            results->refresh();
    };
    // The ticket reports its own failures: the save goes on to the run log and the next pairing.
    ctx.printTicket = [this] { m_tickets->btnTicketClick(); };
    ctx.newPairing = [this] {
        // The partner controller repeats a race's finish records until its next reset; polled
        // on, they would fill the new pairing's lanes with the saved times. The next align
        // switches polling on again.
        if (m_link.equipment() == QLatin1String("P"))
            m_partner->commands().setPolling(false);
        m_live.board().recordPairing(); // the saved pairing, before the new one clears it
        refreshLiveStandings();
        m_pairing->btnNovaClick();
    };
    m_saver = std::make_unique<RunSaver>(std::move(ctx));

    // The boxes the save reads live in the display model.
    for (const char *name : {"edtPenalA", "edtPenalB", "edtPenalAProsolo"})
        if (auto *box = m_window.findChild<QLineEdit *>(QString::fromLatin1(name)))
            connect(box, &QLineEdit::textEdited, this,
                    [this, control = QString::fromLatin1(name)](const QString &t) { m_display.setText(control, t); });
    for (const char *name : {"ckWOA", "ckWOB", "cbTickAuto"})
        if (auto *box = m_window.findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(box, &QAbstractButton::toggled, this,
                    [this, control = QString::fromLatin1(name)](bool on) { m_display.setChecked(control, on); });
    connect(&m_display, &ConsoleDisplay::textChanged, this, [this](const QString &control, const QString &text) {
        if (control == QLatin1String("StatusBar1Panel0"))
            m_window.setStatusPanel(0, text);
    });

    auto *button = m_window.findChild<QAbstractButton *>(QStringLiteral("btnSalvar"));
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [this] { guarded([this] { m_saver->btnSalvarClick(); }); });
    connect(&m_window, &TfrmPrincipal::functionKey, this, [this](int key) {
        if (key == Qt::Key_F4 && m_state.pairing == PairingPhase::Open)
            guarded([this] { m_saver->btnSalvarClick(); });
    });
}
