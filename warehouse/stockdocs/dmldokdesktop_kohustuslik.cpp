// The mandatory entries of a stock document: what its screen form marks as
// mandatory and the document lacks, the partner's type and country, and the
// batch, serial-number and additional-code duties of the items. Nothing is
// changed but the row positions.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_lookups.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokfieldvalues.h"

namespace zq::stockdocs {

using zq::util::_;

namespace {

// These fields hold a warehouse id, for which the head check treats a stored 0 like an empty
// field. Names are compared exactly, case included.
bool isWarehouseField(const QString& name) {
    return name == QLatin1String("LAHTE_LADU") || name == QLatin1String("SIHT_LADU") ||
           name == QLatin1String("STORAGE_WAREHOUSE_ID");
}

// Several rows that lack the same column give one line. The list keeps the order in which the gaps
// were first met.
void addOnce(QStringList& list, const QString& line) {
    if (!list.contains(line))
        list.append(line);
}

// The form's table of that system name when it is shown and filled in by hand.
const zq::ui::TGridDesc* manualGrid(const zq::ui::LDokForm& form, const char* sysName) {
    const zq::ui::TGridDesc* grid = form.findGrid(QLatin1String(sysName));
    return grid && grid->visible && grid->manual ? grid : nullptr;
}

} // namespace

// Gaps are appended to the caller's list and nothing clears it, so an entry already there makes
// the answer false even when the checks add none. The early returns answer by the same rule. The
// helpers below use m_form without testing it and depend on the test made here.
bool TdmLDokDesktop::CheckKohustuslikud(QStringList& missing) {
    // An empty description is what a type without a screen form of its own
    // carries: there is nothing the company asked for.
    if (!m_form || (m_form->Controls().Count() == 0 && m_form->Grids().Count() == 0))
        return missing.isEmpty();
    zq::db::DataSet* head = GetDataSetByName(QString());
    if (!head || !head->isActive())
        return missing.isEmpty();
    kohustuslikPartner(*head, missing);
    kohustuslikPead(*head, missing);
    kohustuslikRead(*head, missing);
    kohustuslikKM(missing);
    return missing.isEmpty();
}

// A document without a partner adds nothing here. If the form marks the partner field as
// mandatory, the head check reports it.
void TdmLDokDesktop::kohustuslikPartner(zq::db::DataSet& head, QStringList& missing) {
    const int partId = intOf(head, "PART_ID");
    if (partId <= 0)
        return;
    // A partner whose person type was never determined has it empty (or -1).
    const QVariant tyyp = preparedValue(QStringLiteral("SELECT ISIKU_TYYP FROM PARTNER WHERE PART_ID = :ID"),
                                        {{QStringLiteral("ID"), partId}});
    // preparedValue also gives a null value when the query finds no row, so a partner id without
    // its record is reported as lacking the type.
    if (tyyp.isNull() || tyyp.toInt() == -1)
        missing.append(_("Partneri tüüp"));
    // The place of business goes into the country lookup together with the partner. An id above 0
    // also changes the wording, so that the user knows which address to correct.
    const int kohtId = intOf(head, "PART_KOHT_ID");
    const QString riik = Lookups().GetPartnerRiigiKood(partId, kohtId);
    if (!zq::maindata::TdmMainData::IsRiigiKoodText(riik))
        missing.append(_("Partneri ") + (kohtId > 0 ? _("(tegevuskoha) ") : QString()) +
                       _("andmetes asukohariik"));
}

void TdmLDokDesktop::kohustuslikPead(zq::db::DataSet& head, QStringList& missing) {
    const zq::ui::TFormControls& controls = m_form->Controls();
    for (int i = 0; i < controls.Count(); ++i) {
        const zq::ui::TFormControlDesc& c = *controls.Get(i);
        // A disabled control is skipped because nobody can type into it, unless a formula fills
        // it: then an empty result is still a gap. A formula of blanks alone counts as none.
        if (!c.visible || !c.required || (!c.enabled && c.formula.trimmed().isEmpty()))
            continue;
        const zq::db::Field* f = head.findField(c.fieldName);
        if (!f)
            continue;
        // A LAHTE_LADU of 0 is reported, while a 0 in a field that is not a warehouse passes. Text
        // that is empty but not null passes too.
        if (f->isNull() || (isWarehouseField(c.fieldName) && f->asInteger() == 0))
            missing.append(c.caption);
    }
}

void TdmLDokDesktop::kohustuslikRead(zq::db::DataSet& head, QStringList& missing) {
    const zq::ui::TGridDesc* grid = manualGrid(*m_form, "L_DOK_READ");
    zq::db::DataSet* rows = grid ? GetDataSetByName(QStringLiteral("L_DOK_READ")) : nullptr;
    if (!rows || !rows->isActive() || rows->isEmpty())
        return;
    // This switch of the head affects the batch duty alone; serial numbers and additional codes
    // are asked for without it.
    const bool muudabLadu = intOf(head, "MUUDAB_LADU") > 0;
    // The columns the scan looks at: shown, usable and a row field.
    std::vector<const zq::ui::TGridColDesc*> columns;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const zq::ui::TGridColDesc* c = grid->Columns().Get(i);
        // The required mark is not tested yet, since an item can make an unmarked column
        // mandatory. The findField test matters for the scan, which fetches these columns by name.
        if (c->visible && c->enabled && rows->findField(c->fieldName))
            columns.push_back(c);
    }
    int firstMissing = -1;
    rows->first();
    while (!rows->eof()) {
        // The item's duties are read once per row, and only when needed.
        bool artRead = false;
        // Null is also a valid answer (no item code, or none found), so artRead and not the
        // pointer tells whether the lookup was made.
        const zq::journal::ArtData* art = nullptr;
        const auto item = [&]() {
            if (!artRead) {
                const QString artId = rows->value(QStringLiteral("ART_ID")).toString().trimmed();
                art = artId.isEmpty() ? nullptr : Caches().GetArtData(artId);
                artRead = true;
            }
            return art;
        };
        const bool kogusNotZero = !rows->fieldByName(QStringLiteral("KOGUS")).asDecimal().isZero();
        for (const zq::ui::TGridColDesc* c : columns) {
            const zq::db::Field& f = rows->fieldByName(c->fieldName);
            const bool snNum = c->fieldName == QLatin1String("SN_NUM");
            // A batch number of exactly two spaces counts as not entered.
            if (!f.isNull() && !(snNum && f.asString() == QLatin1String("  ")))
                continue;
            // A column the form requires counts even at zero quantity; the item's duties need a
            // non-zero one. With KOGUS 5 and MUUDAB_LADU 0, an empty SN_NUM of a batch item
            // passes, but an empty SERIAL_NUMBER of an item that demands one is reported.
            bool counts = c->required;
            if (!counts && snNum)
                counts = muudabLadu && kogusNotZero && item() && item()->PARTII_KOHUSTUSLIK;
            else if (!counts && c->fieldName == QLatin1String("SERIAL_NUMBER"))
                counts = kogusNotZero && item() && item()->SERIAL_NUMBER_MANDATORY;
            else if (!counts && c->fieldName == QLatin1String("ADDITIONAL_CODE"))
                counts = kogusNotZero && item() && item()->ADDITIONAL_CODE_MANDATORY;
            if (!counts)
                continue;
            addOnce(missing, grid->caption + QStringLiteral(": ") + c->caption);
            if (firstMissing < 0)
                firstMissing = rows->recNo();
        }
        rows->next();
    }
    // The scan ends past the last row, so the cursor is put on the first row with a gap, or on the
    // first row when there is none. The position before the check is not restored.
    if (firstMissing > 0)
        rows->setRecNo(firstMissing);
    else
        rows->first();
}

