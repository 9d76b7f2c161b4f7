#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The signals of a key assignment page in the order they came, e.g.
// "update 4", "saved", "failed", "cancel".
namespace kbtest {

template <typename Page>
QStringList* logKeyPageSignals(Page* page)
{
    auto* log = new QStringList;
    QObject::connect(page, &QObject::destroyed, [log] { delete log; });
    QObject::connect(page, &Page::sigShoudUpdateKeyboard,
                     [log](int keyDec) { log->append(QStringLiteral("update %1").arg(keyDec)); });
    QObject::connect(page, &Page::sigCustomKeyInfoSaveSuccessful,
                     [log] { log->append(QStringLiteral("saved")); });
    QObject::connect(page, &Page::sigCustomKeyInfoSaveFailed,
                     [log] { log->append(QStringLiteral("failed")); });
    QObject::connect(page, &Page::sigClickedCancel, [log] { log->append(QStringLiteral("cancel")); });
    return log;
}

} // namespace kbtest
