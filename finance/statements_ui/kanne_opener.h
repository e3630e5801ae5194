#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

namespace zq::db {
class DataSet;
}

namespace zq::statements {

// What a report window asks its opener when the user opens the journal entry
// of a row: to show the entry of the head id (version 0: any version).
class TKanneOpener {
public:
    virtual void ShowKanne(int headId, int version) = 0;

protected:
    ~TKanneOpener() = default;
};

// Opens through kanne (may be null) the journal entry of the current row of
// a report's rows; only journal rows (REA_TYYP 1) have one, not the opening
// balances and totals.
void showEntryOfRow(zq::db::DataSet* rows, TKanneOpener* kanne);

// The opener of one window over a run's function (an empty one opens
// nothing). The window becomes its parent, so it lives exactly as long as
// the window.
class TKanneOpenerFunction : public QObject, public TKanneOpener {
public:
    explicit TKanneOpenerFunction(std::function<void(int headId, int version)> show)
        : m_show(std::move(show)) {}
    void ShowKanne(int headId, int version) override {
        if (m_show)
            m_show(headId, version);
    }

private:
    std::function<void(int, int)> m_show;
};

// The window make(opener) answers, with an opener over show as its child.
template <class Make>
auto makeWithKanneOpener(std::function<void(int headId, int version)> show, Make&& make) {
    auto opener = std::make_unique<TKanneOpenerFunction>(std::move(show));
    auto* window = make(static_cast<TKanneOpener*>(opener.get()));
    opener.release()->setParent(window);
    return window;
}

} // namespace zq::statements
