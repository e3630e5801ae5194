// A new stock document from its base: the head field by field, the rows in
// the base's order, the purchase extra costs and the attachments, each only
// where the new type's screen form lets the field take a copied value.
#include "warehouse/stockdocs/ldokderive.h"
#include "warehouse/stockdocs/ldokfieldvalues.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QDate>

namespace zq::stockdocs {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::maindata::TdmMainData;

// The form is asked about the target's field, not the source's, so a copy between two names
// depends on whether the receiving field is an input. Without a form nothing is copied.
void CopyDokFieldValue(const Field& source, Field& target, const zq::ui::TDocFormDesc* form,
                       const QString& tableName, bool clearWhenNull) {
    if (source.isNull() && !clearWhenNull)
        return;
    if (!form || !form->IsFieldInput(target.fieldName(), tableName))
        return;
    if (source.isNull())
        target.clear();
    else
        target.setValue(source.value());
}

namespace {

const QString kHead;
const QString kRows = QStringLiteral("L_DOK_READ");
const QString kLisa = QStringLiteral("L_LISA_KULUD");

// Text of spaces only counts as not filled, and so does a field the dataset lacks.
bool filled(const Field* f) {
    return f && !f->isNull() && !f->asString().trimmed().isEmpty();
}

bool nonZero(const Field* f) {
    return f && !f->isNull() && !f->asDecimal().isZero();
}

// Carries out one derivation from the base s to the target t. It keeps references to both engines,
// the derivation and the lookups, so they must outlive it. The order options are turned into flags
// once, in the constructor, and the steps of run() read those flags together with the kind of
// derivation.
class Deriver {
public:
    Deriver(TdmLDokDesktop& target, int newOpt, TdmLDokDesktop& base, int baseOpt,
            const TLDokDerivation& kind, zq::warehouse::TdmOtsijaLadu& lookups, bool keerulineMakseT)
        : t(target)
        , s(base)
        , how(kind)
        , otsija(lookups)
        , keeruline(keerulineMakseT)
        , form(target.FormDesc())
        , b(baseOpt)
        , n(newOpt) {
        // A new option of 0 or below leaves all three relation flags false. Otherwise at most one
        // becomes true: delivery wins over follower, and follower over offerToOrder.
        if (n > 0) {
            delivery = zq::util::IsTellOptDelivery(b, n);
            follower = !delivery && zq::util::IsTellOptFollower(b, n);
            offerToOrder = !delivery && !follower && b == 24 && (n == 1 || n == 2 || n == 5);
        }
        // This depends on the base alone, so it is set even when the new option is 0.
        baseIsOrder = b == 1 || b == 3;
    }

    void run(TLDokDeriveResult& result) {
        QueryDataSet& head = t.quLDokHead();
        if (!head.isEditing())
            head.edit();
        // The head goes before the rows because currency() sets kordaja on the way, and copyRow()
        // multiplies the row amounts by it. With the rows first, the prices of a base in an
        // expired currency would be copied unconverted.
        copyHeadFields();
        head.post();
        copyRows();
        copyExtraCosts();
        // A counter transaction gets none of these even when it is a process step.
        if (how.processStep && !how.counter)
            t.CopyManusedToLDok(s.GetOpenHeadId(), t.GetOpenHeadId());
        result.kordaja = kordaja;
    }

private:
    // Both lookups can give null when a head has no such field, so callers test the result before
    // using it.
    Field* th(const char* name) const { return t.quLDokHead().findField(QLatin1String(name)); }
    Field* sh(const char* name) const { return s.quLDokHead().findField(QLatin1String(name)); }
    // Without a form no field is settable, in the head or in the rows.
    bool settable(const char* name, const QString& table = kHead) const {
        return form && form->IsFieldInput(QLatin1String(name), table);
    }
    // Copies the base's head field into the new head's field of the name.
    void copy(const char* from, const char* to = nullptr, bool clearWhenNull = false) {
        const Field* src = sh(from);
        Field* dst = th(to ? to : from);
        if (src && dst)
            CopyDokFieldValue(*src, *dst, form, kHead, clearWhenNull);
    }
    // Writes without asking the form, unlike copy(). A caller that has to respect the form tests
    // settable() first.
    void set(const char* name, const QVariant& value) {
        if (Field* f = th(name))
            f->setValue(value);
    }

