// One reminder letter read in its own transaction, its log and its
// deletion. The fee invoice is a stock document: it is found by its type
// and number (its newest version) and deleted through the stock-document
// engine, so its entry and balances go the way every deleted document's go.
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters/mkldokengines.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/subledger_letters/reminderletters.h"

namespace zq::warehouse {

using zq::util::_;

// Keeps one reminder letter open as a master dataset whose current row selects its rows and its
// log, all on the one transaction m_trTrans. Opening the head opens the rows with it; closing the
// head closes rows and log first. Saving and cancelling end pending edits, commit or roll back
// while retaining the transaction, and clear IsNew and IsChanged. Deleting can first send the fee
// invoice through an engine made for that one call, then removes the head record. The free log
// function leaves the commit to its caller, and AddLog commits at once.
void insertResMkLog(zq::db::Transaction& tr, int letterId, int toiming, const QString& selgitus) {
    zq::db::Query q(tr, QStringLiteral("INSERT INTO RES_MK_LOG (RES_MK_HEAD_ID, TOIMING, SELGITUS) "
                                       "VALUES (:RES_MK_HEAD_ID, :TOIMING, :SELGITUS)"));
    q.setParam(QStringLiteral("RES_MK_HEAD_ID"), letterId);
    q.setParam(QStringLiteral("TOIMING"), toiming);
    // An invalid QVariant is bound as NULL, so an empty explanation is not stored as an empty
    // string. A text of 620 characters keeps its first 500.
    q.setParam(QStringLiteral("SELGITUS"), selgitus.isEmpty() ? QVariant() : QVariant(selgitus.left(500)));
    q.execute();
}

TdmLResProblMemo::TdmLResProblMemo(zq::ledger::TdmZQMainData& dm, TdmOtsijaLadu* otsija,
                                   TMkLDokEngines* engines, QObject* owner)
    : QObject(owner)
    , m_dm(dm)
    , m_otsija(otsija)
    , m_engines(engines)
    , m_trTrans(std::make_unique<zq::db::Transaction>(dm.GetFirmaBaas())) {
    setObjectName(QStringLiteral("dmLResProblMemo"));
    m_quResMkHead = std::make_unique<zq::db::QueryDataSet>(
        *m_trTrans, otsiLResMkSql(QStringLiteral("WHERE H.RES_MK_HEAD_ID = :RES_MK_HEAD_ID")), this);
    m_quResMkHead->setObjectName(QStringLiteral("quResMkHead"));
    zq::db::UpdateSql u;
    // The head gets a delete statement and no insert or update. The OLD_ parameter stands for the
    // key as it was read.
    u.deleteSql = QStringLiteral("DELETE FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :OLD_RES_MK_HEAD_ID");
    m_quResMkHead->setUpdateSql(u);
    m_quResMkHead->afterOpen = [this](zq::db::DataSet& ds) {
        // Display text is built from the invoice's type, number and date on the same row; the
        // non-display text is the bare id, or empty when the letter has no invoice.
        ds.fieldByName(QStringLiteral("L_DOK_HEAD_ID_MK")).onGetText = [](zq::db::Field& f, QString& text,
                                                                          bool display) {
            const zq::db::DataSet& d = *f.dataSet();
            text = display ? kuluarveTekst(f.value(), d.value(QStringLiteral("KULUDOK_TYYP_KOOD")),
                                           d.value(QStringLiteral("KULUDOK_NR")),
                                           d.value(QStringLiteral("KULUDOK_KUUP")))
                           : (f.isNull() ? QString() : QString::number(f.asInteger()));
        };
        // The rows take RES_MK_HEAD_ID from the head's current row, so they can be opened only
        // once the head is. The log is not opened here; whoever shows it opens it.
        m_quResMkRead->open();
    };
    // Rows and log depend on the head's row through the master source, so they are closed while
    // that row still exists.
    m_quResMkHead->beforeClose = [this](zq::db::DataSet&) {
        m_quResMkLog->close();
        m_quResMkRead->close();
    };
    m_dsResMkHead = std::make_unique<zq::db::DataSource>(m_quResMkHead.get(), this);

    // RES_MK_READ_ID as the last sort key keeps rows with equal dates in a fixed order. The left
    // join keeps a row whose debt is no longer in RES_VOLAD, with ALUSDOK_ID_RES null.
    m_quResMkRead = std::make_unique<zq::db::QueryDataSet>(
        *m_trTrans,
        QStringLiteral(
            "SELECT R.*, V.ALUSDOK_ID AS ALUSDOK_ID_RES FROM RES_MK_READ R "
            "LEFT JOIN RES_VOLAD V ON V.RES_V_ID = R.RES_V_ID "
            "WHERE R.RES_MK_HEAD_ID = :RES_MK_HEAD_ID ORDER BY R.DOK_KUUP, R.RES_KUUP, R.RES_MK_READ_ID"),
        this);
    m_quResMkRead->setObjectName(QStringLiteral("quResMkRead"));
    m_quResMkRead->addField(QStringLiteral("VOLG"), zq::db::FieldType::Numeric, 0,
                            zq::db::FieldKind::Calculated);
    m_quResMkRead->addField(QStringLiteral("VOLG_VAL"), zq::db::FieldType::Numeric, 0,
                            zq::db::FieldKind::Calculated);
    // Open debt is the document sum less the covered part, in base currency and in the document's
    // currency: DOK_SUMMA 120.00 with KAETUD 45.50 gives VOLG 74.50. The subtraction is done in
    // Decimal, so no binary rounding creeps in.
    m_quResMkRead->onCalcFields = [](zq::db::DataSet& ds) {
        auto diff = [&ds](const char* a, const char* b) {
            return (ds.fieldByName(QLatin1String(a)).asDecimal() -
                    ds.fieldByName(QLatin1String(b)).asDecimal())
                .toVariant();
        };
        ds.setValue(QStringLiteral("VOLG"), diff("DOK_SUMMA", "KAETUD"));
        ds.setValue(QStringLiteral("VOLG_VAL"), diff("DOK_SUMMA_VAL", "KAETUD_VAL"));
    };
    m_quResMkRead->setReadOnly(true);
    m_quResMkRead->setMasterSource(m_dsResMkHead.get());

    m_quResMkLog = std::make_unique<zq::db::QueryDataSet>(
        *m_trTrans,
        QStringLiteral(
            "SELECT * FROM RES_MK_LOG WHERE RES_MK_HEAD_ID = :RES_MK_HEAD_ID ORDER BY MADE, RES_MK_LOG_ID"),
        this);
    m_quResMkLog->setObjectName(QStringLiteral("quResMkLog"));
    m_quResMkLog->setMasterSource(m_dsResMkHead.get());
    m_quResMkLog->afterOpen = [this](zq::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("TOIMING")).onGetText = [this](zq::db::Field& f, QString& text,
                                                                     bool display) {
            m_dm.OnDokLogToimingGetText(f, text, display);
        };
    };
}

