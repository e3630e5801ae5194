/*
 * Adapts the program's text reader to the row source that the partner import walks through.
 * firstRow restarts the walk and nextRow continues it; both go through counted, whose running
 * total percentRead turns into progress. The reader is held by reference and must outlive this
 * object.
 */
#pragma once

#include "ledger/ladumaindata/partnerimport.h"
#include "ui/framework/ehtextfileimp.h"

#include <algorithm>

namespace zq::finance {

// The program's text reader as the partner import reads it: its setup
// decides separators, the header row and the first data row.
class TTextFilePartnerSource final : public zq::ledger::TPartnerImportSource {
public:
    explicit TTextFilePartnerSource(zq::ui::TEHTextFileImp& reader)
        : m_r(reader) {}

    QStringList header() const override { return m_r.headerNames(); }
    QString text(int index) const override {
        return index >= 0 && index < m_r.ColCount() ? m_r.GetColText(index) : QString();
    }
    QString rowText() const override { return m_r.GetRowText(); }
    bool firstRow() override {
        m_read = 0;
        return counted(m_r.FirstRow(true));
    }
    bool nextRow() override { return counted(m_r.NextRow()); }
    int firstRowLine() const override { return m_r.StartFromRow() + (m_r.HasHeaderRow() ? 1 : 0); }
    int percentRead() const override {
        const qsizetype size = std::max<qsizetype>(1, m_r.Text().size());
        // A single 10-character row with no line break counts as 11 and would give 110, hence the
        // cap at 100.
        return int(std::min<qsizetype>(100, m_read * 100 / size));
    }

private:
    bool counted(bool got) {
        if (got)
            m_read += m_r.GetRowText().size() + 1;
        return got;
    }

    zq::ui::TEHTextFileImp& m_r;
    qsizetype m_read = 0;
};

} // namespace zq::finance
