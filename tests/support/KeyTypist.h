#pragma once

#include "support/SimKeyboard.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace kbtest {

// Types on a simulated keyboard from a thread of its own: the key states
// given, over and over, each one sent once the answer (report 0x04) to the
// one before has come. The GUI thread need not turn its event loop meanwhile.
//
//   KeyTypist typist(kb, {keyState(0, {A}), keyState(0, {})});
//   ... switch profiles ...
//   QVERIFY(typist.stop());
//   for (const KeyTypist::Answer& a : typist.answers()) ...
class KeyTypist
{
public:
    struct Answer
    {
        QByteArray sent;     // the key state the keyboard sent (8 bytes)
        QByteArray answer;   // the key state written back for it
        bool marked = false; // what the mark said just before it was sent
    };

    // mark, when given, is asked on the typist's thread before each key state.
    KeyTypist(SimKeyboard kb, const QList<QByteArray>& states, std::function<bool()> mark = {})
        : m_kb(kb)
        , m_states(states)
        , m_mark(std::move(mark))
        , m_thread([this] { type(); })
    {
    }
    ~KeyTypist() { stop(); }
    KeyTypist(const KeyTypist&) = delete;
    KeyTypist& operator=(const KeyTypist&) = delete;

    // False when an answer did not come. Turns the event loop while it waits:
    // the last key state may be waiting for the GUI thread.
    bool stop()
    {
        m_typing = false;
        while (!m_done)
            QTest::qWait(1);
        if (m_thread.joinable())
            m_thread.join();
        return m_allAnswered;
    }

    int sentCount() const { return m_sent.load(); }
    // Stopped, or given up on an answer that did not come.
    bool finished() const { return m_done.load(); }
    QList<Answer> answers() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }

private:
    void type()
    {
        for (int i = 0; m_typing && m_allAnswered; ++i) {
            Answer answer;
            answer.sent = m_states.at(i % m_states.size());
            answer.marked = m_mark && m_mark();
            const int before = m_kb.writeCount(0x04);
            m_kb.injectReport(0x04, answer.sent);
            m_allAnswered = answered(before + 1);
            const QList<QByteArray> written = m_kb.reports(0x04);
            answer.answer = written.isEmpty() ? QByteArray() : written.last().mid(6, 8);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_answers.append(answer);
            }
            ++m_sent;
        }
        m_done = true;
    }

    bool answered(int count) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_kb.writeCount(0x04) < count) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }

    SimKeyboard m_kb;
    const QList<QByteArray> m_states;
    const std::function<bool()> m_mark;
    std::atomic<bool> m_typing{true};
    std::atomic<bool> m_allAnswered{true};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_sent{0};
    mutable std::mutex m_mutex;
    QList<Answer> m_answers;
    std::thread m_thread;
};

} // namespace kbtest
