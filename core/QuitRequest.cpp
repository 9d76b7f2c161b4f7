#include "core/QuitRequest.h"

#include <QCoreApplication>

#include <atomic>

namespace {
std::atomic<bool> g_requested{false};
std::atomic<int> g_returnCode{0};
} // namespace

void QuitRequest::request(int returnCode)
{
    g_returnCode.store(returnCode);
    g_requested.store(true);
    QCoreApplication::exit(returnCode);
}

bool QuitRequest::isRequested()
{
    return g_requested.load();
}

int QuitRequest::returnCode()
{
    return g_returnCode.load();
}
