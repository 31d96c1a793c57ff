#include "ConsoleApp.h"

#include "CategoryPosition.h"
#include "Clock.h"
#include "DataModule.h"
#include "ProgramFolder.h"
#include "RaceConnection.h"
#include "SchemaExport.h"

#include <QComboBox>

ConsoleApp::ConsoleApp(RaceConnection &connection, TDM &dm, OperatorDialogs &dialogs, quint16 hubPort,
                       QObject *parent)
    : QObject(parent), m_connection(connection), m_dm(dm), m_window(m_display, m_debugLog, m_runLog),
      m_errors(m_runLog), m_tree(QStringLiteral("VaComm1")), m_panel(QStringLiteral("VaComm2")),
      m_companions(m_debugLog, hubPort),
      m_handler(TreeMessageContext{m_state, m_display, m_companions.sender(), m_tree, &m_panel, nullptr, m_debugLog,
                                   m_runLog, m_rxDebugLog, CategoryPosition::forConsole(connection, m_state), {},
                                   [this](const QString &m) { m_errors.report(m); }}),
      m_receiver(m_handler), m_link(m_tree, m_display, dialogs),
      m_keepAlive(connection, m_debugLog, [this](const QString &m) { m_errors.report(m); })
{
    connect(&m_errors, &ErrorHandler::statusMessage, &m_window,
            [this](const QString &m) { m_window.setStatusPanel(0, m); });
    connect(&m_tree, &SerialLink::received, this,
            [this](const QByteArray &bytes) { guarded([&] { m_receiver.onBytes(bytes); }); });
    connect(&m_companions.hub(), &CompanionHub::startFailed, &m_errors, &ErrorHandler::report);
    connect(&m_companions.hub(), &CompanionHub::whatsStatusReceived, this, [this](bool on) {
        m_display.setColor(QStringLiteral("spEnviaWhats"), on ? QColor(0, 128, 0) : QColor(255, 0, 0));
    });
    m_companions.hub().setGreetingProvider([this] {
        return CompanionGreeting{m_dm.qryCampeonato->value(QStringLiteral("CAMPEONATO")).toString(),
                                 m_dm.qryEvento->value(QStringLiteral("EVENTO")).toString(),
                                 m_dm.qryEvento->value(QStringLiteral("LOCAL")).toString()};
    });
    m_link.equipment = [this] {
        const QString e = m_dm.qryConfiguracao->value(QStringLiteral("EQUIPAMENTO")).toString();
        return e.isEmpty() ? QStringLiteral("E") : e;
    };
    wireWindow();
    startUpDuties();
    m_keepAlive.start();
}

template <typename F>
void ConsoleApp::guarded(F &&action)
{
    try {
        action();
    } catch (const std::exception &e) {
        const auto *race = dynamic_cast<const RaceError *>(&e);
        m_errors.report(race ? race->message() : QString::fromStdString(e.what()));
    }
}

void ConsoleApp::wireWindow()
{
    connect(&m_window, &TfrmPrincipal::connectRequested, this,
            [this](const QString &port) { guarded([&] { m_link.btnConetaComClick(port); }); });
    connect(&m_window, &TfrmPrincipal::disconnectRequested, this,
            [this](bool alsoPartner) { m_link.disconnect(alsoPartner); });
    connect(&m_window, &TfrmPrincipal::portListOpened, this,
            [this] { m_window.fillPortList(SerialLink::availablePorts(), false); });
    connect(&m_window, &TfrmPrincipal::activated, this, [this] { m_companions.activate(); });
    connect(&m_window, &TfrmPrincipal::schemaExportRequested, this, [this] { guarded([&] { exportSchema(); }); });
}

void ConsoleApp::startUpDuties()
{
    m_window.fillPortList(SerialLink::availablePorts(), true);
    // A simulator's pseudo-terminal is not in the system's list: scripts hand it over.
    const QString simulated = qEnvironmentVariable("RACE_TREE_PORT");
    if (!simulated.isEmpty())
        m_window.serialCombo()->setCurrentText(simulated);
    const QString today = Clock::current().now().toString(QStringLiteral("yyyyMMdd"));
    ProgramFolder::subFolder(QStringLiteral("log/") + today);
    m_window.setStatusPanel(4, m_connection.settings().host);
}

void ConsoleApp::loadRaceContext()
{
    const QVariant camp = m_dm.qryCampeonato->value(QStringLiteral("CODIGO"));
    m_state.codCampeonato = camp.toInt();
    m_state.codEvento = m_dm.currentEvent();
    auto col = [this](const char *name) { return m_dm.qryCampeonato->value(QString::fromLatin1(name)); };
    m_state.campeonato.LARG_LANCADA = col("LARG_LANCADA").toString();
    m_state.campeonato.VEL_MAX_LANCADO = col("VEL_MAX_LANCADO").toInt();
    m_state.campeonato.PROSOLO = col("PROSOLO").toString();
    m_state.campeonato.JEEP = col("JEEP").toString();
    m_state.campeonato.BONUS = col("BONUS").toString();
    const QString equipment = m_link.equipment();
    m_display.setText(QStringLiteral("lblEquip"), equipment == QLatin1String("P") ? QStringLiteral("KELVITRON")
                                                                                  : QStringLiteral("ZAK"));
    if (m_state.codCampeonato)
        m_window.setWindowTitle(QStringLiteral("KELVITRON & ZAK | ") + col("CAMPEONATO").toString()
                                + QStringLiteral(" - ") + m_dm.qryEvento->value(QStringLiteral("EVENTO")).toString());
}

void ConsoleApp::exportSchema()
{
    const QDateTime now = Clock::current().now();
    const QString file = SchemaExport::write(m_connection, ProgramFolder::path(), now);
    m_debugLog.append(now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": Estrutura exportada para: ") + file);
}
