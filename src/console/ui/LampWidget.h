#pragma once

#include <QColor>
#include <QWidget>

// A round lamp of the on-screen tree or a photocell indicator. "Hidden" lamps stay in
// place, drawn dark, so the tree keeps its shape.
class LampWidget : public QWidget
{
    Q_OBJECT
public:
    LampWidget(const QString &name, const QColor &color, int diameter, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setLit(bool lit);
    bool isLit() const { return m_lit; }

    QSize sizeHint() const override { return {m_diameter + 4, m_diameter + 4}; }
    // The lamp at a share of the diameter it was made with (the window's scale).
    void scale(double factor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_baseDiameter;
    int m_diameter;
    bool m_lit = true;
};
