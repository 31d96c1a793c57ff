#pragma once

#include "partner/PartnerOptions.h"

#include <QObject>

// The partner panel's options as the logic reads and changes them, by control name; the
// panel's widgets mirror every change and report the operator's.
class PartnerPanel : public QObject
{
    Q_OBJECT
public:
    explicit PartnerPanel(QObject *parent = nullptr) : QObject(parent) {}

    const PartnerOptions &options() const { return m_options; }
    // The flag that travels in the poll and the LED frame once a command was sent.
    void markCommandSent() { m_options.commandSent = true; }

    bool isChecked(const QString &name) const;
    void setChecked(const QString &name, bool on);
    int value(const QString &name) const;
    void setValue(const QString &name, int value);
    QString editText(const QString &name) const;
    void setEditText(const QString &name, const QString &text);

signals:
    void checkedChanged(const QString &name, bool on);
    void valueChanged(const QString &name, int value);
    void editTextChanged(const QString &name, const QString &text);

private:
    PartnerOptions m_options;
};
