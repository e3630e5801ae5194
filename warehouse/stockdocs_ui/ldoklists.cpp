/*
 * Supplies lookup data for stock-document windows and the fallback screen layout. The two pick
 * lists are built on first use, kept as members on the shared transaction and reopened if
 * something has closed them, so the references returned stay valid as long as the object lives.
 * The single-value queries read afresh on each call, and EnsureLDokScreenForm uses one of them to
 * pick a layout.
 */
#include "warehouse/stockdocs_ui/ldoklists.h"

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::stockdocs {

TLDokLists::TLDokLists(zq::db::Transaction& transaction)
    : m_tr(transaction) {}

TLDokLists::~TLDokLists() = default;

zq::db::QueryDataSet& TLDokLists::quluOmaLadu() {
    if (!m_omaLadu) {
        m_omaLadu = std::make_unique<zq::db::QueryDataSet>(
            m_tr, QStringLiteral("SELECT LADU_ID, LADU_NIMI FROM OMA_LADU ORDER BY LADU_NIMI"));
        m_omaLadu->setReadOnly(true);
    }
    // Tested apart from the creation above, so a dataset that was closed since the last call is
    // opened again and not rebuilt.
    if (!m_omaLadu->isActive()) {
        m_tr.ensureStarted();
        m_omaLadu->open();
    }
    return *m_omaLadu;
}

zq::db::QueryDataSet& TLDokLists::quHinnakiriLULdok() {
    if (!m_hinnakiri) {
        m_hinnakiri = std::make_unique<zq::db::QueryDataSet>(
            m_tr, QStringLiteral("SELECT HK_ID, NIMI FROM HK_PAIS ORDER BY NIMI"));
        m_hinnakiri->setReadOnly(true);
    }
    if (!m_hinnakiri->isActive()) {
        m_tr.ensureStarted();
        m_hinnakiri->open();
    }
    return *m_hinnakiri;
}

int TLDokLists::DefaultLayoutKind(const QString& dokTyypKood) {
    m_tr.ensureStarted();
    const QVariant v = zq::db::selectValue(
        m_tr, QStringLiteral("SELECT TEKITAB_TASU FROM DOK_TYYP WHERE DOK_TYYP_KOOD = :KOOD"),
        {{QStringLiteral("KOOD"), dokTyypKood}});
    // An unknown type code or a NULL column converts to 0 and so gives 2, the same as every other
    // value except 2, which gives 1.
    return v.toInt() == 2 ? 1 : 2;
}

zq::Decimal TLDokLists::PassedOnExtraCosts(zq::db::Transaction& tr, int costHeadId, int ownerHeadId) {
    tr.ensureStarted();
    const QVariant v = zq::db::selectValue(
        tr,
        QStringLiteral("SELECT SUM(LISA_SOETUSE_LISAKULUD) FROM L_LISA_KULUD "
                       "WHERE KULUDOK_ID = :KULUDOK_ID AND OMANIK_ID <> :OMANIK_ID"),
        {{QStringLiteral("KULUDOK_ID"), costHeadId}, {QStringLiteral("OMANIK_ID"), ownerHeadId}});
    // SUM over no rows is NULL, which becomes a zero amount here.
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

bool EnsureLDokScreenForm(TLDokLists& lists, posting::LDokFullDesc& description) {
    zq::ui::LDokForm& form = description.screenForm();
    // One control or one grid is enough to count as a form of its own, so a partly filled form is
    // not overwritten.
    if (form.Controls().Count() > 0 || form.Grids().Count() > 0)
        return false;
    zq::ui::LDokForm::FillDefaultLayout(form, lists.DefaultLayoutKind(description.dokTyypKood));
    return true;
}

} // namespace zq::stockdocs
