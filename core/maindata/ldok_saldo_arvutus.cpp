/*
 * Wires up the datasets over the two LDOK_SALDO_ARVUTUS tables, the general one in the central
 * database and the company's own. Edits to the general list raise a flag that other code can read.
 * In the company's list, rows with an LDSA_YLD_ID come from the general list and are locked, while
 * the others can be edited. loadFirmaDefinitions copies the company's rows through the look-up
 * dataset into a read-only memory table, which stays filled after the look-up has closed.
 */
#include "core/maindata/ldok_saldo_arvutus.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

using zq::db::tableUpdateSql;

TLDokSaldoArvutus::TLDokSaldoArvutus(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction)
    : m_slotTransaction(slotTransaction) {
    createGeneralDatasets(newDataSet);
    createFirmaDatasets(newDataSet);
}

// Defined here, where the dataset types are complete: the header only declares them, and a
// unique_ptr cannot delete an incomplete type.
TLDokSaldoArvutus::~TLDokSaldoArvutus() = default;

void TLDokSaldoArvutus::createGeneralDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;
    newDataSet(m_quLDokSaldoArvutYld, kTrDefault,
               QStringLiteral("SELECT LDSA_YLD_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD, LDSA_D_K, KPLAAN_ID "
                              "FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_YLD_ID"));
    m_quLDokSaldoArvutYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("LDOK_SALDO_ARVUTUS"),
                       QStringLiteral("LDSA_YLD_ID;LDSA_NIMI;LDSA_NIMI_2;LDSA_KONTOD;LDSA_D_K;KPLAAN_ID"),
                       QStringLiteral("LDSA_YLD_ID")));
    // With OnPost the key is drawn from the generator when the row is posted, so a new row that is
    // cancelled uses up no number.
    m_quLDokSaldoArvutYld->setGeneratorField({QStringLiteral("LDSA_YLD_ID"),
                                              QStringLiteral("GEN_LDOK_SALDO_ARVUTUS_ID"), 1,
                                              GeneratorApply::OnPost});
    // Delete must set the flag as well as post, or the removal of a general definition would go
    // unnoticed.
    m_quLDokSaldoArvutYld->afterPost = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };
    m_quLDokSaldoArvutYld->afterDelete = [this](zq::db::DataSet&) { SetLDokSaldoArvutYldMuutunud(); };
}

void TLDokSaldoArvutus::createFirmaDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;
    newDataSet(m_quLDokSaldoArvut, kTrBuild,
               QStringLiteral(
                   "SELECT LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_NIMI_3, LDSA_KONTOD, LDSA_D_K, LDSA_YLD_ID "
                   "FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_ID"));
    m_quLDokSaldoArvut->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("LDOK_SALDO_ARVUTUS"),
        {QStringLiteral("LDSA_ID"), QStringLiteral("LDSA_NIMI"), QStringLiteral("LDSA_NIMI_2"),
         QStringLiteral("LDSA_NIMI_3"), QStringLiteral("LDSA_KONTOD"), QStringLiteral("LDSA_D_K"),
         QStringLiteral("LDSA_YLD_ID")},
        {QStringLiteral("LDSA_ID")}));
    m_quLDokSaldoArvut->setGeneratorField(
        {QStringLiteral("LDSA_ID"), QStringLiteral("GEN_LDOK_SALDO_ARVUTUS_ID"), 1, GeneratorApply::OnPost});
    m_dsLDokSaldoArvut = std::make_unique<zq::db::DataSource>(m_quLDokSaldoArvut.get());
    // A filled LDSA_YLD_ID marks a row taken from the general list. The exception in the
    // before-events stops the edit or delete before it begins; inserting is not barred here.
    auto generalOnly = [](zq::db::DataSet& d) {
        if (!d.fieldByName(QStringLiteral("LDSA_YLD_ID")).isNull())
            throw EZQError(_("Üldine omadus, muutmine ja kustutamine keelatud!"));
    };
    m_quLDokSaldoArvut->beforeEdit = generalOnly;
    m_quLDokSaldoArvut->beforeDelete = generalOnly;
    // 0 is shown as "D-K", so a new row starts with a valid way of computing instead of NULL.
    m_quLDokSaldoArvut->onNewRecord = [](zq::db::DataSet& d) { d.setValue(QStringLiteral("LDSA_D_K"), 0); };
    // Closing is enough: the next open of the look-up runs its query again and sees the change.
    // The member is read when the event fires, so it may be created further down.
    auto reloadLookup = [this](zq::db::DataSet&) { m_quLDokSaldoArvutLU->close(); };
    m_quLDokSaldoArvut->afterPost = reloadLookup;
    m_quLDokSaldoArvut->afterDelete = reloadLookup;
    m_quLDokSaldoArvut->afterOpen = [this](zq::db::DataSet& d) {
        zq::db::showGridColumns(d, {{"LDSA_ID", "ID"},
                                    {"LDSA_NIMI", "Nimi"},
                                    {"LDSA_NIMI_2", "Nimi_2"},
                                    {"LDSA_KONTOD", "KontoTingimus"},
                                    {"LDSA_D_K", "Arvuta"},
                                    {"LDSA_YLD_ID", "ÜldID"}});
        zq::db::setDisplayLabels(d, {{"LDSA_NIMI_3", "Nimi_3"}});
        // Required fields and the text handler are set after each open, when the fields exist;
        // findField gives null for a column that is absent, which is then passed over.
        for (const char* name : {"LDSA_NIMI", "LDSA_KONTOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("LDSA_D_K")))
            f->onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
                quLDokSaldoArvutLDSA_D_KGetText(x, t, disp);
            };
    };
    newDataSet(m_quLDokSaldoArvutLU, kTrBuild,
               QStringLiteral("SELECT * FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_ID"));
    m_tamLDokSaldoArvutus = std::make_unique<zq::db::MemDataSet>();
}

void TLDokSaldoArvutus::loadFirmaDefinitions() {
    zq::db::TransactionScope scope(requireTransaction(m_slotTransaction(kTrBuild)));
    // The old rows and fields go first, so that a second company's load starts from an empty
    // structure and takes its columns from the query.
    m_tamLDokSaldoArvutus->close();
    for (zq::db::Field* f : m_tamLDokSaldoArvutus->fieldList())
        m_tamLDokSaldoArvutus->removeField(f);
    m_quLDokSaldoArvutLU->open();
    m_tamLDokSaldoArvutus->loadFromDataSet(*m_quLDokSaldoArvutLU);
    m_tamLDokSaldoArvutus->setReadOnly(true);
    m_quLDokSaldoArvutLU->close();
    scope.commit();
}

void TLDokSaldoArvutus::quLDokSaldoArvutLDSA_D_KGetText(zq::db::Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    // The stored number is the index: 0 gives "D-K", 1 "D", 2 "K" and 3 "K-D". A number outside
    // that range, say 7, is shown as "7" and does not read past the array.
    static const char* const names[] = {"D-K", "D", "K", "K-D"};
    const int v = field.asInteger();
    text = v >= 0 && v <= 3 ? QString::fromLatin1(names[v]) : QString::number(v);
}

} // namespace zq::maindata
