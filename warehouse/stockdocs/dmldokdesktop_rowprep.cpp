// What the engine does with a row on its way to the database: its special
// VAT code for the domestic reverse charge, the clean-up of empty values,
// its calculated columns, the sales price of a chosen item; and the VAT
// totals of the document's VAT lines.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/rounding.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/formdesc_ldok.h"

using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;

namespace zq::stockdocs {

namespace {

// These names serve both as grid column names and as dataset field names, so the result of
// GetHinnaVeerg can go straight into fieldByName.
const QString kHindVal = QStringLiteral("HIND_VAL");
const QString kHindValKm = QStringLiteral("HIND_VAL_KM");
const QString kArtId = QStringLiteral("ART_ID");

// A change of the field without its change handler.
void setQuietly(Field& field, const QVariant& value) {
    // The handler is parked in a local and put back after the assignment. Moving from it does not
    // guarantee that it is left empty, hence the explicit nullptr before the value is set.
    auto handler = std::move(field.onChange);
    field.onChange = nullptr;
    field.setValue(value);
    field.onChange = std::move(handler);
}

// A missing column and a formula of blanks both count as having no formula.
bool hasFormula(const zq::ui::TGridColDesc* column) {
    return column && !column->formula.trimmed().isEmpty();
}

} // namespace

// Wraps the handlers the field rules installed: the rows get their
// calculated columns, their preparation before a save and the item change.
void TdmLDokDesktop::installRowPreparation() {
    // Must run after the field rules have put their handlers on the rows: beforePost and afterOpen
    // are taken over and called from the new ones, while onCalcFields is simply replaced.
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    // Both columns exist only in memory; rowCalcFields fills them, and a field it starts to read
    // also belongs in the setCalcInputs list below.
    rows.addField(QStringLiteral("KN_KOGUS"), FieldType::Numeric, 0, FieldKind::Calculated);
    rows.addField(QStringLiteral("MYYGIKATE_PROTS"), FieldType::Numeric, 0, FieldKind::Calculated);
    rows.onCalcFields = [this](zq::db::DataSet& ds) { rowCalcFields(ds); };
    // What rowCalcFields reads: the price, the totals' shares and the
    // item's other columns written by the row rules do not calculate again.
    rows.setCalcInputs({QStringLiteral("KN_YHIK_KOEF"), QStringLiteral("KOGUS"),
                        QStringLiteral("KOKKU_SOOD_VAL"), QStringLiteral("VIIMANE_OSTU_SOETUS")});
    // The earlier handler runs first, so the preparation sees the values it leaves behind. If it
    // throws, the preparation is not reached.
    auto before = std::move(rows.beforePost);
    rows.beforePost = [this, before](zq::db::DataSet& ds) {
        if (before)
            before(ds);
        prepareRowBeforePost(ds);
    };
    // The order at each opening is rowsOpened, the earlier handler, then the item handler. Coming
    // last, the assignment to ART_ID wins over whatever the two steps before it put there.
    auto opened = std::move(rows.afterOpen);
    rows.afterOpen = [this, opened](zq::db::DataSet& ds) {
        rowsOpened();
        if (opened)
            opened(ds);
        ds.fieldByName(kArtId).onChange = [this](Field& f) { quLDokReadART_IDChange(f); };
    };
}

// The row's special VAT code (the domestic reverse charge of special goods)
// and the values that stand for none.
void TdmLDokDesktop::prepareRowBeforePost(zq::db::DataSet& row) {
    // A VAT code of 0 stands for no code: it becomes null and both tax amounts become zero. The
    // writes are quiet so that the change handlers of these fields do not recalculate the row in
    // the middle of its post.
    Field& kmId = row.fieldByName(QStringLiteral("KM_ID"));
    if (!kmId.isNull() && kmId.asInteger() == 0) {
        setQuietly(kmId, QVariant());
        setQuietly(row.fieldByName(QStringLiteral("KM_MAKSUST")), zq::Decimal().toVariant());
        setQuietly(row.fieldByName(QStringLiteral("KM_MAKSUST_VAL")), zq::Decimal().toVariant());
    }
    // Stays 0 unless the row has a VAT code with a non-zero rate and the deal is domestic. A code
    // cleared just above is already null here, so such a row also ends with 0.
    int kmsEri = 0;
    if (!kmId.isNull() && !kmMaar(kmId.asInteger()).isZero() && IsKoduriigiTehing()) {
        // The special code is looked up as of the document date, or as of today while the document
        // has no date.
        QDate kuup = m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate();
        if (!kuup.isValid())
            kuup = QDate::currentDate();
        kmsEri = GetArtKmsEri(row.fieldByName(kArtId).asString(), kuup);
    }
    // Written only when it differs. Null counts as different, so a new row gets an explicit 0 and
    // an unchanged row is not touched.
    Field& eri = row.fieldByName(QStringLiteral("RIDA_KMS_ERI"));
    if (eri.isNull() || eri.asInteger() != kmsEri)
        setQuietly(eri, kmsEri);
    for (const char* name : {"KOLBLIK_KUNI", "PARTII_TOOTM_AEG"}) {
        Field& f = row.fieldByName(QLatin1String(name));
        // The date zero point stands for no date.
        if (!f.isNull() && f.asDate() == QDate(1899, 12, 30))
            setQuietly(f, QVariant());
    }
    // An id of 0 is stored as null, which leaves one way of saying that the row has no contract or
    // project of its own.
    for (const char* name : {"RIDA_LEPING_ID", "RIDA_PROJEKT_ID"}) {
        Field& f = row.fieldByName(QLatin1String(name));
        if (!f.isNull() && f.asInteger() == 0)
            setQuietly(f, QVariant());
    }
}

// KN_KOGUS is the coefficient times the quantity, and MYYGIKATE_PROTS the margin as a percentage
// of the unit price. With a sum of 120, a quantity of 10 and a last cost of 9, the unit price is
// 12 and the margin (12 - 9) * 100 / 12 = 25.
void TdmLDokDesktop::rowCalcFields(zq::db::DataSet& row) {
    const Field& koef = row.fieldByName(QStringLiteral("KN_YHIK_KOEF"));
    const Field& kogusField = row.fieldByName(QStringLiteral("KOGUS"));
    Field& knKogus = row.fieldByName(QStringLiteral("KN_KOGUS"));
    // Dividing by one changes no value; it brings the product to four decimals. If either factor
    // is null, the result is null and not zero.
    if (!koef.isNull() && !kogusField.isNull())
        knKogus.setAsDecimal((koef.asDecimal() * kogusField.asDecimal()).divided(zq::Decimal::fromInt(1), 4));
    else
        knKogus.clear();
    // Cleared first, so that each early return below leaves the margin empty instead of keeping
    // the one from an earlier calculation.
    Field& kate = row.fieldByName(QStringLiteral("MYYGIKATE_PROTS"));
    kate.clear();
    const zq::Decimal sood = row.fieldByName(QStringLiteral("KOKKU_SOOD_VAL")).asDecimal();
    const zq::Decimal kogus = kogusField.asDecimal();
    if (sood.isZero() || kogus.isZero())
        return;
    // A non-zero sum can still give a zero unit price at six decimals, for example 0.001 over
    // 10000, so the divisor is tested once more before the last division.
    const zq::Decimal yhik = sood.divided(kogus, 6);
    if (yhik.isZero())
        return;
    const zq::Decimal soetus = row.fieldByName(QStringLiteral("VIIMANE_OSTU_SOETUS")).asDecimal();
    // A cost above the price gives a negative margin: cost 15 at price 12 is -25.
    kate.setAsDecimal(((yhik - soetus) * zq::Decimal::fromInt(100)).divided(yhik, 4));
}

// Runs on a change of the item. The price search is silent, since the user did not ask for it, and
// its outcome does not affect the clearing below.
void TdmLDokDesktop::quLDokReadART_IDChange(Field& field) {
    zq::db::DataSet& row = *field.dataSet();
    if (OtsiMyygiHinda(kArtId))
        GetArtMyygiHind(kArtId, false);
    // Serial number and additional code described the previous item, so they are emptied whether
    // or not a price was found.
    for (const char* name : {"SERIAL_NUMBER", "ADDITIONAL_CODE"}) {
        Field& f = row.fieldByName(QLatin1String(name));
        if (!f.isNull())
            f.clear();
    }
}

// --- the sales price ---------------------------------------------------------------

QString TdmLDokDesktop::GetHinnaVeerg(bool byItemChange) {
    // Chooses the column that receives a found price, from the columns enabled in the form's grid.
    // An empty result means there is nowhere to put it, and OtsiMyygiHinda then refuses the
    // search.
    const zq::ui::TGridDesc* grid = m_form ? m_form->findGrid(QStringLiteral("L_DOK_READ")) : nullptr;
    if (!grid)
        return {};
    const zq::ui::TGridColDesc* val = grid->findColumn(kHindVal);
    const zq::ui::TGridColDesc* valKm = grid->findColumn(kHindValKm);
    const bool valOk = val && val->enabled;
    const bool valKmOk = valKm && valKm->enabled;
    // HIND_VAL comes first. Only on an item change does a formula on it make the choice go on to
    // HIND_VAL_KM.
    if (valOk && (!byItemChange || !hasFormula(val)))
        return kHindVal;
    if (!valKmOk)
        return valOk ? kHindVal : QString();
    if (!valOk)
        return kHindValKm;
    // Reached on an item change with both columns enabled and a formula on HIND_VAL. HIND_VAL_KM
    // is taken if it has no formula; if both have one, the choice falls back to HIND_VAL.
    return hasFormula(valKm) ? kHindVal : kHindValKm;
}

// The gate for a price search: an editable document of type MYA, open rows and an item on the
// current row. It changes nothing, so it can be asked beforehand.
bool TdmLDokDesktop::OtsiMyygiHinda(const QString& senderField) {
    const int state = GetState();
    if (!zq::docengine::editableState(state))
        return false;
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    if (!rows.isActive() || rows.fieldByName(kArtId).asString().trimmed().isEmpty())
        return false;
    if (m_quLDokHead->value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() != QStringLiteral("MYA"))
        return false;
    const bool byItem = senderField == kArtId;
    const QString column = GetHinnaVeerg(byItem);
    if (column.isEmpty())
        return false;
    // An item change obeys the ArtMuutOtsiHind setting. Any other sender must be the very column
    // the price goes to: with both columns enabled a request from HIND_VAL_KM is refused, because
    // the choice is HIND_VAL.
    return byItem ? ArtMuutOtsiHind : senderField == column;
}

// Returns true when a price was found, even if the row already held it. The gate is repeated here,
// so callers need not have asked it.
bool TdmLDokDesktop::GetArtMyygiHind(const QString& senderField, bool showMessages) {
    if (!OtsiMyygiHinda(senderField))
        return false;
    // On an item change the target has to be chosen; otherwise the gate has just proved that the
    // sender is the target.
    const QString target = senderField == kArtId ? GetHinnaVeerg(true) : senderField;
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    zq::db::QueryDataSet& head = *m_quLDokHead;
    auto headValue = [&](const char* name) { return head.value(QLatin1String(name)); };
    trKanne().ensureStarted();
    // The database procedure picks the price. Item and quantity come from the current row, the
    // remaining terms from the document head.
    const QVariant found = zq::db::selectValue(
        trKanne(),
        QStringLiteral("SELECT HIND FROM ART_MYYGI_HIND(:ART_ID, :PART_ID, :VAL_KOOD, :DOK_KUUP, :KOGUS, "
                       ":MAKSE_T_ID, :TARNE_T_ID, :LEPING_ID, :HK_ID)"),
        {{kArtId, rows.fieldByName(kArtId).asString().trimmed()},
         {QStringLiteral("PART_ID"), headValue("PART_ID")},
         {QStringLiteral("VAL_KOOD"), headValue("VAL_KOOD")},
         {QStringLiteral("DOK_KUUP"), headValue("DOK_KUUP")},
         {QStringLiteral("KOGUS"), rows.fieldByName(QStringLiteral("KOGUS")).asDecimal().toVariant()},
         {QStringLiteral("MAKSE_T_ID"), headValue("MAKSE_T_ID")},
         {QStringLiteral("TARNE_T_ID"), headValue("TARNE_T_ID")},
         {QStringLiteral("LEPING_ID"), headValue("LEPING_ID")},
         {QStringLiteral("HK_ID"), headValue("HK_ID")}});
    // No result and a price of zero are treated alike, as no price found, and the row keeps its
    // present price.
    const zq::Decimal hind = zq::Decimal::fromVariant(found).value_or(zq::Decimal());
    if (hind.isZero()) {
        if (showMessages)
            zq::util::getUserDialogs().Info(QStringLiteral("Ei leia artikli müügihinda"));
        return false;
    }
    zq::Decimal value = hind;
    // The found price is taken as one without VAT, so the column with VAT needs the row's rate:
    // 100 at a rate of 20 becomes 120.00. Without a VAT code there is no rate to add and the
    // search fails.
    if (target == kHindValKm) {
        const Field& kmId = rows.fieldByName(QStringLiteral("KM_ID"));
        if (kmId.isNull()) {
            if (showMessages)
                zq::util::getUserDialogs().Info(QStringLiteral("Rea käibemaksumäär väärtustamata"));
            return false;
        }
        const double maar = kmMaar(kmId.asInteger()).toDouble();
        value = zq::Decimal::fromDouble(zq::util::RoundCent(hind.toDouble() * (maar * 0.01 + 1)), 2);
    }
    Field& field = rows.fieldByName(target);
    // The row enters edit mode only if the price really changes. The field's change handler is
    // left in place here, unlike in setQuietly.
    if (!(field.asDecimal() == value) || field.isNull()) {
        if (!rows.isEditing())
            rows.edit();
        field.setAsDecimal(value);
    }
    return true;
}

// --- the VAT totals of the VAT lines ------------------------------------------------------

// The tax of reverse-charged lines of a domestic deal is left out of the
// tax totals; their bases count.
void TdmLDokDesktop::ArvutaKMReadKokku() {
    // Emptied before anything can return, so without an open source KMReadSum answers 0 for every
    // column.
    m_kmReadSums.clear();
    zq::db::QueryDataSet* km = KMSource();
    if (!km || !km->isActive())
        return;
    const bool domestic = IsKoduriigiTehing();
    // The document-wide answer, used for each line when the source has no KM_KMS_ERI column.
    const bool allReverse = domestic && m_poordKmItems;
    const bool hasEri = km->findField(QStringLiteral("KM_KMS_ERI")) != nullptr;
    // The walk moves the cursor of a dataset that may be on screen, so its position is kept and
    // its controls are held until restore, which runs on the normal and the failing path alike.
    const int at = km->recNo();
    km->disableControls();
    auto restore = [&] {
        if (at > 0 && km->recordCount() >= at)
            km->setRecNo(at);
        km->enableControls();
    };
    try {
        for (km->first(); !km->eof(); km->next()) {
            bool skipTax = allReverse;
            // On a domestic deal the line's own code overrides the document-wide answer: with code
            // 3 the tax is left out, with code 2 it counts even if m_poordKmItems is set.
            if (domestic && hasEri)
                skipTax = km->fieldByName(QStringLiteral("KM_KMS_ERI")).asInteger() > 2;
            // Added before the skip below, so the base counts for each line. Columns the source
            // does not have are passed over.
            for (const char* c : {"ALUNE_SUMMA", "ETTEM_ALUNE_SUMMA", "MAKSMATA_ALUNE_SUMMA"})
                if (const Field* f = km->findField(QLatin1String(c)))
                    m_kmReadSums[QLatin1String(c)] += f->asDecimal().toDouble();
            if (skipTax)
                continue;
            for (const char* c : {"MAKSU_SUMMA", "ETTEM_MAKSU_SUMMA", "MAKSMATA_MAKSU_SUMMA"})
                if (const Field* f = km->findField(QLatin1String(c)))
                    m_kmReadSums[QLatin1String(c)] += f->asDecimal().toDouble();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// A column that was never summed reads as 0, so callers need not know which columns the source
// had.
double TdmLDokDesktop::KMReadSum(const QString& column) const {
    auto it = m_kmReadSums.find(column);
    return it == m_kmReadSums.end() ? 0.0 : it->second;
}

} // namespace zq::stockdocs
