/*
 * loadList shows the list page and removes the previous container. It then puts a new
 * DCustomEventWidget above the layout's closing spacer, forwards its click and empty signals, and
 * has it read the profile. A profile with no assignments switches the stack to the empty page.
 */
#include "DCustomEventListPage.h"
#include "ui_DCustomEventListPage.h"

#include "DCustomEventWidget.h"

DCustomEventListPage::DCustomEventListPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DCustomEventListPage)
{
    ui->setupUi(this);
    setFixedSize(700, 150);
}

DCustomEventListPage::~DCustomEventListPage()
{
    delete ui;
}

void DCustomEventListPage::retranslate()
{
    ui->retranslateUi(this);
}

void DCustomEventListPage::loadList(xmlInterface* xml, const char* profileFilePath,
                                    int profileIndex, QMap<int, QString> keyNames)
{
    // With no store, the old list stays as it was.
    if (xml == nullptr)
        return;
    // Set before the load, because the container emits its empty signal during loadCustomEventList
    // and that switch must come last.
    ui->stackedWidget->setCurrentWidget(ui->page_CustomList);
    m_listLayout = ui->verticalLayout;
    removeEntries();
    m_container = new DCustomEventWidget(ui->scrollAreaWidgetContents);
    // count() - 1 puts the container just above the closing spacer.
    m_listLayout->insertWidget(m_listLayout->count() - 1, m_container);
    connect(m_container, &DCustomEventWidget::sigCustomEventItemMouseClicked, this,
            &DCustomEventListPage::sigCustomEventItemMouseClicked);
    connect(m_container, &DCustomEventWidget::sigCustomEventListIsEmpty, this,
            &DCustomEventListPage::onCustomEventListIsEmpty);
    m_container->loadCustomEventList(xml, profileFilePath, profileIndex, keyNames);
}

void DCustomEventListPage::removeEntries()
{
    // Everything but the closing spacer goes; the widgets are deleted later, as
    // a load may be triggered by a click on one of their entries.
    while (m_listLayout->count() > 1) {
        QLayoutItem* item = m_listLayout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            // Unparented at once so it leaves the scroll contents now, even though it is deleted
            // later.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void DCustomEventListPage::onCustomEventListIsEmpty()
{
    ui->stackedWidget->setCurrentWidget(ui->page_NoHave);
}
