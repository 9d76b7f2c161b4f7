#pragma once

#include "ui/mainwidget/devicePage/ProfileDialogs.h"

class QWidget;

// The profile questions as the standard Qt dialogs, parented to a widget.
class QtProfileDialogs : public ProfileDialogs
{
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
