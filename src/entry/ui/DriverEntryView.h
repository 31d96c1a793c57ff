#pragma once

#include <QChar>
#include <QObject>

#include <functional>

class ConsoleDisplay;
class DriverEntry;
class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class TDM;

// Connects the console window's entry controls to driver entry: the vehicle boxes, the
// category pickers and F2/F3, the heat and round boxes, the driver and result lists, the
// next boxes and the random-category images. What is typed reaches the display model
// (the logic reads the boxes there); the rules stay in DriverEntry.
class DriverEntryView : public QObject
{
    Q_OBJECT
public:
    DriverEntryView(QWidget &window, DriverEntry &entry, ConsoleDisplay &display, TDM &dm,
                    QObject *parent = nullptr);

    // Opens the category search and returns the chosen CODIGO, 0 for none.
    std::function<int()> categorySearch;
    // Runs an operator action; the console sends its errors to the program's handler.
    std::function<void(const std::function<void()> &)> guard = [](const std::function<void()> &f) { f(); };

    // F2 and F3 of the console window.
    void functionKey(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename W>
    W *control(const QString &name) const;
    void run(const std::function<void()> &action) { guard(action); }
    // Writes what the operator typed into the display model without echoing it back.
    void typed(const QString &control, const QString &text);
    void heatTyped(QChar lane, const QString &heat);

    void wirePlateBox(QChar lane);
    void wireCategoryPicker(QChar lane);
    void wireHeatBox(QChar lane);
    void wireLists(QChar lane);
    void wireRoundBox(QChar lane);
    void wireNextBox(QChar lane);
    void wireRandomToggle();
    void searchCategory(QChar lane);
    void leavePlateBox(QChar lane);

    QWidget &m_window;
    DriverEntry &m_entry;
    ConsoleDisplay &m_display;
    TDM &m_dm;
};
