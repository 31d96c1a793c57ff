/*
 * Shows two lanes of large green figures on a black window, each lane a time above a row holding a
 * picture, the speed and its unit, with a yellow bar between the lanes. Each FigureLabel refits
 * its font whenever its text or its size changes, so the layout's stretch factors alone decide how
 * big each figure is. Writes arrive through the TvDisplay overrides, which find a figure by its
 * object name and leave the layout untouched. Closing the window emits closed, which lets an owner
 * clear its own open flag.
 */
#include "console/ui/TfrmMonitor2.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kFigureGreen(0, 255, 0);

// The packaged font's family, registered once; a plain face when the package is missing.
QString packagedFamily(const QString &file, const QString &fallback)
{
    // addApplicationFont returns a negative id when the file is absent or unreadable, and then the
    // fallback family is used.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/") + file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.constFirst();
}

QFont digitalFace()
{
    // The static local runs the registration only on the first call; later calls reuse the family
    // that call found.
    static const QString family = packagedFamily(QStringLiteral("dseg/DSEG7Classic-Bold.ttf"),
                                                 QStringLiteral("Monospace"));
    QFont f(family);
    f.setBold(true);
    return f;
}

QFont unitFace()
{
    static const QString family = packagedFamily(QStringLiteral("liberation2/LiberationSans-Bold.ttf"),
                                                 QStringLiteral("Sans Serif"));
    QFont f(family);
    f.setBold(true);
    return f;
}

void paintGreen(QLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kFigureGreen);
    label->setPalette(p);
}
} // namespace

// The label starts with a text whose pixel size is still unset; the first resize or showText call
// gives it its real size.
FigureLabel::FigureLabel(const QString &name, const QString &text, const QString &sample, const QFont &face,
                         qreal height, QWidget *parent)
    : QLabel(text, parent), m_sample(sample), m_height(height)
{
    setObjectName(name);
    setFont(face);
    paintGreen(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The window's share decides the figure's size, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A minimum of one pixel keeps the label from collapsing to nothing, which would leave fit
    // without room to measure.
    setMinimumSize(1, 1);
}

void FigureLabel::showText(const QString &text)
{
    setText(text);
    fit();
}

void FigureLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

// The font is measured once at a probe size of 100 pixels and then scaled in proportion. For
// example, text 500 wide and 120 tall at the probe, in a room of 400 by 200 with a height share of
// 0.9, gives 100*400*0.96/500 = 76.8 by width and 100*200*0.9/120 = 150 by height, so 76 pixels.
void FigureLabel::fit()
{
    QFont f = font();
    const qreal probe = 100.0;
    f.setPixelSize(int(probe));
    const QFontMetricsF metrics(f);
    // Taking the wider of the text and the sample keeps the size steady as the digits change, so a
    // time such as "9.876" does not grow and then shrink when "10.000" follows.
    const qreal widest = std::max(metrics.horizontalAdvance(text()), metrics.horizontalAdvance(m_sample));
    const qreal tallest = metrics.height();
    // Returns when there is nothing to measure, such as an empty text and an empty sample, which
    // would otherwise divide by zero.
    if (widest <= 0 || tallest <= 0)
        return;
    const QRect room = contentsRect();
    // The 0.96 factor leaves a small margin so the right-aligned figure does not touch the edge.
    const qreal byWidth = probe * room.width() * 0.96 / widest;
    const qreal byHeight = probe * room.height() * m_height / tallest;
    f.setPixelSize(std::max(1, int(std::min(byWidth, byHeight))));
    // setFont is called only on a real change, because setting a font can itself trigger another
    // layout pass and resize.
    if (f != font())
        setFont(f);
}

TfrmMonitor2::TfrmMonitor2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmMonitor2"));
    setWindowTitle(QStringLiteral("Resultados"));
    // The console's closing ends the program even while the TV window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    // The palette's Window colour together with the autoFillBackground call above is what paints
    // the black; setBackground changes the same colour later.
    setBackground(Qt::black);
    resize(946, 844);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    // The stretch factors down the column are 38 for a time, 27 for its row and 3 for the bar, 133
    // in all, so each time takes 38/133 of the height.
    addLane(QLatin1Char('A'), QStringLiteral("Label1"), QStringLiteral("Image1"));

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Shape1"));
    bar->setStyleSheet(QStringLiteral("#Shape1 { background: rgb(255,255,0); border: 3px solid rgb(0,0,255); }"));
    // An Ignored vertical policy lets the bar shrink to its 3-share of the height, with only its
    // minimum of 6 pixels kept.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    bar->setMinimumHeight(6);
    column->addWidget(bar, 3);

    addLane(QLatin1Char('B'), QStringLiteral("Label2"), QStringLiteral("Image2"));
}

// Must run after the constructor has set the QVBoxLayout on this window, because it takes that
// layout back with a static_cast.
void TfrmMonitor2::addLane(QChar lane, const QString &unitName, const QString &imageName)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // The names end in the lane letter, such as lblTempoA and lblvelB, and these are the labels
    // the console addresses through setText.
    column->addWidget(new FigureLabel(QStringLiteral("lblTempo") + lane, QStringLiteral("10.000"),
                                      QStringLiteral("10.000"), digitalFace(), 0.9, this),
                      38);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *image = new QLabel(this);
    image->setObjectName(imageName);
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Across the row the picture gets 10, the speed 30 and the unit 7 of 47 shares of the width.
    row->addWidget(image, 10);
    row->addWidget(new FigureLabel(QStringLiteral("lblvel") + lane, QStringLiteral("000"), QStringLiteral("000.0"),
                                   digitalFace(), 0.85, this),
                   30);
    auto *unit = new FigureLabel(unitName, QStringLiteral("Km/h"), QStringLiteral("Km/h"), unitFace(), 0.4, this);
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(unit, 7);
    column->addLayout(row, 27);
}

void TfrmMonitor2::setText(const QString &label, const QString &text)
{
    // A name that matches no figure, such as one of the pictures, is ignored without any error.
    if (auto *figure = findChild<FigureLabel *>(label))
        figure->showText(text);
}

void TfrmMonitor2::setBackground(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TfrmMonitor2::closeEvent(QCloseEvent *event)
{
    // The base handler accepts the event, but an event filter can still refuse it, so closed is
    // emitted only when the close really goes ahead.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
