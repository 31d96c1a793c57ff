#pragma once

#include <QMainWindow>

#include <array>

class ConsoleDisplay;
class DisplayBinder;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class LogList;

// The console window: lanes, tree, toolbar, menu and status bar. It names its controls as the
// logic addresses them and forwards the operator's actions; the rules live elsewhere.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TfrmPrincipal(ConsoleDisplay &display, LogList &debugLog, LogList &runLog, QWidget *parent = nullptr);

    // The status bar panels; panel 0 carries errors and save times, panel 5 the weather station.
    void setStatusPanel(int panel, const QString &text);
    QString statusPanel(int panel) const;

    QComboBox *serialCombo() const;
    // Refills the port list: the system's ports, then "WiFi" when asked.
    void fillPortList(const QStringList &ports, bool withWifi);

signals:
    // A name the logic wrote to that no control of the window has.
    void unknownControl(const QString &message);
    void schemaExportRequested();
    // "Cadastros" > "Veiculos" and the lanes' registry buttons.
    void vehiclesRequested();
    // "Cadastros" > "Categorias", "Campeonatos", "Eventos", "Dados Equip." and "Sobre" > "Sobre".
    void categoriesRequested();
    void championshipsRequested();
    void eventsRequested();
    void organizerRequested();
    void aboutRequested();
    // "Configurações".
    void settingsRequested();
    void connectRequested(const QString &portText);
    void disconnectRequested(bool alsoPartner);
    void portListOpened();
    void functionKey(int key);
    void activated();
    // Companion programs: double click on "WhatsApp" / "Nuvix", the "Web" button, the update item.
    void whatsAppLaunchRequested();
    void nuvixLaunchRequested();
    void webTransferRequested();
    void updateCheckRequested();
    // A click on the auto-start or scoreboard picture (imgAutoStartOn/Off, imgPlacarOn/Off).
    void imageClicked(const QString &name);
    // A click on lane A's picture (Image3): the staging button's action.
    void stagingPictureClicked();
    // A double click on the centre picture: the controller's demonstration.
    void demoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenu();
    void bindFunctionKeys();
    void buildStatusBar();
    void buildCentral();
    void bindLog(LogList &log, const QString &name);

    std::array<QLabel *, 6> m_panels{};
    DisplayBinder *m_binder = nullptr;
    double m_scale = 1.0; // of the figures and lamps, following the window size
};
