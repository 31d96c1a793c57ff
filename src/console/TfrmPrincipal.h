#pragma once

#include <QMainWindow>

#include <array>

class QLabel;
class LogList;
class TDM;

// The console window. It holds the lanes and forwards the operator's actions to logic.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TfrmPrincipal(TDM &dm, LogList &debugLog, LogList &runLog, QWidget *parent = nullptr);

    // The five status bar panels; panel 0 carries errors and save times.
    void setStatusPanel(int panel, const QString &text);
    QString statusPanel(int panel) const;

signals:
    void schemaExportRequested();

private:
    void buildMenu();
    void buildStatusBar();

    TDM &m_dm;
    LogList &m_debugLog;
    LogList &m_runLog;
    std::array<QLabel *, 5> m_panels{};
};
