#pragma once

#include <QWidget>

class ConsoleDisplay;
class PartnerPanel;
class QMainWindow;

// The partner panel pnlKelvitron: the option controls, the time labels and tree pictures of
// both lanes and the LED group. Hidden until a double click on lane A's heading; one on
// lane B's heading hides it again, each time with the debug logs.
class PartnerPanelView : public QWidget
{
    Q_OBJECT
public:
    PartnerPanelView(PartnerPanel &panel, ConsoleDisplay &display, QWidget *parent = nullptr);

    // Places the panel above the debug logs of the console window and forwards the partner
    // toolbar buttons and "Ler Dados(F5)".
    static PartnerPanelView *attach(QMainWindow &window, PartnerPanel &panel, ConsoleDisplay &display);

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
    void bindModel();
    void applyColor(const QString &name, const QColor &color);
    void setShown(bool shown);

    PartnerPanel &m_panel;
    QMainWindow *m_window = nullptr;
};
