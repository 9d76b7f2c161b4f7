#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class DCustomEventListPage;
}
class DCustomEventWidget;
class QVBoxLayout;
class xmlInterface;

// Lists every key of the current profile that has an assignment; a click on an
// entry selects that key as a click on the drawn keyboard does. It only reads
// the profile and is rebuilt from the file on every load.
class DCustomEventListPage : public QWidget
{
    Q_OBJECT
public:
    explicit DCustomEventListPage(QWidget* parent = nullptr);
    ~DCustomEventListPage() override;

    void retranslate();
    void loadList(xmlInterface* xml, const char* profileFilePath, int profileIndex,
                  QMap<int, QString> keyNames);

    // The container made by the latest load (null before the first).
    DCustomEventWidget* currentContainer() const { return m_container; }

signals:
    void sigCustomEventItemMouseClicked(int keyDec, QString keyCharacter);

public slots:
    void onCustomEventListIsEmpty();

private:
    void removeEntries();

    Ui::DCustomEventListPage* ui;
    QVBoxLayout* m_listLayout = nullptr;
    DCustomEventWidget* m_container = nullptr;
};
