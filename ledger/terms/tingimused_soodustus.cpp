// A partner's discounts by contract: the detail dataset of the partner card
// and the rules its rows keep.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"

using namespace zq::util;

namespace zq::ledger::terms {

// The statement stops before its WHERE clause because createPartLepSoodustDataset appends two of
// them: one lists a partner's rows, the other rereads a single row by key. Both so return the same
// columns. The LEFT JOIN keeps discounts that name no contract; their LEPING_NIMI is null.
QString TdmTingimused::PartLepSoodustSelect() {
    return QStringLiteral(
        "SELECT S.PART_LEP_SOODUST_ID, S.PART_ID, S.LEPING_ID, L.NIMI AS LEPING_NIMI, S.SOODUSTUS, "
        "S.KEHTIV_ALATES, S.KEHTIV_KUNI FROM PART_LEP_SOODUST S LEFT JOIN LEPING L ON L.LEPING_ID = "
        "S.LEPING_ID");
}

void TdmTingimused::createPartLepSoodustDataset() {
    const QString kSelect = PartLepSoodustSelect();
    zq::db::QueryDataSet& ds =
        newDataSet(m_quPartLepSoodust, kSelect + QStringLiteral(" WHERE S.PART_ID = :PART_ID"));
    // Only the table's own columns are listed, since LEPING_NIMI comes from the join and cannot be
    // written here. No refresh statement is generated, because the one set below needs that join.
    zq::db::UpdateSql upd = zq::db::tableUpdateSql(
        QStringLiteral("PART_LEP_SOODUST"),
        QStringLiteral("PART_LEP_SOODUST_ID;PART_ID;LEPING_ID;SOODUSTUS;KEHTIV_ALATES;KEHTIV_KUNI"),
        QStringLiteral("PART_LEP_SOODUST_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql = kSelect + QStringLiteral(" WHERE S.PART_LEP_SOODUST_ID = :PART_LEP_SOODUST_ID");
    ds.setUpdateSql(upd);
    // The key is drawn from the generator at post, so a new row that is cancelled uses up no
    // number.
    ds.setGeneratorField({QStringLiteral("PART_LEP_SOODUST_ID"), QStringLiteral("GEN_PART_LEP_SOODUST_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    // The partner row supplies :PART_ID of the list, and quPartLepSoodustNewRecord copies the same
    // value into new rows.
    ds.setMasterSource(&m_partners.dsPartner());
    ds.onNewRecord = [this](zq::db::DataSet& d) { quPartLepSoodustNewRecord(d); };
    ds.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeDelete = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforePost = [this](zq::db::DataSet& d) { quPartLepSoodustBeforePost(d); };
    // The partner card shows the discount as the database now holds it.
    const auto rereadPartner = [this](zq::db::DataSet&) {
        zq::db::QueryDataSet& partner = m_partners.quPartner();
        // A partner being edited is left alone, as rereading it could overwrite values not yet
        // posted. A closed or empty partner dataset has no record to reread.
        if (partner.isActive() && !partner.isEditing() && !partner.isEmpty())
            partner.refreshRecord();
    };
    ds.afterPost = rereadPartner;
    ds.afterDelete = rereadPartner;
    ds.afterOpen = [this](zq::db::DataSet& d) {
        const struct {
            const char* name;
            const char* label;
        } labels[] = {{"SOODUSTUS", "Soodustus %"},
                      {"KEHTIV_ALATES", "KehtivAlates"},
                      {"KEHTIV_KUNI", "KehtivKuni"},
                      {"LEPING_ID", "LepingID"},
                      {"LEPING_NIMI", "LepingNimi"}};
        for (const auto& l : labels)
            d.fieldByName(QString::fromLatin1(l.name)).setDisplayLabel(_(QString::fromUtf8(l.label)));
        // At least two decimals are shown and at most four: 5 appears with two, 2.125 keeps its
        // third.
        d.fieldByName(QStringLiteral("SOODUSTUS")).setDisplayFormat(QStringLiteral("#,##0.00##"));
        for (const char* name : {"PART_LEP_SOODUST_ID", "PART_ID"})
            d.fieldByName(QString::fromLatin1(name)).setVisible(false);
        // The name is opened for typing so that a contract can be chosen by it, but it is kept out
        // of the updates because it belongs to LEPING.
        zq::db::Field& name = d.fieldByName(QStringLiteral("LEPING_NIMI"));
        name.setReadOnly(false);
        name.setUpdatable(false);
        // A typed contract id or name is resolved through the lookup broker.
        for (const char* f : {"LEPING_ID", "LEPING_NIMI"})
            d.fieldByName(QString::fromLatin1(f)).onSetText = [this](zq::db::Field& field,
                                                                     const QString& text) {
                m_ladu.OnSetInputTextCheck(field, text);
            };
        for (const char* f : {"KEHTIV_ALATES", "KEHTIV_KUNI"})
            d.fieldByName(QString::fromLatin1(f)).onSetText =
                [this](zq::db::Field& field, const QString& text) { m_ladu.OnDateFieldSetText(field, text); };
        d.fieldByName(QStringLiteral("SOODUSTUS")).onSetText =
            [this](zq::db::Field& field, const QString& text) { m_ladu.OnNumericFieldSetText(field, text); };
    };
    newDataSource(m_dsPartLepSoodust, ds);
}

// Without an open master dataset PART_ID stays unset here.
void TdmTingimused::quPartLepSoodustNewRecord(zq::db::DataSet& ds) {
    if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isActive())
        ds.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
}

// Checks the row rule by rule and throws EZQError at the first one broken. The rules that need
// only the row come first; the database is asked only when a contract is named.
void TdmTingimused::quPartLepSoodustBeforePost(zq::db::DataSet& ds) {
    const std::optional<zq::Decimal> soodustus =
        zq::Decimal::fromVariant(ds.value(QStringLiteral("SOODUSTUS")));
    // A missing percentage is refused, while an entered 0 is a value and passes.
    if (!soodustus)
        throw EZQError(_("Soodustuse % on määramata!"));
    // Both limits are allowed: -100 and 100 pass, 100.01 does not.
    if (*soodustus < zq::Decimal::fromInt(-100) || *soodustus > zq::Decimal::fromInt(100))
        throw EZQError(_("Soodustuse % peab olema vahemikus -100 kuni 100!"));
    const QDate alates = ds.value(QStringLiteral("KEHTIV_ALATES")).toDate();
    const QDate kuni = ds.value(QStringLiteral("KEHTIV_KUNI")).toDate();
    // The dates are compared only when both are given, so a period may be open at either end.
    // Equal dates pass and make a period of one day.
    if (alates.isValid() && kuni.isValid() && kuni < alates)
        throw EZQError(_("Soodustus ei saa lõppeda enne, kui see hakkab kehtima!"));
    // A discount without a contract is complete at this point, as the remaining checks concern the
    // contract's owner.
    const QVariant leping = ds.value(QStringLiteral("LEPING_ID"));
    if (leping.isNull())
        return;
    // COALESCE turns a contract without a partner into 0, which keeps it apart from a contract
    // that does not exist, where no valid value comes back.
    const QVariant owner = zq::db::selectValue(
        trBaasAndmed(), QStringLiteral("SELECT COALESCE(PART_ID, 0) FROM LEPING WHERE LEPING_ID = :L"),
        {{QStringLiteral("L"), leping.toInt()}});
    if (!owner.isValid())
        throw EZQError(_("Ei leia lepingut, ID: ") + QString::number(leping.toInt()));
    const int partId = ds.value(QStringLiteral("PART_ID")).toInt();
    // A contract without a partner may be used by all of them. For partner 7, an owner of 0 or 7
    // passes and an owner of 9 is refused.
    if (owner.toInt() != 0 && owner.toInt() != partId)
        throw EZQError(_("Leping kuulub teisele partnerile"));
}

} // namespace zq::ledger::terms
