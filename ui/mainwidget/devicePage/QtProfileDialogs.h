#pragma once

#include "ui/mainwidget/devicePage/ProfileDialogs.h"

#include <QCoreApplication>

class QWidget;

// The profile questions as the standard Qt dialogs, parented to a widget.
class QtProfileDialogs : public ProfileDialogs
{
    Q_DECLARE_TR_FUNCTIONS(QtProfileDialogs)

public:
    explicit QtProfileDialogs(QWidget* parent)
        : m_parent(parent)
    {
    }

    QString chooseExportFolder(const QString& startFolder) override;
    QString chooseImportFile(const QString& startFolder) override;
    bool confirmReset() override;

private:
    QWidget* m_parent;
};
