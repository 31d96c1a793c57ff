#pragma once

#include <QDialog>

// "Sobre": the program's picture with its version line.
class TfrmSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget *parent = nullptr);

    static QString versionLine() { return QStringLiteral("Versão 3.8.2 - 19/05/2025"); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
