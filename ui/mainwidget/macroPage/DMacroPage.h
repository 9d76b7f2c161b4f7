#pragma once

#include "core/IndexNamePair.h"
#include "core/MacroEventRecord.h"
#include "core/WindowsHookInterface.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class CbNotice;
class DCatchKeyAndMouseItem;
class DMacroListItem;
class QButtonGroup;
class QVBoxLayout;
class xmlInterface;

namespace Ui {
class DMacroPage;
}

// The macro editor: the macros of the macro file, recording of key presses and
// mouse clicks with their delays into the selected macro, editing of single
// presses, and import and export of one macro. Every change of the selected
// macro's events is written to the file at once and announced with
// sigMacroListHaveChanged, so that profiles can refresh their copy of it.
class DMacroPage : public QWidget
{
    Q_OBJECT
public:
    explicit DMacroPage(QWidget* parent = nullptr);
    ~DMacroPage() override;

    void setMacroFile(const char* macroFilePath, xmlInterface* store);
    void loadKeyboardInfo();
    void parseKeyboardInfo(char* text);
    void loadMacroList();
    bool isRecording() const { return m_isRecording; }
    void toggleRecord();
    void retranslate();
    void setTooltips();

    void clearMacroListRows();
    void clearEventRows();
    void insertEventWidget(QString mark, int delay, QString type, int keyCode, QString codeName,
                           QString operateExplain, int position);
    void emitMacroListChanged();

    static QString makeMark();

    // How export asks for a folder and import for a file: the modal file
    // dialogs unless replaced (tests answer without a dialog). An empty
    // answer means the user cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& caption,
                                                const QString& startFolder)>;
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                              const QString& startFolder, const QString& filter)>;
    void setFileChoosers(FolderChooser chooseFolder, FileChooser chooseFile);

signals:
    void sigMacroListHaveChanged(QString strMacroIndex, QString strMacroName);
    // The macro file lists other macros or names: one was added, imported,
    // deleted or renamed here.
    void sigMacroEntriesChanged();

