#pragma once

#include <QPoint>
#include <QString>

// What a page needs of its toast. Pages hold the toast through this interface
// only; the toast itself is owned by Qt's parent chain, so the interface is
// never used to delete it (hence the protected, non-virtual destructor).
class CbNoticeInterface
{
public:
    // The last text again, at the default centre.
    virtual void showNoticeAgain() = 0;
    // A text at the default centre.
    virtual void showNotice(const QString& text) = 0;
    // A text centred on `centre` (owner's coordinates); a null point means the
    // default centre.
    virtual void showNoticeAt(const QString& text, const QPoint& centre) = 0;

protected:
    ~CbNoticeInterface() = default;
};