// Works like the row scan, but no item duties apply: the form's required mark alone decides, so it
// is already tested when the columns are chosen, and just a null value is a gap.
void TdmLDokDesktop::kohustuslikKM(QStringList& missing) {
    const zq::ui::TGridDesc* grid = manualGrid(*m_form, "L_DOK_KM");
    zq::db::DataSet* lines = grid ? GetDataSetByName(QStringLiteral("L_DOK_KM")) : nullptr;
    if (!lines || !lines->isActive() || lines->isEmpty())
        return;
    std::vector<const zq::ui::TGridColDesc*> columns;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const zq::ui::TGridColDesc* c = grid->Columns().Get(i);
        if (c->visible && c->enabled && c->required && lines->findField(c->fieldName))
            columns.push_back(c);
    }
    int firstMissing = -1;
    lines->first();
    while (!lines->eof()) {
        for (const zq::ui::TGridColDesc* c : columns) {
            if (!lines->fieldByName(c->fieldName).isNull())
                continue;
            addOnce(missing, grid->caption + QStringLiteral(": ") + c->caption);
            if (firstMissing < 0)
                firstMissing = lines->recNo();
        }
        lines->next();
    }
    if (firstMissing > 0)
        lines->setRecNo(firstMissing);
    else
        lines->first();
}

} // namespace zq::stockdocs
