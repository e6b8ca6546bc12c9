// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/labelbuddy.h"

#include <QLabel>

namespace {

// The text as read: "&&" stands for "&", a single "&" marks the mnemonic.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

void labelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(withoutMnemonic(label->text()));
}
