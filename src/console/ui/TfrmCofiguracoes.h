#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class ConsoleState;
class ControllerSettings;
class DisplayTest;
class OperatorDialogs;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class StationSettings;

// "Configurações": the station's stored codes, the tree controller's settings, the weather
// station's port, the lane display test and the address client stations must use. The
// window shows and forwards; the rules live in its collaborators.
class TfrmCofiguracoes : public QDialog
{
    Q_OBJECT
public:
    struct Parts
    {
        StationSettings &settings;
        ControllerSettings &controller;
        DisplayTest &displayTest;
        const ConsoleState &state;
        OperatorDialogs &dialogs;
    };
    struct Facts
    {
        QStringList weatherPorts; // the system's ports
        QString address;          // for client stations; empty when this PC has none
        bool liveRunning = false; // the live results page is served
        QString liveAddress;      // its address for phones; empty when this PC has none
    };

    TfrmCofiguracoes(Parts parts, const Facts &facts, QWidget *parent = nullptr);

    // Runs an operator action; an error reaches the program-wide handler.
    std::function<void(const std::function<void()> &action)> guard = [](const std::function<void()> &a) { a(); };
    // "Comunicar": opens the station port; throws when the port cannot be opened.
    std::function<void(const QString &port)> connectWeather;
    // The live results page switched on or off: whether it runs now, and its address.
    std::function<bool(bool on)> switchLiveResults;
    std::function<QString()> liveAddress;

    static QString noPortMessage() { return QStringLiteral("Selecione a porta de Comunicação !"); }
    static QString selectText() { return QStringLiteral("> Selecione <"); }

protected:
    void done(int result) override;

private:
    QWidget *buildGeneralTab();
    QWidget *buildNetworkTab(const Facts &facts);
    QGroupBox *liveResultsGroup(bool running, const QString &address);
    void showLiveAddress(bool running, const QString &address);
    QWidget *buildMonitorTab();
    QWidget *buildScoreboardTab();
    QGroupBox *storedGroup(const QString &column);
    QGroupBox *controllerGroups();
    QGroupBox *weatherGroup(const QStringList &ports);
    QGroupBox *displayTestGroup();
    // The controller's selections as the console's state has them, without sending anything.
    void showControllerState();
    void controllerAction(const std::function<void()> &action);
    void weatherConnectClicked();
    void displayTestClicked();

    Parts m_p;
    QList<QWidget *> m_controllerControls;
    QButtonGroup *m_totalPlacar = nullptr;
    QButtonGroup *m_tempoPlacar = nullptr;
    QSlider *m_brightness = nullptr;
    QComboBox *m_weatherPort = nullptr;
    QPushButton *m_weatherButton = nullptr;
    QPushButton *m_testButton = nullptr;
    QList<QLabel *> m_panelLabels; // XA, YA, XB, YB
    QCheckBox *m_liveOn = nullptr;
    QLineEdit *m_liveAddress = nullptr;
    QLabel *m_liveQr = nullptr;
};
