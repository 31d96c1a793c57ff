#include "console/ui/DisplayBinder.h"

#include "console/ui/LampWidget.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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
    if (!w && !m_reported.contains(name)) {
        m_reported.insert(name);
        emit unknownControl(QStringLiteral("A janela não tem o controle \"%1\"").arg(name));
    }
    return w;
}

QStringList DisplayBinder::missingControls(const QWidget &root, const QStringList &names)
{
    QStringList missing;
    for (const QString &name : names)
        if (!root.findChild<QWidget *>(name))
            missing << name;
    return missing;
}

namespace {
// Text from the wire, the database or a companion may be of any length: a label keeps the
// width the layout gave it and shows the rest in its tooltip.
void showFitted(QLabel &label, const QString &text)
{
    // Before the window is first laid out a label has no width of its own yet: a third of a
    // wide screen is the most any single value needs. A label kept hidden keeps its width too.
    constexpr int UnplacedRoom = 600;
    const int width = label.contentsRect().width() - 2 * label.margin() - qMax(label.indent(), 0);
    const bool placed = label.isVisible() || (label.isHidden() && label.window()->isVisible());
    const int room = placed && width > 0 ? width : UnplacedRoom;
    if (label.wordWrap() || label.fontMetrics().horizontalAdvance(text) <= room) {
        label.setText(text);
        label.setToolTip(QString());
        return;
    }
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideRight, room));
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

void DisplayBinder::applyVisible(const QString &name, bool visible)
{
    QWidget *w = control(name);
    if (auto *lamp = qobject_cast<LampWidget *>(w))
        lamp->setLit(visible);
    else if (w)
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
