/*
 * Builds the start-up splash: a fixed 560×380 frameless window with a painted picture, a gauge, a
 * status label, a box of this PC's addresses, the server line and two hidden text buffers. The
 * start-up code drives it step by step. setStatus and advance change the label and the gauge and
 * repaint them at once. showDiscovery takes a DiscoveryResult from ServerDiscovery::run and fills
 * the address box, the server line and the hidden log, while status and gaugeValue read the
 * current state back.
 */
#include "net/ui/TfrmAbertura.h"

#include "net/ServerDiscovery.h"
#include "platform/ui/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The selectors match the object names set in the constructor (lblVersao, pnlStatus, lblIPServer),
// so renaming a widget drops its style; Theme::dialogs is appended after this sheet.
const char *kStyle = R"(
TfrmAbertura { background: #15191e; }
QLabel { color: #e8eaed; }
QLabel#lblVersao { color: #9aa4ae; }
QLabel#pnlStatus { background: #0b0e11; border: 1px solid #2b323a; border-radius: 3px; padding: 4px 8px; font-weight: bold; }
QLabel#lblIPServer { color: #9aa4ae; }
QPlainTextEdit { background: #0b0e11; color: #c8ccd0; border: 1px solid #2b323a; }
QProgressBar { background: #0b0e11; border: 1px solid #2b323a; border-radius: 3px; height: 14px; }
QProgressBar::chunk { background: #d4a017; }
)";

// Sets the object name and hands the label back, so creating and naming fit in one expression.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TfrmAbertura::TfrmAbertura(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmAbertura"));
    // Needed for the TfrmAbertura background rule to paint on a plain QWidget subclass.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle) + Theme::dialogs());
    setWindowTitle(QStringLiteral("NIVORAX - Kelvitron ZAK"));

    m_picture = named(new QLabel(this), "Image1");
    // The picture is drawn at the full window width, so it spans the top of the layout.
    m_picture->setPixmap(picture(QSize(560, 230)));
    m_version = named(new QLabel(versionText(), this), "lblVersao");
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("ProgressBar1"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_status = named(new QLabel(this), "pnlStatus");
    m_addresses = new QPlainTextEdit(this);
    m_addresses->setObjectName(QStringLiteral("Memo1"));
    m_addresses->setReadOnly(true);
    m_addresses->setFixedHeight(54);
    m_ipServer = named(new QLabel(QStringLiteral("IP"), this), "lblIPServer");
    // Buffers the discovery writes to; never shown.
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("Memo2"));
    m_log->hide();
    m_buffer = new QPlainTextEdit(this);
    m_buffer->setObjectName(QStringLiteral("Memo3"));
    m_buffer->hide();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 10);
    root->setSpacing(6);
    root->addWidget(m_picture);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(6);
    body->addWidget(m_gauge);
    body->addWidget(m_status);
    auto *row = new QHBoxLayout;
    row->addWidget(m_addresses, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_ipServer);
    right->addStretch();
    right->addWidget(m_version, 0, Qt::AlignRight);
    row->addLayout(right, 1);
    body->addLayout(row);
    root->addLayout(body);
    // The size is fixed before centring because rect() gives the offset; without a primary screen
    // the window keeps its default position.
    setFixedSize(560, 380);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap TfrmAbertura::picture(const QSize &size)
{
    // The gradient fill below covers the whole pixmap, so its uninitialised content never shows.
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x23, 0x2a, 0x33));
    sky.setColorAt(1, QColor(0x0b, 0x0e, 0x11));
    p.fillRect(pix.rect(), sky);

    // Two lanes running to the horizon, with a checkered finish band.
    const int w = size.width(), h = size.height();
    QPainterPath track;
    // At 560×230 the trapezoid runs from x 44.8 to 515.2 at the bottom and narrows to 257.6..302.4
    // at y 126.5.
    track.moveTo(w * 0.08, h);
    track.lineTo(w * 0.46, h * 0.55);
    track.lineTo(w * 0.54, h * 0.55);
    track.lineTo(w * 0.92, h);
    track.closeSubpath();
    p.fillPath(track, QColor(0x2b, 0x32, 0x3a));
    p.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 3, Qt::DashLine));
    p.drawLine(QPointF(w * 0.5, h), QPointF(w * 0.5, h * 0.56));
    const int cell = 10;
    // Draws two rows of 10-pixel squares along the top edge. The parity of (x / cell + r)
    // alternates the colour both along a row and between rows, so the square at x 0 in the first
    // row is dark and the one at x 10 is light.
    for (int x = 0; x < w; x += cell)
        for (int r = 0; r < 2; ++r)
            p.fillRect(x, r * cell, cell, cell, ((x / cell + r) % 2) ? QColor(0xe8, 0xea, 0xed) : QColor(0x15, 0x19, 0x1e));

    // The tree's lamps: three ambers and the green.
    const QColor lamps[] = {QColor(0xff, 0xb0, 0x00), QColor(0xff, 0xb0, 0x00), QColor(0xff, 0xb0, 0x00),
                            QColor(0x22, 0xc5, 0x5e)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(lamps[i]);
        // The lamps sit 44 pixels in from the right edge, centred at y 44, 74, 104 and 134, each
        // with radius 10.
        p.drawEllipse(QPointF(w - 44, 44 + i * 30), 10, 10);
    }

    QFont title(QStringLiteral("Sans Serif"), 40, QFont::Black);
    title.setItalic(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(title);
    p.setPen(QColor(0xf5, 0xf5, 0xf5));
    // Both text boxes end 70 pixels short of the right edge, clear of the lamp column that starts
    // at w - 54.
    p.drawText(QRect(0, 30, w - 70, 80), Qt::AlignCenter, QStringLiteral("NIVORAX"));
    QFont sub(QStringLiteral("Sans Serif"), 14, QFont::Bold);
    p.setFont(sub);
    p.setPen(QColor(0xd4, 0xa0, 0x17));
    p.drawText(QRect(0, 100, w - 70, 30), Qt::AlignCenter, QStringLiteral("Kelvitron ZAK"));
    return pix;
}

void TfrmAbertura::showDiscovery(const DiscoveryResult &result)
{
    // One address per line; problems go to the hidden log, which is never shown.
    m_addresses->setPlainText(result.localAddresses.join(QLatin1Char('\n')));
    for (const QString &problem : result.problems)
        m_log->appendPlainText(problem);
    // With no answer the line shows this PC's own chosen address instead, and the log records the
    // absence of a server.
    if (result.found) {
        m_ipServer->setText(QStringLiteral("Conectado no: ") + result.address);
    } else {
        m_ipServer->setText(QStringLiteral("IP Desse Servidor: ") + result.ownAddress);
        m_log->appendPlainText(QStringLiteral("SEM SERVIDOR"));
    }
}

void TfrmAbertura::setStatus(const QString &text)
{
    m_status->setText(text);
    // repaint paints synchronously, unlike update, which would wait for an event loop.
    m_status->repaint();
}

void TfrmAbertura::advance()
{
    // kStep is 16, so six calls reach 96 and a seventh reaches 100; from 32 the target is 48.
    const int target = qMin(m_gauge->value() + kStep, m_gauge->maximum());
    // The gauge is walked from 1 up to the target one value at a time and ends at the target.
    for (int i = 1; i <= target; ++i)
        m_gauge->setValue(i);
    m_gauge->repaint();
}

QString TfrmAbertura::status() const { return m_status->text(); }
int TfrmAbertura::gaugeValue() const { return m_gauge->value(); }
