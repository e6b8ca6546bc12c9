// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

// Which call of a run fails, for a stand-in of the system's calls: every call
// is logged by name, and the failAt-th (counting from 1; 0 fails none) fails;
// with only given, just the calls of that name count. A clean run (failAt 0)
// tells how many calls a run makes and in what order. onFail, when set, runs
// at the failing call before it fails (to look at the folder meanwhile, or
// to kill the process there).
class FaultSchedule
{
public:
    FaultSchedule(int failAt, const char *only) : m_failAt(failAt), m_only(only) {}

    const QStringList &calls() const { return m_calls; }
    std::function<void()> onFail;

protected:
    // Logs call; true when it is the one to fail.
    bool failsNow(const char *call)
    {
        m_calls << QLatin1String(call);
        if (m_only && qstrcmp(call, m_only) != 0)
            return false;
        if (++m_counted != m_failAt)
            return false;
        if (onFail)
            onFail();
        return true;
    }

private:
    int m_failAt;
    const char *m_only;
    int m_counted = 0;
    QStringList m_calls;
};
