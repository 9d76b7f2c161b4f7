#pragma once

#include <QWidget>

namespace Ui {
class DLinkagePage;
}

// The linkage page: a plain panel with a centred caption.
class DLinkagePage : public QWidget
{
    Q_OBJECT
public:
    explicit DLinkagePage(QWidget* parent = nullptr);
    ~DLinkagePage() override;

private:
    Ui::DLinkagePage* ui;
};
