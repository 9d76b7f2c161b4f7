/*
 * Groups keyboards by model name, sorts each group's interface paths in natural order and numbers
 * them from 1; a model plugged in once gets 0. The other helpers turn that number into shown text.
 */
#include "ui/common/DeviceOrdinals.h"

#include <QCollator>

#include <algorithm>

QMap<QString, int> DeviceOrdinals::number(const QList<QPair<QString, QString>>& keyboards)
{
    QMap<QString, QStringList> pathsByModel;
    // Example: (hidraw10, A), (hidraw9, A) and (hidraw3, B) give hidraw9 → 1, hidraw10 → 2 and
    // hidraw3 → 0.
    for (const auto& keyboard : keyboards)
        pathsByModel[keyboard.second].append(keyboard.first);

    // "hidraw10" comes after "hidraw9".
    QCollator natural;
    natural.setNumericMode(true);
    QMap<QString, int> ordinals;
    for (QStringList& paths : pathsByModel) {
        std::sort(paths.begin(), paths.end(), natural);
        for (int i = 0; i < paths.size(); ++i)
            ordinals.insert(paths[i], paths.size() > 1 ? i + 1 : 0);
    }
    return ordinals;
}

QString DeviceOrdinals::suffix(int ordinal)
{
    return ordinal > 0 ? QStringLiteral(" (%1)").arg(ordinal) : QString();
}

QString DeviceOrdinals::numberedName(const QString& name, int ordinal)
{
    return name + suffix(ordinal);
}
