#pragma once

#include "ledger/journal/kanne_konteeri.h"
#include "posting/desktop/dmkannedesktop.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class Query;
}

namespace zq::posting {

// One outside document posted into one journal entry without a window: the
// caller owns the document and answers, through the engine's hooks, the
// items of the posting groups and the input variables. The transaction
// type's description is evaluated as the engine does, but the entry is
// written straight into the company database through prepared statements
// (header update, row inserts) and posted with POST_KANNE. Posting again
// writes a new empty version of the entry, so the entry keeps its number.
// Everything runs in trKanne; a failed generation discards its version.
class TdmKanneExtVar : public TdmKanneDesktop {
    Q_OBJECT
public:
    TdmKanneExtVar(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                   QObject* owner = nullptr, zq::journal::TKanneBroker* broker = nullptr);
    ~TdmKanneExtVar() override;

    // A new entry (UUS_KANNE) generated and posted; false when it failed
    // (the failure shown, nothing posted).
    bool NewKanne();
    // A new empty version of the entry whose current version is headId,
    // generated and posted under the entry's number; false at once when no
    // version could be made.
    bool EditKanne(int headId, const QString& dokTyyp, int dokNr, int kandeNr);
    bool GenerateAndPost(int wantedKandeNr);

    // The number of the last entry generated; 0 before one.
    int ResultKandeNr = 0;
    // The last reference look-up that found one, and its answer.
    QString LastViideNr;
    int LastViideAllkonto = 0;
    QString LastViideName, LastViideText2;
    int LastViideLast = 0;
    int LastViideId = 0;

    // The reference of the request (reference number, sub-account, name,
    // document number, partner id): the remembered one when the request is
    // the same, else found or added in its own transaction (committed at
    // once); 0 when there is none. Only a found one is remembered.
    int FindAddViide(const QString& viideNr, int allkonto, const QString& name, const QString& text2,
                     int last, bool add);

    // The header's and the row's parameters as they were written last.
    const QVariantMap& HeaderParams() const { return m_head; }

    // --- the engine's questions answered from the entry being built ------------
    int ConfirmUnbalanced() override { return -15; }
    int ConfirmCashFlowUnbalanced() override { return -17; }
    int GetRowLepingId() override;
    QString GetRowKontoNr() override;
    QDate GetDateOrToday(const QDate& date) override;
    QDate GetMaksustamisKuup(const QDate& date) override { return GetDateOrToday(date); }
    void FillKandeHead() override;
    void MakeGroupRows(zq::autopost::ContVarGroup& group) override;
    double GetTotalsVar(const QString& name, bool& found, void* extra) override;

private:
    void clearHead();
    void clearRow();
    void buildRow(const zq::autopost::TRowDesc& desc);
    void writeRowReference(const zq::autopost::TRowDesc& desc);
    void writeAmounts(const zq::autopost::TRowDesc& desc);
    double rowRate();
    QString textOf(const QString& expression);
    void insertRow();
    static void bind(zq::db::Query& q, const QVariantMap& values);

    std::unique_ptr<zq::db::Query> m_sqlEditKanneEmptyID, m_sqlUpdKandePais, m_sqlInsertKandeRida,
        m_sqlYtleKandeNr, m_sqlUusKanne, m_sqlPostKanne, m_sqlCancelKanne;
    // The working state of the entry: the header's and the current row's
    // parameters by column name (a name without a value is written NULL).
    QVariantMap m_head, m_row;
    QString m_prevDokTyyp;
    int m_prevDokNr = -1;
    zq::journal::TKonteeriTotals m_totals;
    const zq::autopost::ContVarGroup* m_totalsGroup = nullptr;
    bool m_generating = false;
};

} // namespace zq::posting
