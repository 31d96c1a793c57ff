#pragma once

#include <QWidget>

class ConsoleDisplay;
class LogList;
class PartnerPanel;
class QMainWindow;

// The partner panel pnlKelvitron: the option controls, the time labels and tree pictures of
// both lanes, the LED group and the partner debug console (sent frames in lime, received
// frames in blue). Hidden until a double click on lane A's heading; one on lane B's heading
// hides it again, each time with the console's debug logs.
class PartnerPanelView : public QWidget
{
    Q_OBJECT
public:
    // txLog / rxLog: the partner link's own logs, shown in the panel's two debug lists.
    PartnerPanelView(PartnerPanel &panel, ConsoleDisplay &display, LogList &txLog, LogList &rxLog,
                     QWidget *parent = nullptr);

    // Places the panel above the debug logs of the console window and forwards the partner
    // toolbar buttons and "Ler Dados(F5)".
    static PartnerPanelView *attach(QMainWindow &window, PartnerPanel &panel, ConsoleDisplay &display,
                                    LogList &txLog, LogList &rxLog);

    static QString txListName() { return QStringLiteral("MemoKelvitronTX"); }
    static QString rxListName() { return QStringLiteral("MemoKelvitronRX"); }

signals:
    void zerarClicked();
    void alinharClicked();
    void largarClicked();
    void lerDadosClicked();
    void readLeftClicked();
    void readRightClicked();
    void ledSendClicked();
    // Written to the debug log when the panel is shown or hidden.
    void debugLine(const QString &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildOptions();
    QWidget *buildLane(char side);
    QWidget *buildLeds();
    QWidget *buildDebugLists(LogList &txLog, LogList &rxLog);
    void bindModel();
    void applyColor(const QString &name, const QColor &color);
    void setShown(bool shown);

    PartnerPanel &m_panel;
    QMainWindow *m_window = nullptr;
};