private slots:
    void onKeyboardRecviveStream(int keyCode, int flag);
    void onMouseRecviveStream(int nCode, WPARAM wParam, LPARAM lParam);
    void onKeyOrMouseEventClick(QString delay, QString type, QString keyCode, QString codeName,
                                QString operateExplain);
    void onDeleteKeyAndMouseEvent();
    void onMacroItemMouseClicked(QString strMacroIndex, QString strMacroName);
    void onModifyMacroItemNameIsEmpty();
    void onModifyMacroItemNameSuccess();
    void onModifyMacroItemNameFailed();
    void onExportMacroChildList(QString strMacroIndex, QString strMacroName);
    void onDeleteMacro(QString strMacroIndex, QString strMacroName);
    void onScrollAreaValueChanged(int value);
    void onSliderReleased();
    void on_radioButton_Key_clicked();
    void on_radioButton_Mouse_clicked();
    void on_radioButton_Delay_clicked();
    void on_pushButton_InsertMacro_clicked();
    void on_radioButton_KeyboardEvent_clicked();
    void on_radioButton_MouseEvent_clicked();
    void on_pushButton_ModifyMacro_clicked();
    void on_pushButton_Import_clicked();
    void on_pushButton_Add_clicked();
    void on_pushButton_ClearMacroLst_clicked();
    void on_pushButton_MoveUp_clicked();
    void on_pushButton_MoveDown_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Macro list and event view.
    DMacroListItem* addMacroEntry(const QString& index, const QString& name);
    DMacroListItem* senderEntry() const;
    // Shows a macro's events; entry is the list entry that asked for it, or
    // null when the page itself shows the macro again.
    void selectMacro(DMacroListItem* entry, const QString& index, const QString& name);
    DCatchKeyAndMouseItem* makeEventRow(const QString& mark, int delay, const QString& type,
                                        int keyCode, const QString& codeName,
                                        const QString& operateExplain);
    void appendEventRow(const MacroEventRecord& event);
    int eventRowCount() const;
    DCatchKeyAndMouseItem* eventRowAt(int position) const;
    void removeEventRow(DCatchKeyAndMouseItem* row);
    void setTotalTime(int totalTime);
    void showEventList(bool haveEvents);
    void clearSelection();
    void selectFirstRemainingMacro();

    // Recording.
    void startRecording();
    void stopRecording();
    // Ends the recording without telling: the caller tells once the view
    // has settled.
    void finishRecording();
    void noticeRecordingStopped();
    QVector<QWidget*> lockedWhileRecording() const;
    void setRecordLook(bool recording);
    void setEditingEnabled(bool enabled);
    int measuredDelay();
    void recordKeyDown(QString name, int usage);
    void recordKeyUp();
    void recordMouseDown(QString name, int message);
    void recordMouseUp(QString name, int message);
    void addRecordedEvent(QString mark, int delay, QString type, int keyCode, QString codeName,
                          QString operateExplain);
    int delayForMode(int measured) const;
    void saveRecordedEvents();
    void dropUnfinishedClicks();
    bool isOverOwnWindow(LPARAM lParam) const;
    // Whether a button's press or release is no part of the recording;
    // downMessage names the button.
    bool isLeftOut(int downMessage, bool down, LPARAM lParam);
    void captureKey(const QString& name, int usage);

    // Editing.
    struct InsertedPress
    {
        QString type;
        int downCode = 0;
        int upCode = 0;
        QString downName;
        QString upName;
    };
    // The press the insert pane describes; false when it describes none.
    bool pressToInsert(InsertedPress* press) const;
    DCatchKeyAndMouseItem* partnerOf(const DCatchKeyAndMouseItem* row) const;
    void showSelectionLooks(const QString& operateExplain);
    bool mouseButtonEvent(int action, int* keyCode, QString* codeName) const;
    bool updateStoredEvent(DCatchKeyAndMouseItem* row, int skip, const QString& delay,
                           const QString& type, int keyCode, const QString& codeName);
    void moveSelectedEvent(bool up);

    // Import and export.
    bool exportMacro(const QString& folder, const QString& index, const QString& name);
    bool importMacro(const QString& filePath);
    static QString exportFileName(const QString& name, const QString& index);

    static int nextFreeIndex(const QList<IndexNamePair>& pairs);
    void notice(const QString& text);
    const char* macroFile() const { return m_macroFilePath.constData(); }

    Ui::DMacroPage* ui;
    QString m_dialogFolder;
    QVBoxLayout* m_macroListLayout = nullptr;
    QVBoxLayout* m_eventListLayout = nullptr;
    bool m_isRecording = false;
    bool m_eventLimitTold = false;
    CbNotice* m_notice = nullptr;
    QByteArray m_macroFilePath;
    xmlInterface* m_xml = nullptr;
    WindowsHookInterface m_hook;
    QMap<int, QString> m_pendingPresses;
    QMap<int, QString> m_keyNames;
    QMap<int, int> m_keyUsages;
    QList<MacroEventRecord> m_recordedEvents;
    int m_lastDelay = 0;
    quint32 m_lastTick = 0;
    QString m_lastKeyName;
    int m_lastKeyUsage = -1;
    int m_totalTime = 0;
    QList<DCatchKeyAndMouseItem*> m_eventRows;
    bool m_pointerOverRecord = false;
    // The buttons (by their down message) whose press this recording holds
    // and whose release has not come yet.
    QSet<int> m_buttonsDown;
    DMacroListItem* m_selectedEntry = nullptr;
    QList<DMacroListItem*> m_entries;
    QString m_currentIndex;
    QString m_currentName;
    bool m_isEventSelected = false;
    int m_selectIndex = 0;
    QString m_capturedKeyName;
    int m_capturedKeyCode = -1;
    QString m_currentMark;
    DCatchKeyAndMouseItem* m_selectItem = nullptr;
    QString m_selectMark;
    QString m_selectOperateExplain;
    int m_selectAction = -1;
    QButtonGroup* m_delayModes = nullptr;
    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
};
