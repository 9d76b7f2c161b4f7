#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

class ArrowWidget;
class xmlInterface;

namespace Ui {
class DMacroListItem;
}

// One entry of the macro list: the macro's name, its selected look, a pop-up
// menu (Export, Delete, Modify Name) and renaming in place. Renaming is the
// only change the entry writes itself; everything else goes to the page.
class DMacroListItem : public QWidget
{
    Q_OBJECT
public:
    explicit DMacroListItem(QWidget* parent);
    ~DMacroListItem() override;

    void setMacroFile(const char* macroFilePath, xmlInterface* xml);
    void setMacroInfo(QString index, QString name);
    void setSelected(bool selected);
    // While locked (a recording runs) the entry offers neither its menu nor
    // renaming; a click still selects it.
    void setOperationsLocked(bool locked);

    QString getIndex() const { return m_index; }
    QString getName() const { return m_name; }

signals:
    void sigMacroItemMouseClicked(QString, QString);
    void sigModifyMacroItemNameIsEmpty();
    void sigModifyMacroItemNameSuccess();
    void sigModifyMacroItemNameFailed();
    void sigExportMacroChildList(QString, QString);
    void sigDeleteMacro(QString, QString);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void onCloseMenuWidow();
    void onMacroExport();
    void onMacroDelete();
    void onMacroModifyNanme();
    void on_pushButton_MacroOperate_clicked();
    void on_pushButton_Save_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void enterRenameMode();
    void makePopup();

    Ui::DMacroListItem* ui;
    QByteArray m_macroFilePath;
    xmlInterface* m_xml = nullptr;
    QString m_name;
    QString m_index = QStringLiteral("-1");
    QPointer<ArrowWidget> m_popup;
    bool m_operationsLocked = false;
};
