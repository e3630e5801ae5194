/*
 * Supplies the dataset behind the transaction-type list and the rule that decides which of its
 * rows are shown. The dataset is built on first use and kept by the broker; its filter handler
 * passes four columns of each row to AcceptTehLiik, which compares them with the broker's current
 * settings. The caller gets it with a transaction attached and opens it itself.
 */
#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

using namespace zq::util;

namespace zq::lookup {

// The company's transaction types as the transaction-type picker lists them:
// "code : name" for display, narrowed by the broker's three filter settings
// while the dataset's filtering is on.

namespace {

// DOK_TYYP_KOOD is qualified because both joined tables have it. The inner join leaves out a type
// whose document type has no row in DOK_TYYP.
const char* const kTehLiikSelect =
    "SELECT TEH_LIIK.DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, TEH_LIIK_KASUTUS, PVK_KOOD, DOK_KLASS, "
    "AKTIIVNE, KASITSI_KOOSTATAV, KASITSI_TULETATAV FROM TEH_LIIK "
    "JOIN DOK_TYYP ON DOK_TYYP.DOK_TYYP_KOOD = TEH_LIIK.DOK_TYYP_KOOD ORDER BY TEH_LIIK_KOOD";

} // namespace

// A filter of 0 is switched off, and the filters that are set must all agree. With
// TehLiikKasutusFilter at 2, a row with kasutus 1 is refused whatever its other values are.
// TehLiikAinultAktiivsed asks for two things at once: the type must be active and also open to
// manual creation.
bool TdmOtsija::AcceptTehLiik(int kasutus, int dokKlass, int aktiivne, int kasitsiKoostatav) const {
    if (TehLiikKasutusFilter != 0 && kasutus != TehLiikKasutusFilter)
        return false;
    if (TehLiikDokKlassFilter != 0 && dokKlass != TehLiikDokKlassFilter)
        return false;
    return !TehLiikAinultAktiivsed || (aktiivne > 0 && kasitsiKoostatav > 0);
}

zq::db::QueryDataSet& TdmOtsija::quLUTehLiik() {
    if (!m_quLUTehLiik) {
        using zq::db::FieldKind;
        using zq::db::FieldType;
        m_quLUTehLiik = std::make_unique<zq::db::QueryDataSet>();
        zq::db::QueryDataSet& q = *m_quLUTehLiik;
        q.setObjectName(QStringLiteral("quLUTehLiik"));
        q.setSql(QString::fromLatin1(kTehLiikSelect));
        q.setFetchBatchSize(50);
        q.addField(QStringLiteral("TEH_LIIK_KOOD"), FieldType::Char, 10).setRequired(true);
        q.addField(QStringLiteral("DOK_TYYP_KOOD"), FieldType::Char, 10).setRequired(true);
        q.addField(QStringLiteral("TEH_LIIK_NIMI"), FieldType::VarChar, 70);
        zq::db::setDisplayLabels(
            q,
            {{"TEH_LIIK_KOOD", "Kood"}, {"DOK_TYYP_KOOD", "Dokumendi tüüp"}, {"TEH_LIIK_NIMI", "Nimetus"}});
        q.addField(QStringLiteral("TEH_LIIK_KASUTUS"), FieldType::Integer).setVisible(false);
        q.addField(QStringLiteral("PVK_KOOD"), FieldType::VarChar, 10).setVisible(false);
        // Filled by the calculation handler, not by the select. Code, separator and name take at
        // most 10 + 3 + 70 = 83 characters, which fits into the 100.
        q.addField(QStringLiteral("LIST_FIELD"), FieldType::VarChar, 100, FieldKind::Calculated)
            .setVisible(false);
        q.addField(QStringLiteral("DOK_KLASS"), FieldType::Integer).setVisible(false);
        zq::db::Field& aktiivne = q.addField(QStringLiteral("AKTIIVNE"), FieldType::SmallInt);
        aktiivne.setDisplayLabel(_("Aktiivne"));
        aktiivne.setDisplayWidth(5);
        aktiivne.setVisible(false);
        q.addField(QStringLiteral("KASITSI_KOOSTATAV"), FieldType::Integer).setVisible(false);
        q.addField(QStringLiteral("KASITSI_TULETATAV"), FieldType::Integer).setVisible(false);
        // The parts are trimmed because a Char column comes padded to its width: code "M1" with
        // name "Müük" gives "M1 : Müük", not a gap of blanks before the colon.
        q.onCalcFields = [](zq::db::DataSet& ds) {
            const QString text = ds.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed() +
                                 QStringLiteral(" : ") +
                                 ds.value(QStringLiteral("TEH_LIIK_NIMI")).toString().trimmed();
            ds.setValue(QStringLiteral("LIST_FIELD"), text);
        };
        // The settings are read from the broker for each row tested, not copied when the handler
        // is installed. A null column reads as 0 and so fails any filter that is set.
        q.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
            accept = AcceptTehLiik(ds.value(QStringLiteral("TEH_LIIK_KASUTUS")).toInt(),
                                   ds.value(QStringLiteral("DOK_KLASS")).toInt(),
                                   ds.value(QStringLiteral("AKTIIVNE")).toInt(),
                                   ds.value(QStringLiteral("KASITSI_KOOSTATAV")).toInt());
        };
    }
    // Checked on each call, not only at creation: a transaction that a caller has attached is
    // kept, and the main data's own is used only when there is none.
    if (!m_quLUTehLiik->transaction())
        m_quLUTehLiik->setTransaction(&m_mainData.trBaasAndmed());
    return *m_quLUTehLiik;
}

} // namespace zq::lookup
