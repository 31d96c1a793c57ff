#include "console/ui/DisplayBinder.h"

#include "console/ui/LampWidget.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>

DisplayBinder::DisplayBinder(ConsoleDisplay &display, QWidget &root, QObject *parent)
    : QObject(parent), m_root(root)
{
    connect(&display, &ConsoleDisplay::textChanged, this, &DisplayBinder::applyText);
    connect(&display, &ConsoleDisplay::visibleChanged, this, &DisplayBinder::applyVisible);
    connect(&display, &ConsoleDisplay::colorChanged, this, &DisplayBinder::applyColor);
    connect(&display, &ConsoleDisplay::enabledChanged, this, &DisplayBinder::applyEnabled);
    connect(&display, &ConsoleDisplay::fontSizeChanged, this, &DisplayBinder::applyFontSize);
    connect(&display, &ConsoleDisplay::imageChanged, this, &DisplayBinder::applyImage);
    connect(&display, &ConsoleDisplay::checkedChanged, this, [this](const QString &name, bool checked) {
        if (auto *button = qobject_cast<QAbstractButton *>(control(name)))
            button->setChecked(checked);
    });
}

QWidget *DisplayBinder::control(const QString &name)
{
    QWidget *w = m_root.findChild<QWidget *>(name);
    if (!w && !action(name) && !m_reported.contains(name)) {
        m_reported.insert(name);
        emit unknownControl(QStringLiteral("A janela não tem o controle \"%1\"").arg(name));
    }
    return w;
}

namespace {
// What a label may grow by without widening the window (or a scrolling area past its view):
// the most any enclosing widget has beyond its minimum, since that one absorbs the growth.
int spareWidth(const QLabel &label)
{
    int spare = 0;
    for (QWidget *w = label.parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            // The content's width is not the limit: the view is.
            const QWidget *content = scroll->widget();
            return qMax(spare, scroll->viewport()->width() - content->minimumSizeHint().width());
        }
        if (w->layout())
            spare = qMax(spare, w->width() - w->minimumSizeHint().width());
        if (w->isWindow())
            break;
    }
    return spare;
}

// Text from the wire, the database or a companion may be of any length. A label takes a
// text that fits in its width and what its surroundings have to spare; a longer one is cut
// to that, with the whole text in the tooltip.
void showFitted(QLabel &label, const QString &text)
{
    // Before the window is first shown nothing has a width yet: a third of a wide screen is
    // the most any single value needs.
    constexpr int UnplacedRoom = 600;
    int allowed = UnplacedRoom;
    if (label.window()->isVisible()) {
        // Widths are read from the layout as it stands, not as a pending request left it.
        if (QLayout *layout = label.window()->layout())
            layout->activate();
        allowed = qMax(0, label.contentsRect().width() - 2 * label.margin() - qMax(label.indent(), 0))
                  + spareWidth(label);
    }
    if (label.wordWrap() || label.fontMetrics().horizontalAdvance(text) <= allowed) {
        label.setText(text);
        label.setToolTip(QString());
        return;
    }
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideRight, allowed));
    label.setToolTip(text.left(1000));
}

} // namespace

void DisplayBinder::applyText(const QString &name, const QString &text)
{
    QWidget *w = control(name);
    if (auto *label = qobject_cast<QLabel *>(w))
        showFitted(*label, text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentText(text);
}

QAction *DisplayBinder::action(const QString &name) const
{
    return m_root.findChild<QAction *>(name);
}

void DisplayBinder::applyVisible(const QString &name, bool visible)
{
    QWidget *w = control(name);
    if (!w) {
        if (QAction *a = action(name))
            a->setVisible(visible);
        return;
    }
    if (auto *lamp = qobject_cast<LampWidget *>(w))
        lamp->setLit(visible);
    else
        w->setVisible(visible);
}

void DisplayBinder::applyColor(const QString &name, const QColor &color)
{
    if (auto *lamp = qobject_cast<LampWidget *>(control(name)))
        lamp->setColor(color);
}

void DisplayBinder::applyEnabled(const QString &name, bool enabled)
{
    if (QWidget *w = control(name))
        w->setEnabled(enabled);
    // A menu item whose window is not built yet stays off whatever the championship allows.
    else if (QAction *a = action(name))
        a->setEnabled(enabled && !a->property("pending").toBool());
}

void DisplayBinder::applyFontSize(const QString &name, int points)
{
    if (QWidget *w = control(name)) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void DisplayBinder::applyImage(const QString &name, int index)
{
    if (QWidget *w = control(name))
        w->setProperty("imageIndex", index);
}