TdmLResProblMemo::~TdmLResProblMemo() {
    // Members are destroyed in reverse order of declaration, so rows and log would be gone before
    // the head. Closing the head here runs its beforeClose handler while both datasets it touches
    // still exist.
    m_quResMkHead->close();
}

void TdmLResProblMemo::OpenLetter(int letterId) {
    // Closing first takes the previous letter's rows and log down with it, and the parameter is
    // then set on a closed dataset.
    m_quResMkHead->close();
    m_quResMkHead->setParam(QStringLiteral("RES_MK_HEAD_ID"), letterId);
    m_quResMkHead->open();
}

int TdmLResProblMemo::GetLetterId() const {
    // Gives 0 when no letter is open, and also when the head opened empty, because a null id
    // converts to 0.
    return m_quResMkHead->isActive() ? m_quResMkHead->value(QStringLiteral("RES_MK_HEAD_ID")).toInt() : 0;
}

// Posts the head before the rows, then commits whatever is pending in the transaction, including
// work other methods did on it.
void TdmLResProblMemo::SaveLetter() {
    if (m_quResMkHead->isEditing())
        m_quResMkHead->post();
    if (m_quResMkRead->isEditing())
        m_quResMkRead->post();
    if (m_trTrans->isActive())
        m_trTrans->commitRetaining();
    IsNew = IsChanged = false;
}

