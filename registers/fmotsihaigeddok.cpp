/*
 * Lets the user pick one stock document from those that have a given problem. FindProblemDok runs
 * the window modally and turns its ResultKey into a head id, while SetResult writes the document's
 * two codes straight into the caller's structure.
 */
#include "registers/fmotsihaigeddok.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/ldok_register_search.h"

#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

// The result is kept as a reference, so the caller's structure must outlive the window.
TfmOtsiHaigedDok::TfmOtsiHaigedDok(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, int mode, int problemId,
                                   THaigeDokResult& result)
    : TfmListTransBaas(services, owner, trans, false, mode)
    , m_problemId(problemId)
    , m_result(result)
    , m_quOtsiProbleemsedDok(std::make_unique<zq::db::QueryDataSet>()) {
    setObjectName(QStringLiteral("fmOtsiHaigedDok"));
    setWindowTitle(_("Probleemsed dokumendid"));
    if (trans)
        m_quOtsiProbleemsedDok->setTransaction(trans);
    m_quOtsiProbleemsedDok->setReadOnly(true);
    labelProblemLDokColumnsOnOpen(*m_quOtsiProbleemsedDok);
    DataSource1->setDataSet(m_quOtsiProbleemsedDok.get());
    // Called from the constructor, this runs the version of this class.
    SetupEditButtons();
}

TfmOtsiHaigedDok::~TfmOtsiHaigedDok() {
    // The query is a member and is destroyed before the base class, so the data source has to let
    // go of it first.
    DataSource1->setDataSet(nullptr);
}

void TfmOtsiHaigedDok::SetupEditButtons() {
    for (QPushButton* b : {btLias, btMuuda, btKustuta}) {
        if (!b)
            continue;
        b->setVisible(false);
        b->setEnabled(false);
    }
}

void TfmOtsiHaigedDok::BuildSelectSQL(QStringList& lines) {
    lines << problemLDokSelectLines(m_problemId);
}

void TfmOtsiHaigedDok::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a row nothing is written: ResultKey and the caller's codes keep their earlier
    // values.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("DOK_ID")).toString();
    ResultName = ds->value(QStringLiteral("DOK_NR")).toString();
    m_result.dokTyyp = ds->value(QStringLiteral("DOK_TYYP")).toString().trimmed();
    m_result.tehLiik = ds->value(QStringLiteral("TEH_LIIK")).toString().trimmed();
}

int FindProblemDok(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction& trans, int mode,
                   int problemId, THaigeDokResult& result) {
    TfmOtsiHaigedDok list(services, owner, &trans, mode, problemId, result);
    if (list.exec() != QDialog::Accepted)
        return -1;
    bool ok = false;
    const int id = list.ResultKey.trimmed().toInt(&ok);
    // Only a positive whole number counts as an id: " 15 " gives 15, while an empty key, "0" or
    // "abc" gives -1.
    return ok && id > 0 ? id : -1;
}

} // namespace zq::registers
