#pragma once

#include <QWidget>

struct DiscoveryResult;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The splash shown from the process start until the console takes over: a picture, the
// version, a gauge, the current step, this PC's addresses and what the discovery found.
// No message loop runs meanwhile, so each change is painted at once.
class TfrmAbertura : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAbertura(QWidget *parent = nullptr);

    static QString versionText() { return QStringLiteral("Versão: 3.8.2 - 19/05/2025"); }
    // Gauge steps: 100 div 6.
    static constexpr int kStep = 100 / 6;

    void showDiscovery(const DiscoveryResult &result);
    void setStatus(const QString &text);
    void advance();

    QString status() const;
    int gaugeValue() const;

private:
    static QPixmap picture(const QSize &size);

    QLabel *m_picture;
    QLabel *m_version;
    QProgressBar *m_gauge;
    QLabel *m_status;
    QPlainTextEdit *m_addresses;
    QLabel *m_ipServer;
    QPlainTextEdit *m_log;
    QPlainTextEdit *m_buffer;
};