    void copyHeadFields() {
        QueryDataSet& head = t.quLDokHead();
        if (how.processStep) {
            if (intOf(s.quLDokHead(), "TEHING_ID") > 0)
                set("TEHING_ID", s.quLDokHead().value(QStringLiteral("TEHING_ID")));
            if (!how.telSeisNimi.isEmpty())
                set("TEL_SEIS_NIMI", how.telSeisNimi);
        }
        // The date is settled before the currency and the price list, since both are chosen for
        // the new document's DOK_KUUP. Moved further down, they would be checked against the date
        // the document was created with.
        headDate();
        if (!how.counter) {
            for (const char* f : {"PART_ID", "PART_KOHT_ID", "ISIK_ID", "AGENT_ID"})
                copy(f);
        } else {
            // A counter transaction takes its partner and location from the derivation instead of
            // the base. An id of 0 leaves what the target already holds.
            if (how.partId > 0 && settable("PART_ID"))
                set("PART_ID", how.partId);
            if (how.partKohtId > 0 && settable("PART_KOHT_ID"))
                set("PART_KOHT_ID", how.partKohtId);
        }
        currency(head.value(QStringLiteral("DOK_KUUP")).toDate());
        if (!how.counter) {
            for (const char* f : {"MAKSE_T_ID", "TARNE_T_ID", "W_TRANSPORT_METHODS_ID", "TRANSPORT_NOTES"})
                copy(f);
            const int hkId = intOf(s.quLDokHead(), "HK_ID");
            if (hkId > 0 && settable("HK_ID")) {
                // The base's price list may have a replacement at the new date. A result of 0 or
                // below means there is none, and the base's own list is kept: list 12 with a
                // result of 0 stays 12, with a result of 15 it becomes 15.
                const int asendus = otsija.GetAsendusHinnakiri(
                    hkId, &t.trKanne(), head.value(QStringLiteral("DOK_KUUP")).toDate());
                set("HK_ID", asendus > 0 ? asendus : hkId);
            }
        }
        // A copy is not tied to its base. The other kinds, the counter transaction included, store
        // the base's head id.
        if (!how.copy) {
            set("ALUSDOK_ID", s.GetOpenHeadId());
            set("ALUSDOK_KLASS", 2);
        }
        warehouses();
        if (!how.counter)
            for (const char* f : {"LEPING_ID", "PROJEKT_ID", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
                copy(f);
        // These are copied for every kind of derivation, the counter transaction too.
        for (const char* f : {"L_DOK_KIRJELDUS1", "L_DOK_KIRJELDUS2", "L_DOK_KIRJELDUS3", "SOODUSTUS"})
            copy(f);
        selgitus();
        if (!how.counter)
            for (const char* f : {"VIITENUMBER", "OSTU_VIIDE", "LOG_RING_KOOD"})
                copy(f);
        alusTellimus();
        if (delivery || follower || (how.processStep && !how.counter))
            for (const char* f : {"TARNETAHTAEG", "KAUBA_ALUSED", "KAUBA_KASTID", "KAUBA_KASTID_2"})
                copy(f);
        if (!how.counter && !how.copy) {
            for (const char* f : {"PV_ID", "STORAGE_WAREHOUSE_ID", "STORAGE_ADDRESS_ID"})
                copy(f);
            // The address text follows its id: it is written when the form takes the id, without
            // asking about the text field itself.
            if (intOf(s.quLDokHead(), "STORAGE_ADDRESS_ID") > 0 && settable("STORAGE_ADDRESS_ID") &&
                sh("STORAGE_ADDRESS"))
                set("STORAGE_ADDRESS", s.quLDokHead().value(QStringLiteral("STORAGE_ADDRESS")));
        }
    }

    // Finds a date that should replace the target's own. Only a delivery from type 1 and a
    // follower from 7 to 8 can have one; otherwise d stays invalid and the target's date is left
    // alone.
    void headDate() {
        DataSet& bh = s.quLDokHead();
        QDate d;
        const QDate own = t.quLDokHead().value(QStringLiteral("DOK_KUUP")).toDate();
        if (delivery && b == 1) {
            const QDate tahtaeg = bh.value(QStringLiteral("TARNETAHTAEG")).toDate();
            const int partId = intOf(bh, "PART_ID");
            // The delivery deadline is used only when it is today or later and differs from the
            // document's own date, and the partner's setting is asked last. A deadline that passed
            // yesterday therefore leaves the own date in place.
            if (tahtaeg.isValid() && partId > 0 && tahtaeg >= QDate::currentDate() && tahtaeg != own &&
                otsija.GetTellTarnetahtaegTapne(partId, &s.trKanne()))
                d = tahtaeg;
        } else if (follower && b == 7 && n == 8) {
            // Rule 1 takes the base's date. Rule 2 takes the date of the order behind the base,
            // and only when one is found and its option is 5. Any other rule changes nothing.
            const int rule = otsija.GetEdiArvekuupVvkStl(intOf(bh, "PART_ID"), &s.trKanne());
            if (rule == 1) {
                d = bh.value(QStringLiteral("DOK_KUUP")).toDate();
            } else if (rule == 2) {
                int tellOpt = 0;
                QDate kuup;
                if (otsija.GetAlusTellimus(s.GetOpenHeadId(), &s.trKanne(), &tellOpt, &kuup) > 0 &&
                    tellOpt == 5)
                    d = kuup;
            }
        }
        if (!d.isValid())
            return;
        set("DOK_KUUP", d);
        // DOK_KUUP was written without asking the form, but the second date follows only where the
        // form takes it.
        if (settable("DOK_KUUP_2"))
            set("DOK_KUUP_2", d);
    }

    // A base without a currency leaves the target's currency as it is and the factor at 1. A
    // currency still valid at the date is copied through the form. An expired one is replaced
    // directly, whatever the form says, and only then does kordaja change.
    void currency(const QDate& date) {
        const Field* val = sh("VAL_KOOD");
        if (!val || val->isNull())
            return;
        const QString kood = val->asString().trimmed();
        if (zq::maindata::TCurrency::IsValuutaKehtiv(kood, date)) {
            copy("VAL_KOOD");
            return;
        }
        set("VAL_KOOD", zq::maindata::TCurrency::GetKehtivValuuta(kood, date));
        kordaja = zq::maindata::TCurrency::GetEekEurKordaja(kood, date);
    }

    // Null and 0 both count as no warehouse. A counter transaction swaps the sides: a base that
    // moved goods from 3 to 7 gives one from 7 to 3. For the other kinds, a base with only one
    // side may also fill the opposite side, but only if the target's field on the base's side is
    // still null, for example because the form does not take it.
    void warehouses() {
        const Field* lahte = sh("LAHTE_LADU");
        const Field* siht = sh("SIHT_LADU");
        const bool baseLahte = lahte && !lahte->isNull() && lahte->asInteger() != 0;
        const bool baseSiht = siht && !siht->isNull() && siht->asInteger() != 0;
        if (how.counter ? baseSiht : baseLahte)
            copy(how.counter ? "SIHT_LADU" : "LAHTE_LADU", "LAHTE_LADU");
        if (how.counter ? baseLahte : baseSiht)
            copy(how.counter ? "LAHTE_LADU" : "SIHT_LADU", "SIHT_LADU");
        if (how.counter)
            return;
        // A one-sided base moves its goods on from the side it has.
        if (baseLahte && !baseSiht && th("LAHTE_LADU") && th("LAHTE_LADU")->isNull())
            copy("LAHTE_LADU", "SIHT_LADU");
        else if (baseSiht && !baseLahte && th("SIHT_LADU") && th("SIHT_LADU")->isNull())
            copy("SIHT_LADU", "LAHTE_LADU");
    }

    void selgitus() {
        DataSet& bh = s.quLDokHead();
        const QString baseText = bh.value(QStringLiteral("SELGITUS")).toString().trimmed();
        // The base's text is taken over unchanged here and no reference to the base is added. For
        // a process step with complex payment terms this holds even when the base's text is empty;
        // the related types need a text.
        if (!how.counter && !how.copy &&
            ((keeruline && how.processStep) ||
             ((delivery || follower || offerToOrder) && !baseText.isEmpty()))) {
            copy("SELGITUS");
            return;
        }
        // Otherwise the target's own text comes first. A copy falls back on the base's text only
        // when the target has none.
        QString text = t.quLDokHead().value(QStringLiteral("SELGITUS")).toString().trimmed();
        if (text.isEmpty() && how.copy)
            text = baseText;
        if (!how.copy) {
            if (!text.isEmpty())
                text += u' ';
            // A target text "Kiire" and a base named "Arve" with number 12 give "Kiire Alus: Arve
            // nr 12" followed by the base's date.
            text += QStringLiteral("Alus: ") + bh.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed() +
                    QStringLiteral(" nr ") + bh.value(QStringLiteral("DOK_TEG_NR")).toString().trimmed() +
                    u' ' + bh.fieldByName(QStringLiteral("DOK_KUUP")).asString();
        }
        set("SELGITUS", text);
    }

    // A delivery is made from the order itself, so the base's own number becomes the order number.
    // A follower hands on the number its base already carries.
    void alusTellimus() {
        if (delivery)
            copy("DOK_TEG_NR", "ALUS_TELL_TEG_NR");
        else if (follower)
            copy("ALUS_TELL_TEG_NR");
        else if (how.processStep && !how.counter) {
            // A process step prefers the order number stored in the base and uses the base's own
            // number only when none is stored and the base is an order.
            const Field* alus = sh("ALUS_TELL_TEG_NR");
            copy(!filled(alus) && baseIsOrder ? "DOK_TEG_NR" : "ALUS_TELL_TEG_NR", "ALUS_TELL_TEG_NR");
        }
    }

    // --- rows ---------------------------------------------------------------------------------

    void copyRows() {
        QueryDataSet& src = s.quLDokRead();
        if (!src.isActive())
            return;
        // The base belongs to the caller, so its current row is remembered and restored. The
        // destructor does this also when copying a row throws, and skips it if the dataset was
        // closed meanwhile.
        const zq::db::Bookmark mark = src.bookmark();
        struct Back {
            QueryDataSet& ds;
            zq::db::Bookmark mark;
            ~Back() {
                if (ds.isActive())
                    ds.gotoBookmark(mark);
            }
        } back{src, mark};
        for (src.first(); !src.eof(); src.next())
            copyRow(src);
    }

    void rowCopy(const DataSet& src, DataSet& dst, const char* from, const char* to = nullptr,
                 bool clearWhenNull = false) {
        const Field* a = src.findField(QLatin1String(from));
        Field* z = dst.findField(QLatin1String(to ? to : from));
        if (a && z)
            CopyDokFieldValue(*a, *z, form, kRows, clearWhenNull);
    }
    bool rowSettable(const char* name) const { return settable(name, kRows); }

    void copyRow(QueryDataSet& src) {
        QueryDataSet& dst = t.quLDokRead();
        dst.append();
        rowCopy(src, dst, "ART_ID");
        rowCopy(src, dst, "LISASTR");
        // The unit is written without asking the form, but only when the base row has one, so a
        // blank unit never overwrites the target's.
        if (filled(src.findField(QStringLiteral("YHIK"))) && dst.findField(QStringLiteral("YHIK")))
            dst.setValue(QStringLiteral("YHIK"), src.value(QStringLiteral("YHIK")));
        rowCopy(src, dst, "ART_RIIGI_KOOD_P");
        // Source and target fields are chosen separately, so a KOGUS of 5 can land in KOGUS_2 when
        // the form takes that one. KOGUS_2 is the source only when KOGUS is null; a KOGUS of 0
        // still counts as a value.
        const char* qtyTarget = rowSettable("KOGUS_2") ? "KOGUS_2" : "KOGUS";
        const Field* kogus = src.findField(QStringLiteral("KOGUS"));
        const char* qtySource = kogus && !kogus->isNull() ? "KOGUS" : "KOGUS_2";
        // The quantity is written before the price and discount here, but after them for a counter
        // transaction.
        if (!how.counter)
            rowCopy(src, dst, qtySource, qtyTarget);
        const Field* hind = src.findField(QStringLiteral("HIND_VAL"));
        // With a kordaja of 0.5 a price of 10 is written as 5. A zero or missing price is left
        // out, so the target keeps the price it has.
        if (rowSettable("HIND_VAL") && nonZero(hind))
            dst.setValue(QStringLiteral("HIND_VAL"), (hind->asDecimal() * kordaja).toVariant());
        rowCopy(src, dst, "SOODUSTUS");
        if (how.counter)
            rowCopy(src, dst, qtySource, qtyTarget);
        // The discounted total is copied only where the form does not take the price, so a row
        // never gets both from its base.
        if (!how.counter && !rowSettable("HIND_VAL")) {
            const Field* kokku = src.findField(QStringLiteral("KOKKU_SOOD_VAL"));
            if (rowSettable("KOKKU_SOOD_VAL") && nonZero(kokku))
                dst.setValue(QStringLiteral("KOKKU_SOOD_VAL"), (kokku->asDecimal() * kordaja).toVariant());
        }
        if (!how.counter)
            for (const char* f :
                 {"RIDA_LEPING_ID", "RIDA_PROJEKT_ID", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
                rowCopy(src, dst, f);
        // True for process steps as well, since they are neither counter transactions nor copies.
        const bool plain = !how.counter && !how.copy;
        if (plain) {
            rowCopy(src, dst, "LISASTR2");
            rowCopy(src, dst, "NOTE");
            if (keeruline)
                rowCopy(src, dst, "PARITOLU_PIIRKOND");
            rowCopy(src, dst, "HULGI_PAK_KOGUS");
        }
        batchFields(src, dst, plain);
        if (plain) {
            rowCopy(src, dst, "SERIAL_NUMBER");
            rowCopy(src, dst, "ADDITIONAL_CODE");
        }
        tellReaNum(src, dst, plain);
        dst.post();
    }

    // Copies batch data by the first of three cases that fits. A batch number already in the new
    // row rules out the first two, so its details are not mixed with the base's.
    void batchFields(const DataSet& src, DataSet& dst, bool plain) {
        const QString srcSn = src.findField(QStringLiteral("SN_NUM"))
                                  ? src.value(QStringLiteral("SN_NUM")).toString()
                                  : QString();
        const Field* dstSnField = dst.findField(QStringLiteral("SN_NUM"));
        const QString dstSn = dstSnField && !dstSnField->isNull() ? dstSnField->asString() : QString();
        static const char* const kBatch[] = {"KOLBLIK_KUNI", "PARTII_TOOTM_AEG", "PARTII_EAN",
                                             "PARTII_LISAINFO"};
        if (!srcSn.trimmed().isEmpty() && dstSn.isEmpty()) {
            rowCopy(src, dst, "SN_NUM");
            // The details belong to the batch number just copied, so a detail the base lacks is
            // cleared in the target where the form allows it.
            for (const char* f : kBatch)
                rowCopy(src, dst, f, nullptr, true);
        } else if (plain && intOf(s.quLDokHead(), "MUUDAB_LADU") == 1 &&
                   intOf(t.quLDokHead(), "MUUDAB_LADU") == 0 && dstSn.isEmpty()) {
            // No batch number comes along here, so a detail the base lacks leaves the target's
            // value alone.
            for (const char* f : kBatch)
                rowCopy(src, dst, f);
        } else if (plain && keeruline && how.processStep &&
                   (dstSn.isEmpty() || dstSn == QLatin1String("  "))) {
            rowCopy(src, dst, "KOLBLIK_KUNI");
        }
    }

    void tellReaNum(const DataSet& src, DataSet& dst, bool plain) {
        Field* tell = dst.findField(QStringLiteral("TELL_REA_NUM"));
        if (!tell)
            return;
        const int readId = intOf(src, "L_DOK_READ_ID");
        const Field* srcTell = src.findField(QStringLiteral("TELL_REA_NUM"));
        // In this branch a relation between the types is required: a delivery looks up the number
        // of the base row, and a follower hands on the stored one, or 0 when there is none.
        // Unrelated types leave the field untouched.
        if (!plain || !keeruline) {
            if (delivery)
                tell->setValue(otsija.GetLDokReaNum(readId, &s.trKanne()));
            else if (follower)
                tell->setValue(srcTell && !srcTell->isNull() ? srcTell->asInteger() : 0);
            return;
        }
        // Here it only matters whether the base is an order, not how the two types relate. A
        // missing number leaves the field as it is instead of writing 0.
        if (baseIsOrder)
            tell->setValue(otsija.GetLDokReaNum(readId, &s.trKanne()));
        else if (srcTell && !srcTell->isNull())
            tell->setValue(srcTell->asInteger());
    }

    // --- extra costs --------------------------------------------------------------------------

    void copyExtraCosts() {
        if (how.counter || how.copy || !keeruline)
            return;
        // Costs move only from a base whose MUUDAB_LADU is 0 to a target where it is above 0.
        // Between two documents that both have it set, they stay with the base.
        if (intOf(s.quLDokHead(), "MUUDAB_LADU") != 0 || intOf(t.quLDokHead(), "MUUDAB_LADU") <= 0)
            return;
        QueryDataSet& src = s.quLDokLisa();
        if (!src.isActive() || !form)
            return;
        const zq::ui::TGridDesc* grid = form->findGrid(kLisa);
        // The form must show the grid, let it be filled by hand and take the amount; otherwise no
        // cost row is made at all.
        if (!grid || !grid->visible || !grid->manual || !settable("LISA_SOETUSE_LISAKULUD", kLisa))
            return;
        QueryDataSet& dst = t.quLDokLisa();
        if (!dst.isActive())
            return;
        for (src.first(); !src.eof(); src.next()) {
            const Field& amount = src.fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD"));
            // Only amounts above 0 make a row; null, zero and negative ones are passed over.
            if (amount.isNull() || amount.asDecimal() <= zq::Decimal())
                continue;
            dst.append();
            dst.setValue(QStringLiteral("LISA_SOETUSE_LISAKULUD"), amount.value());
            for (const char* f : {"LISA_DOK_TEG_NIMI", "PART_ID", "PART_NIMI"}) {
                const Field* a = src.findField(QLatin1String(f));
                Field* z = dst.findField(QLatin1String(f));
                // The amount was cleared with the form before the loop, while these fields are
                // asked about one by one and may stay empty in the new row.
                if (a && z)
                    CopyDokFieldValue(*a, *z, form, kLisa, false);
            }
            dst.post();
        }
    }

    TdmLDokDesktop& t;
    TdmLDokDesktop& s;
    const TLDokDerivation& how;
    zq::warehouse::TdmOtsijaLadu& otsija;
    bool keeruline;
    // May be null. Then the copies through the form do nothing, while the values written by set()
    // still reach the head.
    const zq::ui::LDokForm* form;
    int b, n;
    bool delivery = false, follower = false, offerToOrder = false, baseIsOrder = false;
    zq::Decimal kordaja = zq::Decimal::fromInt(1);
};

} // namespace

TLDokDeriveResult DeriveLDok(TdmLDokDesktop& target, int newTellOpt, TdmLDokDesktop& base, int baseTellOpt,
                             const TLDokDerivation& how, zq::warehouse::TdmOtsijaLadu& otsija,
                             bool keerulineMakseT) {
    TLDokDeriveResult result;
    // The warnings of the copy are told once at the end.
    struct Attach {
        TdmLDokDesktop& engine;
        QStringList* before;
        // Puts the engine's earlier list back on return and also when the derivation throws.
        // Without it the engine would keep a pointer to the list inside result, which is gone by
        // then.
        ~Attach() { engine.ProblemList = before; }
    } attach{target, target.ProblemList};
    target.ProblemList = &result.problems;
    Deriver(target, newTellOpt, base, baseTellOpt, how, otsija, keerulineMakseT).run(result);
    result.problems.sort();
    result.problems.removeDuplicates();
    return result;
}

} // namespace zq::stockdocs
