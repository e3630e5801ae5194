/*
 * Builds the editable dataset over KAUGMYYK_KMREG and the data source on top of it. The
 * constructor makes both once the base class stands; after that the handlers do the work: text
 * typed into the country and date fields goes to the warehouse module, the country's name is
 * worked out per row, and the country is checked before a post. The handlers hold a pointer to
 * this object, so they must not run after it is gone.
 */
#include "ledger/kaugmyyk/kaugmyykkmreg.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::ledger::kaugmyyk {

namespace {

// Sorted by country alone, so several registrations of one country come in no fixed order among
// themselves.
const char* const kKaugMyykSelect =
    "SELECT KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, KMREG_KUSTUT_KUUP "
    "FROM KAUGMYYK_KMREG ORDER BY RIIGI_KOOD";

} // namespace

TdmKaugMyykKmReg::TdmKaugMyykKmReg(zq::ledger::TdmZQMainData& dmZQMainData,
                                   zq::partners::TdmPartnerData& dmPartnerData,
                                   zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmKaugMyykKmReg"),
                         owner) {
    createKaugMyykDatasets();
}

// Called here and not left to the base destructor, which runs only after this class's own members
// are gone.
TdmKaugMyykKmReg::~TdmKaugMyykKmReg() {
    leaveCompany();
}

// The datasets of the distance-sales VAT registrations, on the base-data
// transaction (newDataSet).
void TdmKaugMyykKmReg::createKaugMyykDatasets() {
    using zq::db::FieldKind;
    using zq::db::FieldType;
    zq::db::QueryDataSet& q = newDataSet(m_quKaugMyykKmReg, QString::fromLatin1(kKaugMyykSelect));
    q.setObjectName(QStringLiteral("quKaugMyykKmReg"));
    // RIIGI_NIMI is left out of the column list: it is calculated, not selected from the table, so
    // it must not be written.
    q.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("KAUGMYYK_KMREG"),
                                          QStringLiteral("KAUGMYYK_KMREG_ID;RIIGI_KOOD;KMREGNR;KMREG_KUUP;"
                                                         "KMREG_KUSTUT_KUUP"),
                                          QStringLiteral("KAUGMYYK_KMREG_ID")));
    q.setGeneratorField({QStringLiteral("KAUGMYYK_KMREG_ID"), QStringLiteral("GEN_KAUGMYYK_KMREG_ID"), 1,
                         zq::db::GeneratorApply::OnPost});
    q.addField(QStringLiteral("KAUGMYYK_KMREG_ID"), FieldType::Integer).setVisible(false);
    zq::db::Field& riik = q.addField(QStringLiteral("RIIGI_KOOD"), FieldType::VarChar, 10);
    riik.setRequired(true);
    riik.setDisplayLabel(_("Riigi kood"));
    riik.onSetText = [this](zq::db::Field& f, const QString& t) { m_ladu.OnSetInputTextCheck(f, t); };
    zq::db::Field& nimi =
        q.addField(QStringLiteral("RIIGI_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    nimi.setDisplayLabel(_("Riigi nimi"));
    zq::db::Field& nr = q.addField(QStringLiteral("KMREGNR"), FieldType::VarChar, 30);
    nr.setRequired(true);
    nr.setDisplayLabel(_("KM.reg.nr"));
    // Both dates get the same entry handling, and neither is set as required here, unlike the
    // country and the number.
    for (const auto& [name, label] :
         {std::pair{"KMREG_KUUP", "KM.reg.kuup"}, std::pair{"KMREG_KUSTUT_KUUP", "KM.reg.kustut.kuup"}}) {
        zq::db::Field& d = q.addField(QString::fromLatin1(name), FieldType::Date);
        d.setDisplayLabel(_(label));
        d.onSetText = [this](zq::db::Field& f, const QString& t) { m_ladu.OnDateFieldSetText(f, t); };
    }
    // The code is trimmed before the lookup, so "EE " gives the same name as "EE"; a row with no
    // code yet gets an empty name without a lookup.
    q.onCalcFields = [this](zq::db::DataSet& ds) {
        const QString code = ds.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
        ds.setValue(QStringLiteral("RIIGI_NIMI"), code.isEmpty() ? QString() : m_dm.GetRiigiNimi(code));
    };
    q.beforePost = [this](zq::db::DataSet& ds) { quKaugMyykKmRegBeforePost(ds); };
    newDataSource(m_dsKaugMyykKmReg, q);
}

void TdmKaugMyykKmReg::quKaugMyykKmRegBeforePost(zq::db::DataSet& ds) {
    m_ladu.KontrolliRiikBeforePost(ds);
}

} // namespace zq::ledger::kaugmyyk