// Undoes edits in the opposite order to SaveLetter, rows before head, and then rolls back. A
// changed letter that was already stored is read again, so the head shows the database's values; a
// new one has no stored row to refresh.
void TdmLResProblMemo::CancelLetter() {
    if (m_quResMkRead->isEditing())
        m_quResMkRead->cancel();
    if (m_quResMkHead->isEditing())
        m_quResMkHead->cancel();
    if (m_trTrans->isActive())
        m_trTrans->rollbackRetaining();
    if (!IsNew && IsChanged && m_quResMkHead->isActive())
        m_quResMkHead->refresh();
    IsNew = IsChanged = false;
}

// The search goes by number and type code rather than by the stored head id, so an invoice that
// has since got a newer version under another id is still found. state is zeroed first, so each
// early return leaves it defined.
int TdmLResProblMemo::FindKuluarve(int* state) {
    if (state)
        *state = 0;
    if (!m_quResMkHead->isActive() || m_quResMkHead->value(QStringLiteral("L_DOK_HEAD_ID_MK")).toInt() < 1 ||
        m_quResMkHead->value(QStringLiteral("KULUDOK_NR")).isNull() || !m_otsija)
        return 0;
    return m_otsija->FindLDokByNr(
        m_quResMkHead->value(QStringLiteral("KULUDOK_NR")).toInt(),
        m_quResMkHead->value(QStringLiteral("KULUDOK_TYYP_KOOD")).toString().trimmed(), nullptr, state);
}

void TdmLResProblMemo::DeleteKuluarve(int headId) {
    if (!m_engines)
        throw zq::util::EZQError(_("Kuluarve kustutamine pole selles programmis võimalik"));
    QString tehLiik;
    {
        // The type code is read in the letter's transaction before the engine exists, because the
        // engine must know the type before it opens the document. Without a row, tehLiik stays
        // empty and SetDokTyyp is skipped.
        zq::db::Query q(*m_trTrans,
                        QStringLiteral("SELECT TEH_LIIK_KOOD FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"));
        q.setParam(QStringLiteral("ID"), headId);
        q.open();
        if (q.next())
            tehLiik = q.value(0).toString().trimmed();
        q.close();
    }
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = m_engines->MakeLDokEngine();
    // The engine deletes the document's entry by its type's posting rules.
    if (!tehLiik.isEmpty())
        engine->SetDokTyyp(tehLiik);
    const int opened = engine->OpenDok(headId);
    if (opened != 0)
        throw zq::util::EZQError(_("Kuluarvet ei saanud kustutada: ") + engine->ResultMessage(opened));
    const int rc = engine->DeleteDok();
    if (rc != 0) {
        // The reason is fetched before CloseDok, while the engine still holds the refused
        // document.
        const QString reason = engine->ResultMessage(rc);
        engine->CloseDok();
        throw zq::util::EZQError(_("Kuluarvet ei saanud kustutada, meenutuskiri jäi alles: ") + reason);
    }
}

void TdmLResProblMemo::DeleteLetter(bool withKuluarve) {
    // A new letter is not stored yet, so dropping it is a cancel; the fee invoice is not looked
    // for, whatever withKuluarve says.
    if (IsNew) {
        CancelLetter();
        return;
    }
    if (withKuluarve) {
        // 0 means there is no invoice to delete, and the letter is then deleted alone. A refusal
        // raises from DeleteKuluarve before the letter's record is touched.
        const int kuluarve = FindKuluarve();
        if (kuluarve > 0)
            DeleteKuluarve(kuluarve);
    }
    try {
        m_quResMkHead->deleteRecord();
        SaveLetter();
    } catch (...) {
        // Rolls back the uncommitted delete and clears the flags before the error goes on to the
        // caller.
        CancelLetter();
        throw;
    }
}

int TdmLResProblMemo::ChooseLDokVersion(int headId, int& versioon) {
    // Stays 0 when there is no broker to ask, so a caller can tell that no version was looked up.
    versioon = 0;
    if (!m_otsija)
        return headId;
    return m_otsija->ChooseLDokVersion(headId, *m_trTrans, true, &versioon);
}

void TdmLResProblMemo::AddLog(int toiming, const QString& selgitus) {
    insertResMkLog(*m_trTrans, GetLetterId(), toiming, selgitus);
    // Commits everything pending in the letter's transaction, not just the log row, so unsaved
    // work on it becomes permanent too.
    m_trTrans->commitRetaining();
}

} // namespace zq::warehouse
