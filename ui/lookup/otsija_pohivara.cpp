// The fixed-assets program's own operations of the broker: the asset
// sub-accounts and the transaction-type data the asset acts read.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

namespace zq::lookup {

namespace {

// The sub-account group of fixed assets.
constexpr int kPvAllkontoGrupp = 10;

// Null when the field's dataset is not a query dataset, or when there is none, since qobject_cast
// passes a null pointer through. PickPvAllkonto then falls back to the main data's transaction.
zq::db::Transaction* transactionOf(zq::db::Field& field) {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(field.dataSet());
    return q ? q->transaction() : nullptr;
}

} // namespace

// Picks a sub-account under the account of the fixed-asset group and returns its number as text,
// empty when nothing was chosen.
QString TdmOtsija::PickPvAllkonto(const QString& text, zq::db::Transaction* tr, const QString& proposedName,
                                  QString* name) {
    // Cleared first, so the early return below does not leave an earlier name with the caller.
    if (name)
        name->clear();
    zq::db::Transaction& t = tr ? *tr : m_mainData.trBaasAndmed();
    QString kontoNr;
    // Without an account for the group there is no list to open, and the result is the same as for
    // a cancelled pick.
    if (m_mainData.GetAkgKonto(kPvAllkontoGrupp, t, kontoNr).isEmpty())
        return {};
    // The list takes the typed text; a new sub-account is named after the
    // asset when nothing was typed.
    const QString search = text.trimmed().isEmpty() ? proposedName : text;
    return PickAllkonto(search, t, kontoNr, true, name);
}

// Runs the pick for a field and writes the chosen number into it. False means that nothing was
// chosen and that the field and the dataset's state are as before.
bool TdmOtsija::LookupPvAllkontoField(zq::db::Field& field, const QString& text, zq::db::Transaction* tr) {
    zq::db::DataSet* ds = field.dataSet();
    QString proposal;
    if (ds) {
        // PV_NIMI is consulted only when the dataset has no PVK_NIMI field at all; a PVK_NIMI that
        // is merely blank gives an empty proposal.
        if (zq::db::Field* f = ds->findField(QStringLiteral("PVK_NIMI")))
            proposal = f->asString().trimmed();
        else if (zq::db::Field* name = ds->findField(QStringLiteral("PV_NIMI")))
            proposal = name->asString().trimmed();
    }
    // The search text is the typed text, else the field's present value, else the proposal. With
    // nothing typed and 120 in the field, the list is searched for "120".
    QString search = text;
    if (search.trimmed().isEmpty())
        search = field.isNull() ? proposal : field.asString();
    zq::db::Transaction* t = tr ? tr : transactionOf(field);
    const QString chosen = PickPvAllkonto(search, t, proposal).trimmed();
    if (chosen.isEmpty())
        return false;
    // A dataset that is only being browsed has to be put into edit before the value is set; one
    // already in edit or insert stays as it is. This waits until something is chosen, so a
    // cancelled pick opens no edit.
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    field.setValue(chosen.toInt());
    return true;
}

// Blank text empties the field, any other text goes through the pick. The result of the pick is
// not passed on, so after a cancelled one the field keeps its old value.
void TdmOtsija::CheckPvAllkontoFieldText(zq::db::Field& field, const QString& text, zq::db::Transaction* tr) {
    if (text.trimmed().isEmpty()) {
        field.clear();
        return;
    }
    LookupPvAllkontoField(field, text, tr);
}

// A null pointer in out means that the value is not wanted. The return value tells whether the
// type exists; when it does not, the targets are left unchanged.
bool TdmOtsija::GetTehLiikAndmed(const QString& tehLiik, zq::db::Transaction& tr, const TTehLiikAndmed& out) {
    struct Column {
        const char* name;
        bool asked;
    };
    // The conditions here must match the pointer checks further down, because a column is read by
    // name from the row and is there only if it was selected. Asking for nimi and aktiivne gives
    // the select list "AKTIIVNE, TEH_LIIK_NIMI".
    const Column columns[] = {{"KONT_ID", out.kontId != nullptr},
                              {"KONT_OMA", out.kontOma != nullptr},
                              {"KONTEERI_KOHE", out.konteeriKohe != nullptr},
                              {"AKTIIVNE", out.aktiivne != nullptr},
                              {"TEH_LIIK_NIMI", out.nimi != nullptr},
                              {"DOK_TYYP_KOOD", out.dokTyypKood != nullptr}};
    QStringList asked;
    for (const Column& c : columns)
        if (c.asked)
            asked << QString::fromLatin1(c.name);
    // With nothing asked the code alone tells whether the type exists.
    const QString select =
        asked.isEmpty() ? QStringLiteral("TEH_LIIK_KOOD") : asked.join(QStringLiteral(", "));
    return zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, QStringLiteral("select ") + select +
                                QStringLiteral(" from TEH_LIIK where TEH_LIIK_KOOD = :TEH_LIIK_KOOD"));
        q.setParam(QStringLiteral("TEH_LIIK_KOOD"), tehLiik.trimmed());
        q.open();
        if (!q.next())
            return false;
        const auto value = [&](const char* name) { return q.value(QString::fromLatin1(name)); };
        // A null column reads as 0 or as empty text, so the two flags become false for it.
        if (out.kontId)
            *out.kontId = value("KONT_ID").toInt();
        if (out.kontOma)
            *out.kontOma = value("KONT_OMA").toInt();
        if (out.konteeriKohe)
            *out.konteeriKohe = value("KONTEERI_KOHE").toInt() > 0;
        if (out.aktiivne)
            *out.aktiivne = value("AKTIIVNE").toInt() > 0;
        if (out.nimi)
            *out.nimi = value("TEH_LIIK_NIMI").toString().trimmed();
        if (out.dokTyypKood)
            *out.dokTyypKood = value("DOK_TYYP_KOOD").toString().trimmed();
        return true;
    });
}

// Asks the procedure OTSI_ALLKONTO and looks at the first row only. No row, a null number and 0
// all count as not existing.
bool TdmOtsija::IsAllkontoOlemas(const QString& kontoNr, int allkontoNr, zq::db::Transaction* tr) {
    zq::db::Transaction& t = tr ? *tr : m_mainData.trBaasAndmed();
    return zq::db::inTransaction(t, [&] {
        zq::db::Query q(
            t, QStringLiteral("select ALLKONTO_NR from OTSI_ALLKONTO(:KONTO_NR, :ALLKONTO_NR, NULL)"));
        q.setParam(QStringLiteral("KONTO_NR"), kontoNr.trimmed());
        q.setParam(QStringLiteral("ALLKONTO_NR"), allkontoNr);
        q.open();
        return q.next() && q.value(0).toInt() > 0;
    });
}

} // namespace zq::lookup
