#pragma once

#include <QString>
#include <QWidget>

class xmlInterface;

// The macro editor page.
class DMacroPage : public QWidget
{
    Q_OBJECT
public:
    explicit DMacroPage(QWidget* parent = nullptr);
    ~DMacroPage() override;

    void setMacroFile(const char* macroFilePath, xmlInterface* store);
    void loadKeyboardInfo();
    void loadMacroList();
    bool isRecording() const { return m_isRecording; }
    void toggleRecord();
    void retranslate();

signals:
    void sigMacroListHaveChanged(QString strMacroIndex, QString strMacroName);

private:
    QString m_macroFilePath;
    xmlInterface* m_xml = nullptr;
    bool m_isRecording = false;
};
