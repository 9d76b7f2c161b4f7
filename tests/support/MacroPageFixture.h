#pragma once

#include "core/FixedText.h"
#include "core/xmlInterface.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/CbNotice.h"
#include "ui/mainwidget/macroPage/DCatchKeyAndMouseItem.h"
#include "ui/mainwidget/macroPage/DMacroListItem.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

// A macro page over a macro file of the test's own, and ways to look at the
// page the way a user does (entries, rows, toast) and at the file on disk.
namespace kbtest {

// One `item` element of a macro file.
inline QByteArray macroItem(const char* mark, int delay, const char* type, int keyCode,
                            const char* codeName, const char* operateExplain)
{
    return QByteArray("<item mark=\"") + mark + "\" delay=\"" + QByteArray::number(delay)
        + "\" type=\"" + type + "\" keyCode=\"" + QByteArray::number(keyCode) + "\" codeName=\""
        + codeName + "\" operateExplain=\"" + operateExplain + "\"/>";
}

// The down and the up event of one key press, 10 and 20 ms.
inline QByteArray keyPressItems(const char* mark, int usage, const char* name)
{
    return macroItem(mark, 10, "key", usage, name, "down") + macroItem(mark, 20, "key", usage, name, "up");
}

inline QByteArray macroElement(const char* index, const char* name, const QByteArray& items = QByteArray())
{
    return QByteArray("<macro index=\"") + index + "\" name=\"" + name + "\">" + items + "</macro>";
}

inline QByteArray macroFile(const QByteArray& macros)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>" + macros + "</Parameters>\n";
}

// "codeName explain delay" of every event, e.g. "A down 10".
inline QStringList eventSummary(const QList<MacroEventRecord>& events)
{
    QStringList lines;
    for (const MacroEventRecord& e : events)
        lines << FixedText::toString(e.codeName) + QLatin1Char(' ') + FixedText::toString(e.operateExplain)
                     + QLatin1Char(' ') + FixedText::toString(e.delay);
    return lines;
}

class MacroPageFixture
{
public:
    MacroPageFixture()
        : m_path(m_dir.path() + QStringLiteral("/velmarMacro.xml"))
    {
        page = std::make_unique<DMacroPage>();
        page->setFileChoosers(
            [this](QWidget*, const QString& caption, const QString& startFolder) {
                asked << caption + QLatin1Char('|') + startFolder;
                return answer;
            },
            [this](QWidget*, const QString& caption, const QString& startFolder, const QString& filter) {
                asked << caption + QLatin1Char('|') + startFolder + QLatin1Char('|') + filter;
                return answer;
            });
    }

    void write(const QByteArray& bytes) { QVERIFY(writeBytes(m_path, bytes)); }
    // Opens the page the way the main window does when it is chosen.
    void open()
    {
        page->setMacroFile(m_path.toUtf8().constData(), &store);
        page->resize(1009, 651);
        page->show();
        page->loadKeyboardInfo();
        page->loadMacroList();
    }

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    QByteArray bytes() const { return readBytes(m_path); }

    QList<IndexNamePair> macros()
    {
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(m_path.toUtf8().constData(), &pairs);
        return pairs;
    }
    QStringList macroNames()
    {
        QStringList names;
        for (const IndexNamePair& p : macros())
            names << p.index + QLatin1Char(':') + p.name;
        return names;
    }
    QList<MacroEventRecord> events(const char* index)
    {
        QList<MacroEventRecord> list;
        store.SelectAll(m_path.toUtf8().constData(), index, &list);
        return list;
    }

    template <typename T>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }

    QList<DMacroListItem*> entries() const { return widgetsOf<DMacroListItem>("verticalLayout_17"); }
    QList<DCatchKeyAndMouseItem*> rows() const { return widgetsOf<DCatchKeyAndMouseItem>("verticalLayout_20"); }
    QStringList entryNames() const
    {
        QStringList names;
        for (DMacroListItem* e : entries())
            names << e->getIndex() + QLatin1Char(':') + e->getName();
        return names;
    }
    // "codeName explain delay" of every row, in display order.
    QStringList rowSummary() const
    {
        QStringList lines;
        for (DCatchKeyAndMouseItem* r : rows())
            lines << r->getCodeName() + QLatin1Char(' ') + r->getOperateExplain() + QLatin1Char(' ') + r->getDelay();
        return lines;
    }
    QString totalTime() const { return child<QLabel>("label_TotalTime")->text(); }
    bool showsEmptyPage() const
    {
        return child<QStackedWidget>("stackedWidget_2")->currentWidget() == child<QWidget>("page_isEmpty");
    }

    // The toast's width follows its text, which is how the text shown is told apart.
    bool toastShows(const QString& text) const
    {
        auto* toast = page->findChild<CbNotice*>();
        return toast && toast->isVisible()
            && toast->width() == toast->fontMetrics().horizontalAdvance(text) + 36;
    }

    void clickRow(int position) { QTest::mouseClick(rows().at(position), Qt::LeftButton); }
    void click(const char* button) { child<QAbstractButton>(button)->click(); }

    xmlInterface store;
    std::unique_ptr<DMacroPage> page;
    // What the next folder or file question is answered with ("" cancels),
    // and the questions asked: caption|start folder[|filter].
    QString answer;
    QStringList asked;

private:
    template <typename T>
    QList<T*> widgetsOf(const char* layoutName) const
    {
        QList<T*> list;
        auto* layout = page->findChild<QVBoxLayout*>(QLatin1String(layoutName));
        for (int i = 0; layout && i < layout->count(); ++i) {
            if (auto* w = qobject_cast<T*>(layout->itemAt(i)->widget()))
                list << w;
        }
        return list;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace kbtest
