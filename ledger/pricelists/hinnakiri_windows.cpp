// What the price-list design and contents windows ask of the price lists:
// their search statements, the check of a rule's filters before it is
// saved, and handing manual prices back to the recalculation.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pricelists/hinnakirjad.h"

using namespace zq::util;

namespace zq::ledger::pricelists {

// Builds the rule list's statement from the stored text by taking off its order, adding the search
// condition and putting the order back. m_hkKirRidSql itself stays unchanged because a copy is
// edited.
zq::db::SearchSelect TdmHinnakirjad::HKKirSelect(const QString& otsi) {
    zq::db::SearchSelect select;
    QString head = m_hkKirRidSql;
    // chop removes a fixed number of characters without looking at them, so the stored statement
    // must end in exactly this ORDER BY text. If one is changed, change the other and the line
    // appended below with it.
    head.chop(QStringLiteral(" ORDER BY K.JARJEKORD").size());
    select.lines << head;
    // Tells appendCondition that the statement already has its WHERE clause, so the search must
    // extend it and not open a second one.
    select.hasWhere = true;
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select,
                                                                    {QStringLiteral("K.TUNNUS_SONA"),
                                                                     QStringLiteral("K.ART_KOOD_FILT"),
                                                                     QStringLiteral("K.BAAS_ART_FILT")},
                                                                    m_dm.GetDbCollate(*m_quHKKIrRid), otsi));
    select.lines << QStringLiteral("ORDER BY K.JARJEKORD");
    return select;
}

// Runs the same filter builder as the recalculation and throws the lines away; only whether it
// raises counts. Nothing is written.
void TdmHinnakirjad::CheckHKKirFilters() {
    QStringList lines;
    try {
        AddHKKirFilter(lines, QString());
    } catch (const EZQError& e) {
        // A value that is no number is as unreadable as a broken range: the
        // user is told the same, with the detail.
        const QString vigane = _("vigane avaldis");
        // An error that already carries the translated phrase goes on unchanged, so the user does
        // not read it twice. Any other message is put on a second line under the phrase.
        if (e.message().contains(vigane))
            throw;
        throw EZQError(vigane + QLatin1Char('\n') + e.message());
    }
}

namespace {

// The statement column a title click sorts the contents by; the price with
// VAT is no column and sorts by its place in the select list.
QString sisuSortColumn(const QString& field) {
    // Only texts from this table reach the ORDER BY, never the field name itself. 10 and 11 are
    // positions in the select list of m_hkSisuSql, so a column added or moved before them there
    // shifts the sort and these numbers must follow.
    static const QHash<QString, QString> columns = {
        {QStringLiteral("ART_ID"), QStringLiteral("R.ART_ID")},
        {QStringLiteral("HIND"), QStringLiteral("R.HIND")},
        {QStringLiteral("HK_KIR_ID"), QStringLiteral("R.HK_KIR_ID")},
        {QStringLiteral("KASITSI_KIRJUTATUD"), QStringLiteral("R.KASITSI_KIRJUTATUD")},
        {QStringLiteral("MADE"), QStringLiteral("R.MADE")},
        {QStringLiteral("MADE_BY"), QStringLiteral("R.MADE_BY")},
        {QStringLiteral("HIND_KM"), QStringLiteral("10")},
        {QStringLiteral("KM_MAAR"), QStringLiteral("11")},
        {QStringLiteral("JOON_KOOD"), QStringLiteral("A.JOON_KOOD")},
        {QStringLiteral("NIMI"), QStringLiteral("A.NIMI")},
        {QStringLiteral("YHIK"), QStringLiteral("A.YHIK")},
        {QStringLiteral("ON_AKTIIVNE"), QStringLiteral("A.ON_AKTIIVNE")},
        {QStringLiteral("GRUPP_NIMI"), QStringLiteral("G.NIMI")},
        {QStringLiteral("HANKIJA_NIMI"), QStringLiteral("HP.NIMI")},
    };
    // A field missing from the table gives an empty string, which the caller takes as the sign to
    // sort by item code.
    return columns.value(field);
}

} // namespace

