#pragma once

#include <QWidget>

namespace Ui {
class proFileOperateMenuToolWidget;
}

// The operation menu of a profile list entry, shown by its owner inside an
// ArrowWidget. It offers Export and Delete; its Modify Name entry is hidden.
// A label acts on any button's release: first the close request, then the
// entry's signal.
class proFileOperateMenuToolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit proFileOperateMenuToolWidget(QWidget* parent);
    ~proFileOperateMenuToolWidget() override;

signals:
    void sigCloseMenuWidow();
    void sigProfileExport();
    void sigProfileDelete();
    void sigProfileModifyNanme();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::proFileOperateMenuToolWidget* ui;
};
