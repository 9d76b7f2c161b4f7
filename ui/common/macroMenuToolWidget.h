#pragma once

#include <QWidget>

namespace Ui {
class macroMenuToolWidget;
}

// The operation menu of a macro list entry (Export, Delete, Modify Name),
// shown by its owner inside an ArrowWidget. A label acts on any button's
// release: first the close request, then the entry's signal.
class macroMenuToolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit macroMenuToolWidget(QWidget* parent);
    ~macroMenuToolWidget() override;

signals:
    void sigCloseMenuWidow();
    void sigMacroExport();
    void sigMacroDelete();
    void sigMacroModifyNanme();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::macroMenuToolWidget* ui;
};
