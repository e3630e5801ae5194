#pragma once

#include "core/db/dataset.h"

namespace zq::journal {

// Keeps the controls of a dataset disabled and its current row for a walk
// over all rows, and puts both back afterwards.
class TKanneRowWalk {
public:
    explicit TKanneRowWalk(zq::db::DataSet& ds)
        : m_ds(ds)
        , m_mark(ds.bookmark()) {
        m_ds.disableControls();
    }
    ~TKanneRowWalk() {
        if (m_ds.isActive() && !m_mark.isNull())
            m_ds.gotoBookmark(m_mark);
        m_ds.enableControls();
    }
    TKanneRowWalk(const TKanneRowWalk&) = delete;
    TKanneRowWalk& operator=(const TKanneRowWalk&) = delete;

private:
    zq::db::DataSet& m_ds;
    zq::db::Bookmark m_mark;
};

} // namespace zq::journal
