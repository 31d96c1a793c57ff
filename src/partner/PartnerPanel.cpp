/*
 * Reads and writes options by control name and emits a change signal only when a known option
 * actually changes value.
 */
#include "partner/PartnerPanel.h"

bool PartnerPanel::isChecked(const QString &name) const
{
    // check() is non-const, so the const getter casts; it only reads through the pointer, and an
    // unknown name reads as unchecked.
    const bool *box = const_cast<PartnerOptions &>(m_options).check(name);
    return box && *box;
}

void PartnerPanel::setChecked(const QString &name, bool on)
{
    bool *box = m_options.check(name);
    // An unknown name or an unchanged value changes nothing and emits nothing, so a widget
    // reporting back the value it was just given causes no second signal.
    if (!box || *box == on)
        return;
    *box = on;
    emit checkedChanged(name, on);
}

int PartnerPanel::value(const QString &name) const
{
    const int *spin = const_cast<PartnerOptions &>(m_options).spin(name);
    // Unknown spin names read as 0; unknown edit names below read as a null string.
    return spin ? *spin : 0;
}

void PartnerPanel::setValue(const QString &name, int value)
{
    int *spin = m_options.spin(name);
    if (!spin || *spin == value)
        return;
    *spin = value;
    emit valueChanged(name, value);
}

QString PartnerPanel::editText(const QString &name) const
{
    const QString *edit = const_cast<PartnerOptions &>(m_options).edit(name);
    return edit ? *edit : QString();
}

void PartnerPanel::setEditText(const QString &name, const QString &text)
{
    QString *edit = m_options.edit(name);
    if (!edit || *edit == text)
        return;
    *edit = text;
    emit editTextChanged(name, text);
}
