// The settings window and the weather station it connects, opened from the console.
#include "app/ConsoleApp.h"

#include "console/ControllerSettings.h"
#include "console/DisplayTest.h"
#include "console/StationSettings.h"
#include "console/ui/TfrmCofiguracoes.h"
#include "data/DataModule.h"
#include "net/StationAddress.h"

#include <QComboBox>

// Creates the weather station with its three outputs: status panel 5, the error log and the debug
// log. It then feeds every chunk of bytes from the weather serial link into the station under
// guarded.
void ConsoleApp::wireWeather()
{
    m_weather = std::make_unique<WeatherStation>(
        m_connection,
        WeatherStation::Outputs{[this](const QString &text) { m_window.setStatusPanel(5, text); },
                                [this](const QString &m) { m_errors.report(m); },
                                [this](const QString &line) { m_debugLog.append(line); }});
    connect(&m_weatherLink, &SerialLink::received, this,
            [this](const QByteArray &bytes) { guarded([&] { m_weather->onBytes(bytes); }); });
    // Reported once: the closed port raises no further errors.
    connect(&m_weatherLink, &SerialLink::lost, this, [this](const QString &reason) {
        // The station's polling timer is stopped along with the port, so it no longer works
        // against a closed link.
        m_weatherLink.close();
        m_weather->tmrEstacao().stop();
        m_errors.report(reason);
    });
}

void ConsoleApp::connectWeather(const QString &port)
{
    // Any earlier port is closed first, so choosing another port in settings switches the link
    // rather than adding one. The station starts only after the open call.
    m_weatherLink.close();
    m_weatherLink.open(port, SerialLink::Options{115200, false, false});
    m_weather->start();
}

void ConsoleApp::wireSettings(OperatorDialogs &dialogs)
{
    // The controller settings object outlives every settings window. Its callbacks read the link's
    // equipment and the window's widgets at call time.
    m_controllerSettings = std::make_unique<ControllerSettings>(m_tree, m_state, m_display);
    m_controllerSettings->equipment = [this] { return m_link.equipment(); };
    m_controllerSettings->amberStep = [this](int ms) {
        // The hidden list drives the on-screen tree's amber step.
        if (auto *amber = m_window.findChild<QComboBox *>(QStringLiteral("cbTmrLamp")))
            amber->setCurrentText(QString::number(ms));
        // The animation is set directly as well. This matters because setCurrentText emits no
        // currentTextChanged when the text is unchanged, and the combo box may be missing.
        m_treeAnimation->setAmberStep(ms);
    };
    m_controllerSettings->scoreboardStatus = [this](const QString &text) { m_window.setStatusPanel(3, text); };
    connect(&m_window, &TfrmPrincipal::settingsRequested, this,
            [this, &dialogs] { guarded([&] { openSettings(dialogs); }); });
}

// Opens the settings window modally. After it closes, it saves the settings and applies the
// language and any change of equipment.
void ConsoleApp::openSettings(OperatorDialogs &dialogs)
{
    // Each of the two rows the settings edit is opened only if closed, so an open query keeps its
    // current row.
    for (NamedQuery *row : {m_dm.qryConfiguracao, m_dm.qryOrganizador})
        if (!row->isOpen())
            row->open();
    StationSettings settings(*m_dm.qryConfiguracao, *m_dm.qryOrganizador);
    DisplayTest displayTest(m_tree);
    displayTest.reportError = [this](const QString &m) { m_errors.report(m); };
    // Remembered so settingsClosed can tell whether the operator switched controllers while the
    // window was open.
    const QString equipmentBefore = m_link.equipment();
    m_window.setStatusPanel(3, ControllerSettings::scoreboardText(m_state.scoreboardMode));
    TfrmCofiguracoes window({settings, *m_controllerSettings, displayTest, m_state, dialogs},
                            {SerialLink::availablePorts(), StationAddress::forClients(m_dm.IPServidor),
                             m_live.isRunning(), m_live.pageAddress()},
                            &m_window);
    window.guard = [this](const std::function<void()> &action) { guarded(action); };
    window.switchLiveResults = [this](bool on) { return switchLiveResults(on); };
    window.liveAddress = [this] { return m_live.pageAddress(); };
    window.connectWeather = [this](const QString &port) { connectWeather(port); };
    // m_settingsWindow points at this stack window only while exec runs. It is cleared before the
    // window is destroyed.
    m_settingsWindow = &window;
    window.exec();
    m_settingsWindow = nullptr;
    settingsClosed(settings, equipmentBefore);
}

void ConsoleApp::settingsClosed(StationSettings &settings, const QString &equipmentBefore)
{
    // The chosen language is compared with the query's stored value before save() runs.
    const QString language = settings.current(StationSettings::languageColumn());
    const bool languageChosen = language != m_dm.qryConfiguracao->value(StationSettings::languageColumn()).toString();
    // A failed write is reported; either way nothing stays pending (save() clears it).
    guarded([&] { settings.save(); });
    if (languageChosen)
        applyLanguage(language); // also the activation's captions
    else
        activationDuties(); // the split captions as stored
    if (m_link.equipment() == equipmentBefore)
        return;
    // The other controller's port and duties: the open one is closed, the operator connects anew.
    m_link.disconnect(true);
    loadRaceContext();
    m_debugLog.append(QStringLiteral("Equipamento alterado: conecte a controladora novamente."));
}