// Puts together the contents search in the order SQL needs: the stored select and joins, the WHERE
// for the head, the optional conditions, then the sort. The HK_ID parameter is not given a value
// directly here, unlike VAIKIMISI_RIIK.
zq::db::SearchSelect TdmHinnakirjad::HKSisuSelect(const THKSisuOtsing& o) {
    zq::db::SearchSelect select;
    select.lines << m_hkSisuSql << QStringLiteral("WHERE R.HK_ID = :HK_ID");
    select.hasWhere = true;
    select.params.insert(QStringLiteral("VAIKIMISI_RIIK"), m_dm.GetFirRiigiKood());
    const QString collate = m_dm.GetDbCollate(*m_quHKSisu);
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(select, {QStringLiteral("A.NIMI")}, collate, o.nimi));
    zq::db::appendCondition(select,
                            zq::db::codePrefixCondition(select, QStringLiteral("R.ART_ID"), collate, o.kood));
    zq::db::appendCondition(select, zq::db::codeExactCondition(select, QStringLiteral("A.JOON_KOOD"),
                                                               o.joonkood, zq::db::CodeCase::AsTyped));
    // A missing price is null, so a price of 0 counts as set. Koik matches neither branch and adds
    // no condition.
    if (o.hind == THKSisuOtsing::Hind::Maaratud)
        zq::db::appendCondition(select, QStringLiteral("R.HIND IS NOT NULL"));
    else if (o.hind == THKSisuOtsing::Hind::Maaramata)
        zq::db::appendCondition(select, QStringLiteral("R.HIND IS NULL"));
    const QString dir = o.desc ? QStringLiteral(" DESC") : QString();
    QString order;
    // A subgroup sorts within its group, so two columns are needed. DESC applies to one column
    // only and is therefore repeated: "G.NIMI DESC, S.NIMI DESC".
    if (o.sortField == QLatin1String("ALAMGRUPP_NIMI"))
        order = QStringLiteral("G.NIMI") + dir + QStringLiteral(", S.NIMI") + dir;
    else if (const QString column = sisuSortColumn(o.sortField); !column.isEmpty())
        order = column + dir;
    else
        order = QStringLiteral("R.ART_ID");
    select.lines << QStringLiteral("ORDER BY ") + order;
    return select;
}

void TdmHinnakirjad::RestoreHKRidaAutomaatne() {
    zq::db::QueryDataSet& ds = *m_quHKSisu;
    if (!ds.isActive() || ds.isEmpty())
        return;
    // A null flag reads as 0 and so counts as automatic, the same test as in
    // RestoreHKSisuAutomaatne.
    if (ds.value(QStringLiteral("KASITSI_KIRJUTATUD")).toInt() <= 0) {
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     _("Rida on juba märgitud kui automaatselt ülearvutatav"), {});
        return;
    }
    zq::db::Transaction& tr = *ds.transaction();
    try {
        // The row may already be open for editing; that edit is then continued, and its other
        // changes are posted along with the flag.
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("KASITSI_KIRJUTATUD"), 0);
        ds.post();
        tr.commitRetaining();
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        throw;
    }
}

// Works in two passes over the rows the current search left in the dataset: the first only counts
// the manual ones for the question, the second changes them after OK. Rows outside the search are
// not touched.
bool TdmHinnakirjad::RestoreHKSisuAutomaatne(const QString& caption) {
    zq::db::QueryDataSet& ds = *m_quHKSisu;
    if (!ds.isActive() || ds.isEmpty())
        return false;
    TMyHourGlass wait;
    ds.disableControls();
    // The destructor switches the controls back on at every way out: nothing to do, Cancel,
    // success or an exception.
    struct Enable {
        zq::db::QueryDataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};
    ds.fetchAll();
    int manual = 0;
    for (ds.first(); !ds.eof(); ds.next())
        manual += ds.value(QStringLiteral("KASITSI_KIRJUTATUD")).toInt() > 0 ? 1 : 0;
    ds.first();
    if (manual == 0) {
        getUserDialogs().ShowMessage(
            MessageKind::Information,
            _("Kõik filtrile vastavad read on juba märgitud kui automaatselt ülearvutatavad"), caption);
        return false;
    }
    DialogQuestion q;
    q.caption = caption;
    // The number is put into the translated sentence by replacing its %d, so a translation has to
    // keep that mark. With 3 manual rows the user reads "Kokku on 3 sellist rida."
    q.text = _("Taastame kõigil filtrile vastavatel ridadel automaatse ülearvutamise?") + QLatin1Char('\n') +
             _("Kokku on %d sellist rida.").replace(QStringLiteral("%d"), QString::number(manual));
    q.buttons = DialogButtons::OkCancel;
    q.defaultAnswer = DialogAnswer::Cancel;
    q.icon = MessageKind::Question;
    if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
        return false;
    zq::db::Transaction& tr = *ds.transaction();
    try {
        for (ds.first(); !ds.eof(); ds.next()) {
            // Automatic rows are skipped, so they are not written and their post events do not
            // run.
            if (ds.value(QStringLiteral("KASITSI_KIRJUTATUD")).toInt() <= 0)
                continue;
            ds.edit();
            ds.setValue(QStringLiteral("KASITSI_KIRJUTATUD"), 0);
            ds.post();
        }
        // One commit after the whole loop makes the change all or nothing: if the fifth row fails,
        // the four already posted are rolled back too.
        tr.commitRetaining();
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        if (tr.isActive())
            tr.rollbackRetaining();
        // The rows show what the database holds again.
        ds.close();
        ds.open();
        throw;
    }
    // The cursor ends on the first row; the row the user stood on before is not restored.
    ds.first();
    return true;
}

} // namespace zq::ledger::pricelists
