/*
 * Copies the rows a ledger module holds into four in-memory tables for display. The constructor
 * defines the columns and opens the tables once. After that each fill empties its table, writes
 * the rows with the controls disabled, sets the cursor and enables the controls again. Data flows
 * one way, from the module to the tables, and one table's fill does not touch the others, except
 * that partners and currency totals are filled together. After a change of partner the rows and
 * references therefore need their own refill. Column names are the contract: the names set in the
 * constructor must match those the fills write.
 */
#include "finance/subledger_ui/omresdatasets.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"

namespace zq::subledger {

namespace {

using zq::db::FieldType;

// The lists in the constructor fill this by position, so the order of the members matters.
// Trailing members may be left out: KUUP gives four values and becomes visible with size 250. A
// column that needs its own size must spell out the visibility before it, as P_KONTO_NR does with
// true, 10.
struct Column {
    const char* name;
    const char* caption;
    FieldType type;
    bool right;
    bool visible = true;
    // A text's length, as long as the stored column it comes from (the
    // prints make room for it).
    int size = 250;
};

// Opens the table as its last step, so one call has to bring all columns of a table.
void addColumns(zq::db::MemDataSet& t, std::initializer_list<Column> columns) {
    for (const Column& c : columns) {
        // Only text columns get a length. VAL_KOOD is made with 3, while the Integer and Numeric
        // columns pass 0 although their size member still holds 250.
        zq::db::Field& f =
            t.addField(QString::fromLatin1(c.name), c.type, c.type == FieldType::VarChar ? c.size : 0);
        if (c.type == FieldType::Numeric) {
            f.setScale(2);
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
        }
        // The captions hold letters outside ASCII, such as the ü in "Küsitud", and must be read as
        // UTF-8; Latin-1 would show two wrong characters for each. The column names are plain
        // ASCII, so Latin-1 is enough for them.
        f.setDisplayLabel(QString::fromUtf8(c.caption));
        if (c.right)
            f.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A hidden column such as HEAD_ID or ARVE_ID is still filled and can be read by name; only
        // its display is off.
        f.setVisible(c.visible);
    }
    t.open();
}

// An amount without a value becomes a null field, which keeps it distinct from a real 0.00.
QVariant optionalDecimal(const std::optional<zq::Decimal>& v) {
    return v ? v->toVariant() : QVariant();
}

// The same for types a QVariant can be built from directly, such as the integer keys. A Decimal
// has to go through toVariant and so has its own function above.
template <class T> QVariant optionalValue(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

// An invalid date is written as an empty variant, not as one that still carries the date type.
QVariant dateValue(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// Leaves the controls disabled on return. Each caller must call enableControls once after its last
// change, or the attached views stay frozen.
void reopenEmpty(zq::db::MemDataSet& t) {
    t.disableControls();
    t.emptyTable();
}

} // namespace

TOMResDataSets::TOMResDataSets()
    : m_pais(std::make_unique<zq::db::MemDataSet>())
    , m_read(std::make_unique<zq::db::MemDataSet>())
    , m_kokku(std::make_unique<zq::db::MemDataSet>())
    , m_ref(std::make_unique<zq::db::MemDataSet>()) {
    m_pais->setObjectName(QStringLiteral("dsAruPais"));
    m_ref->setObjectName(QStringLiteral("dsRefRead"));
    m_read->setObjectName(QStringLiteral("dsAruRead"));
    m_kokku->setObjectName(QStringLiteral("dsAruPaisKokku"));
    addColumns(*m_pais, {{"P_KONTO_NR", "Konto nr.", FieldType::VarChar, false, true, 10},
                         {"P_ALLKONTO_NR", "Ak. nr.", FieldType::Integer, true},
                         {"ALLKONTO_NIMI", "Allkonto nimi (partner)", FieldType::VarChar, false, true, 100},
                         {"P_VAL_KOOD", "Val   ", FieldType::VarChar, false, true, 3},
                         {"TASUDA", "Küsitud", FieldType::Numeric, true},
                         {"TASUTUD", "Makstud", FieldType::Numeric, true},
                         {"VOLG", "Saldo", FieldType::Numeric, true}});
    addColumns(*m_read, {{"KUUP", "Kuupäev", FieldType::Date, false},
                         {"RES_KUUP", "Mak.kuup.", FieldType::Date, false},
                         {"DOK_SUMMA", "Dok. summa", FieldType::Numeric, true},
                         {"KATTEKS", "Katteks", FieldType::Numeric, true},
                         {"ARVE_SALDO", "Arve saldo", FieldType::Numeric, true},
                         {"MAKSE_SALDO", "Makse saldo", FieldType::Numeric, true},
                         {"ARVE_ID", "Arve id", FieldType::Integer, true, false},
                         {"REA_SELGITUS", "Selgitus", FieldType::VarChar, false},
                         {"KANDE_NR", "Kanne", FieldType::Integer, true},
                         {"DOK_TYYP", "Dokument", FieldType::VarChar, false, true, 10},
                         {"DOK_TEG_NR", "-nr.", FieldType::VarChar, true, true, 25},
                         {"PROJEKT_ID", "Projekt", FieldType::Integer, true},
                         {"HEAD_ID", "HEAD_ID", FieldType::Integer, true, false},
                         {"REA_TYYP", "REA_TYYP", FieldType::Integer, true, false}});
    addColumns(*m_kokku, {{"VAL_KOOD", "Val", FieldType::VarChar, false, true, 3},
                          {"TASUDA", "Küsitud kokku", FieldType::Numeric, true},
                          {"TASUTUD", "Makstud kokku", FieldType::Numeric, true},
                          {"VOLG", "Saldo kokku", FieldType::Numeric, true}});
    addColumns(*m_ref, {{"P_LEPING_ID", "Leping", FieldType::Integer, false},
                        {"P_REF_ID", "Viide", FieldType::Integer, false},
                        {"SELGITUS", "Selgitus", FieldType::VarChar, false},
                        {"DOK_KUUP", "Dok. kuup.", FieldType::Date, false},
                        {"MAKSE_KUUP", "Tähtaeg", FieldType::Date, false},
                        {"TASUDA", "Küsitud", FieldType::Numeric, true},
                        {"TASUTUD", "Makstud", FieldType::Numeric, true},
                        {"VOLG", "Saldo", FieldType::Numeric, true},
                        {"PAEVI", "Tähtajani", FieldType::Integer, true}});
}

TOMResDataSets::~TOMResDataSets() = default;

// Fills the totals before the partners, so the totals already belong to the same read when the
// partner table's controls come back on.
void TOMResDataSets::fillPais(const TdmOMResBaas& m) {
    reopenEmpty(*m_kokku);
    for (const OMResKokku& k : m.PaisKokku()) {
        m_kokku->append();
        m_kokku->setValue(QStringLiteral("VAL_KOOD"), k.VAL_KOOD);
        m_kokku->setValue(QStringLiteral("TASUDA"), k.TASUDA.toVariant());
        m_kokku->setValue(QStringLiteral("TASUTUD"), k.TASUTUD.toVariant());
        m_kokku->setValue(QStringLiteral("VOLG"), k.VOLG.toVariant());
        m_kokku->post();
    }
    // The module's totals are read without a cursor of their own, so this table starts at its
    // first row.
    m_kokku->first();
    m_kokku->enableControls();

    reopenEmpty(*m_pais);
    for (const OMResPaisRida& r : m.Pais()) {
        m_pais->append();
        m_pais->setValue(QStringLiteral("P_KONTO_NR"), r.P_KONTO_NR);
        m_pais->setValue(QStringLiteral("P_ALLKONTO_NR"), optionalValue(r.P_ALLKONTO_NR));
        m_pais->setValue(QStringLiteral("ALLKONTO_NIMI"), r.ALLKONTO_NIMI);
        m_pais->setValue(QStringLiteral("P_VAL_KOOD"), r.P_VAL_KOOD);
        // An empty asked side stays blank, unlike the paid side below. With asked empty, paid
        // 40.00 and no balance, the line shows blank, 40.00 and -40.00.
        m_pais->setValue(QStringLiteral("TASUDA"), optionalDecimal(r.TASUDA));
        // An empty paid side is shown as nothing paid, an empty balance as
        // the difference of the two sides.
        const zq::Decimal tasutud = r.TASUTUD.value_or(zq::Decimal());
        m_pais->setValue(QStringLiteral("TASUTUD"), tasutud.toVariant());
        // A balance the module supplies is used as it is, even where it differs from asked less
        // paid. Only an empty one is worked out: asked 100.00 with paid empty gives paid 0.00 and
        // balance 100.00.
        m_pais->setValue(QStringLiteral("VOLG"),
                         r.VOLG ? r.VOLG->toVariant()
                                : (r.TASUDA.value_or(zq::Decimal()) - tasutud).toVariant());
        m_pais->post();
    }
    // The module counts its rows from 0 and the table its records from 1, so index 0 becomes
    // record 1. A negative index means no current partner. The upper end is not checked here, so
    // the module's index must lie within the rows just copied.
    if (m.PaisIndex() >= 0)
        m_pais->setRecNo(m.PaisIndex() + 1);
    else
        m_pais->first();
    m_pais->enableControls();
}

// Copies the rows the module holds at the moment, so the module must have read its current partner
// first. The four amounts of a row are plain values here, not optional ones, and a zero is written
// as zero.
void TOMResDataSets::fillRead(const TdmOMResBaas& m) {
    reopenEmpty(*m_read);
    for (const OMResReaRida& r : m.Read()) {
        m_read->append();
        m_read->setValue(QStringLiteral("KUUP"), dateValue(r.KUUP));
        m_read->setValue(QStringLiteral("RES_KUUP"), dateValue(r.RES_KUUP));
        m_read->setValue(QStringLiteral("DOK_SUMMA"), r.DOK_SUMMA.toVariant());
        m_read->setValue(QStringLiteral("KATTEKS"), r.KATTEKS.toVariant());
        m_read->setValue(QStringLiteral("ARVE_SALDO"), r.ARVE_SALDO.toVariant());
        m_read->setValue(QStringLiteral("MAKSE_SALDO"), r.MAKSE_SALDO.toVariant());
        m_read->setValue(QStringLiteral("ARVE_ID"), optionalValue(r.ARVE_ID));
        m_read->setValue(QStringLiteral("REA_SELGITUS"), r.REA_SELGITUS);
        m_read->setValue(QStringLiteral("KANDE_NR"), r.KANDE_NR);
        m_read->setValue(QStringLiteral("DOK_TYYP"), r.DOK_TYYP);
        m_read->setValue(QStringLiteral("DOK_TEG_NR"), r.DOK_TEG_NR);
        m_read->setValue(QStringLiteral("PROJEKT_ID"), optionalValue(r.PROJEKT_ID));
        // A HEAD_ID of 0 is written as null, so code that reads this column has to test for null
        // and not for 0.
        m_read->setValue(QStringLiteral("HEAD_ID"), r.HEAD_ID == 0 ? QVariant() : QVariant(r.HEAD_ID));
        m_read->setValue(QStringLiteral("REA_TYYP"), r.REA_TYYP);
        m_read->post();
    }
    if (m.ReadIndex() >= 0)
        m_read->setRecNo(m.ReadIndex() + 1);
    else
        m_read->first();
    m_read->enableControls();
}

// Takes the rows and the cursor directly, as the base module type used by the other two fills is
// not the one that keeps references.
void TOMResDataSets::fillRef(const std::vector<OResRefRida>& rows, int index) {
    reopenEmpty(*m_ref);
    for (const OResRefRida& r : rows) {
        m_ref->append();
        m_ref->setValue(QStringLiteral("P_LEPING_ID"), optionalValue(r.P_LEPING_ID));
        m_ref->setValue(QStringLiteral("P_REF_ID"), optionalValue(r.P_REF_ID));
        m_ref->setValue(QStringLiteral("SELGITUS"), r.SELGITUS);
        m_ref->setValue(QStringLiteral("DOK_KUUP"), dateValue(r.DOK_KUUP));
        m_ref->setValue(QStringLiteral("MAKSE_KUUP"), dateValue(r.MAKSE_KUUP));
        m_ref->setValue(QStringLiteral("TASUDA"), optionalDecimal(r.TASUDA));
        // Nothing paid shows as 0, an empty balance as asked less paid.
        const zq::Decimal tasutud = r.TASUTUD.value_or(zq::Decimal());
        m_ref->setValue(QStringLiteral("TASUTUD"), tasutud.toVariant());
        m_ref->setValue(QStringLiteral("VOLG"),
                        r.VOLG ? r.VOLG->toVariant()
                               : (r.TASUDA.value_or(zq::Decimal()) - tasutud).toVariant());
        m_ref->setValue(QStringLiteral("PAEVI"), optionalValue(r.PAEVI));
        m_ref->post();
    }
    // The index comes from the caller, so both ends are checked. With three rows, index 2 selects
    // record 3, while 3 or -1 falls back to the first record.
    if (index >= 0 && index < int(rows.size()))
        m_ref->setRecNo(index + 1);
    else
        m_ref->first();
    m_ref->enableControls();
}

// Removes rows only; the column definitions stay, so the next fill needs no setup. Each table gets
// its controls back before the next one is emptied.
void TOMResDataSets::clear() {
    for (zq::db::MemDataSet* t : {m_read.get(), m_ref.get(), m_pais.get(), m_kokku.get()}) {
        reopenEmpty(*t);
        t->enableControls();
    }
}

} // namespace zq::subledger
