// The field rules of the rows and the running totals of a stock document:
// every row change recomputes the row's amounts, the taxable amounts by VAT
// rate and special code, and the head's totals.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/autopost/postingfunctions.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/formdesc_ldok.h"

#include <iterator>
#include <utility>

namespace zq::stockdocs {

namespace {

const zq::Decimal kSada = zq::Decimal::fromInt(100);
const zq::Decimal kYks = zq::Decimal::fromInt(1);

zq::Decimal cents(const zq::Decimal& v) {
    return v.divided(kYks, 2);
}

zq::Decimal dec(const zq::db::DataSet& ds, const char* name) {
    return ds.fieldByName(QLatin1String(name)).asDecimal();
}

} // namespace

zq::Decimal TKMMaksustatav::kmVal() const {
    return cents(kmMaksustVal * maar).divided(kSada, 2);
}

zq::Decimal TKMMaksustatav::km() const {
    return cents(kmMaksust * maar).divided(kSada, 2);
}

void TKMMaksustatav::clearSums() {
    kmMaksust = kmMaksustVal = ettemKmMaksust = ettemKmMaksustVal = maksmataKmMaksust =
        maksmataKmMaksustVal = {};
}

zq::Decimal TdmLDokDesktop::kmMaar(int kmId) {
    if (kmId <= 0)
        return {};
    if (m_ladu)
        return m_ladu->GetKMMaar(kmId);
    if (auto it = m_kmMaarad.find(kmId); it != m_kmMaarad.end())
        return it->second;
    trKanne().ensureStarted();
    const QVariant v = preparedValue(QStringLiteral("SELECT MAAR FROM KM_MAARAD WHERE KM_ID = :ID"),
                                     {{QStringLiteral("ID"), kmId}});
    const zq::Decimal maar = zq::Decimal::fromVariant(v).value_or(zq::Decimal());
    m_kmMaarad[kmId] = maar;
    return maar;
}

TdmLDokDesktop::RowAmounts TdmLDokDesktop::rowAmounts(zq::db::DataSet& row) {
    RowAmounts a;
    const zq::Decimal kogus = dec(row, "KOGUS");
    const zq::Decimal hind = dec(row, "HIND_VAL");
    zq::Decimal kokku = dec(row, "KOKKU_VAL");
    // A form that computes the sums by its formulas has them in the row
    // already; without formulas an empty sum is the quantity at the price.
    if (!rowFieldHasFormula("KOKKU_VAL") && kokku.isZero() && !kogus.isZero() && !hind.isZero())
        kokku = cents(kogus * hind);
    a.kokku = cents(kokku);
    const zq::Decimal soodustus = dec(row, "SOODUSTUS");
    a.sood = rowFieldHasFormula("KOKKU_SOOD_VAL") ? cents(dec(row, "KOKKU_SOOD_VAL"))
                                                  : cents(a.kokku - (a.kokku * soodustus).divided(kSada, 4));
    const zq::Decimal kurss = m_kurss.isZero() ? kYks : m_kurss;
    a.hind = (hind * kurss).divided(kYks, 4);
    a.kokkuBase = cents(a.kokku * kurss);
    a.soodBase = cents(a.sood * kurss);
    const zq::db::Field& kmId = row.fieldByName(QStringLiteral("KM_ID"));
    const QString art = row.fieldByName(QStringLiteral("ART_ID")).asString().trimmed();
    if (!kmId.isNull())
        a.kmId = kmId.value();
    else if (!art.isEmpty()) {
        // A new row takes its item's VAT rate as the item's dated rows give
        // it for the document's country and date (none: the row stays
        // without a rate).
        if (const int itemKm = ArtKMIdForRow(art); itemKm > 0)
            a.kmId = itemKm;
    }
    // The row keeps its weights: a confirmed version shows them without
    // the items.
    itemWeights(art, kogus, a.neto, a.bruto);
    const bool taxed = !a.kmId.isNull();
    a.kmMaksustVal = taxed ? a.sood : zq::Decimal();
    a.kmMaksust = taxed ? cents(a.sood * kurss) : zq::Decimal();
    return a;
}

// A row's own amounts before it is written: the total of quantity and
// price when none was typed, the discounted total, and the taxable amount
// of a row with a VAT rate; base-currency columns at the document's rate.
void TdmLDokDesktop::calcRowAmounts(zq::db::DataSet& row) {
    const RowAmounts a = rowAmounts(row);
    row.fieldByName(QStringLiteral("KOKKU_VAL")).setAsDecimal(a.kokku);
    row.fieldByName(QStringLiteral("KOKKU_SOOD_VAL")).setAsDecimal(a.sood);
    row.fieldByName(QStringLiteral("HIND")).setAsDecimal(a.hind);
    row.fieldByName(QStringLiteral("KOKKU")).setAsDecimal(a.kokkuBase);
    row.fieldByName(QStringLiteral("KOKKU_SOOD")).setAsDecimal(a.soodBase);
    zq::db::Field& kmId = row.fieldByName(QStringLiteral("KM_ID"));
    if (kmId.isNull() && !a.kmId.isNull())
        kmId.setValue(a.kmId);
    row.fieldByName(QStringLiteral("NETOKAAL")).setValue(a.neto);
    row.fieldByName(QStringLiteral("BRUTOKAAL")).setValue(a.bruto);
    row.fieldByName(QStringLiteral("KM_MAKSUST_VAL")).setAsDecimal(a.kmMaksustVal);
    row.fieldByName(QStringLiteral("KM_MAKSUST")).setAsDecimal(a.kmMaksust);
}

// The item's rate on this document as the forms' "$ART_KM_ID(ART_ID;
// $OMA_RIIK(LAHTE_LADU); DOK_KUUP)" gives it: the country of the warehouse
// the goods leave (a receipt: the one they enter), the document date (today
// while it has none); no partner's place. A default asks nobody: an item
// without a rate there leaves the row without one, as documents made in a
// run (stocktaking, imports) cannot stop at a question for every row.
int TdmLDokDesktop::headIdValue(const char* name) const {
    const zq::db::DataSet& head = *m_quLDokHead;
    const zq::db::Field* f = head.isActive() ? head.findField(QLatin1String(name)) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

bool TdmLDokDesktop::rowRateIsSales() const {
    return headIdValue("LAHTE_LADU") > 0 && headIdValue("PART_ID") > 0;
}

int TdmLDokDesktop::rowRateLadu() const {
    return headIdValue("LAHTE_LADU") > 0 ? headIdValue("LAHTE_LADU") : headIdValue("SIHT_LADU");
}

QDate TdmLDokDesktop::rowRateDate() const {
    const zq::db::DataSet& head = *m_quLDokHead;
    const QDate kuup = head.isActive() ? head.fieldByName(QStringLiteral("DOK_KUUP")).asDate() : QDate();
    return kuup.isValid() ? kuup : QDate::currentDate();
}

int TdmLDokDesktop::ArtKMIdForRow(const QString& artId) {
    const auto id = [this](const char* name) { return headIdValue(name); };
    const int ladu = rowRateLadu();
    const QDate kuup = rowRateDate();
    zq::journal::TKanneLookups& lookups = Lookups();
    const zq::journal::TKanneLookups::TKMMaarQuiet quiet(lookups);
    // Goods leaving stock to a partner take the rate of the sale (the
    // partner's country and VAT number, the delivery term, customs and
    // excise warehouses), as the posting description's $ART_KM_ID_TEHING.
    if (rowRateIsSales()) {
        zq::autopost::SaleKMIdArgs sale;
        sale.artId = artId;
        sale.partId = id("PART_ID");
        sale.partKohtId = id("PART_KOHT_ID");
        sale.tarneTId = id("TARNE_T_ID");
        sale.omaLaduId = id("LAHTE_LADU");
        sale.teineLaduId = id("SIHT_LADU");
        sale.maksustamisKuup = GetMaksustamisKuup(kuup);
        return zq::autopost::SaleKMId(journal().FunctionHost(), sale);
    }
    return lookups.GetArtKMId(artId, lookups.GetOmaRiigiKood(ladu), 0, 0, kuup);
}

void TdmLDokDesktop::itemWeights(const QString& artId, const zq::Decimal& kogus, QVariant& neto,
                                 QVariant& bruto) {
    neto = bruto = QVariant();
    if (artId.isEmpty())
        return;
    if (const zq::journal::ArtData* item = Caches().GetArtData(artId)) {
        neto = item->YHIKU_NETOKAAL.toDouble() * kogus.toDouble();
        bruto = item->YHIKU_BRUTOKAAL.toDouble() * kogus.toDouble();
    }
}

namespace {

// The row columns summed into Sum(), in the order of the totals.
const char* const kSummed[] = {"HIND",
                               "HIND_VAL",
                               "KOGUS",
                               "KOKKU",
                               "KOKKU_VAL",
                               "KOKKU_SOOD",
                               "KOKKU_SOOD_VAL",
                               "KM_MAKSUST",
                               "KM_MAKSUST_VAL",
                               "ETTEM_KM_MAKSUST",
                               "ETTEM_KM_MAKSUST_VAL",
                               "MAKSMATA_KM_MAKSUST",
                               "MAKSMATA_KM_MAKSUST_VAL",
                               "SOODUSTUS",
                               "SOETUS_SISSE",
                               "SOETUS_VALJA"};
constexpr size_t kSummedCount = std::size(kSummed);
enum {
    Kogus = 2,
    KokkuSood = 5,
    KokkuSoodVal = 6,
    KmMaksust = 7,
    KmMaksustVal,
    Ettem,
    EttemVal,
    Maksmata,
    MaksmataVal,
    Sisse = 14,
    Valja
};

} // namespace

// What the rows summed so far add up to. The fields are those of the open
// rows, found once per open.
struct TdmLDokDesktop::RowTotals {
    zq::Decimal totals[kSummedCount];
    const zq::db::Field* summed[kSummedCount] = {};
    const zq::db::Field* kmId = nullptr;
    const zq::db::Field* art = nullptr;
    const zq::db::Field* kmsEri = nullptr;
    bool fieldsBound = false;
    // The rows the totals hold (-1: none are known) and the document date
    // their special VAT codes were read for.
    int rows = -1;
    QDate dokKuup;
    // The row being posted is a new one at the end of the rows.
    bool appending = false;

    void bind(const zq::db::DataSet& ds) {
        if (fieldsBound)
            return;
        for (size_t i = 0; i < kSummedCount; ++i)
            summed[i] = &ds.fieldByName(QLatin1String(kSummed[i]));
        kmId = &ds.fieldByName(QStringLiteral("KM_ID"));
        art = &ds.fieldByName(QStringLiteral("ART_ID"));
        kmsEri = &ds.fieldByName(QStringLiteral("RIDA_KMS_ERI"));
        fieldsBound = true;
    }
    // The rows opened again: fields and totals are found anew.
    void forget() {
        fieldsBound = false;
        rows = -1;
        appending = false;
    }
};

std::shared_ptr<TdmLDokDesktop::RowTotals> TdmLDokDesktop::makeRowTotals() {
    return std::make_shared<RowTotals>();
}

void TdmLDokDesktop::rowPosting(zq::db::DataSet& rows) {
    m_rowTotals->appending =
        rows.state() == zq::db::DataSetState::Insert && rows.recNo() == rows.recordCount();
}

void TdmLDokDesktop::rowsOpened() {
    m_rowTotals->forget();
}

// The current row's share: the plain sums, the taxable amounts by VAT rate
// and special code, the weights and the goods and extra-cost totals. The
// rows are added in their order, so that the floating-point sums come out
// as one pass over all of them gives.
void TdmLDokDesktop::addRowToSums(zq::db::QueryDataSet& rows, int row, const QDate& dokKuup,
                                  const RowAmounts* typed) {
    RowTotals& t = *m_rowTotals;
    t.bind(rows);
    const auto valueOf = [&](const zq::db::Field& f) { return rows.rowValue(row, f); };
    // The row being typed counts with the amounts its saving will write.
    const std::pair<const char*, const zq::Decimal*> typedAmounts[] = {
        {"KOKKU_VAL", typed ? &typed->kokku : nullptr},
        {"KOKKU_SOOD_VAL", typed ? &typed->sood : nullptr},
        {"HIND", typed ? &typed->hind : nullptr},
        {"KOKKU", typed ? &typed->kokkuBase : nullptr},
        {"KOKKU_SOOD", typed ? &typed->soodBase : nullptr},
        {"KM_MAKSUST_VAL", typed ? &typed->kmMaksustVal : nullptr},
        {"KM_MAKSUST", typed ? &typed->kmMaksust : nullptr}};
    zq::Decimal values[kSummedCount];
    for (size_t i = 0; i < kSummedCount; ++i) {
        const zq::Decimal* own = nullptr;
        for (const auto& [name, amount] : typedAmounts)
            if (amount && qstrcmp(name, kSummed[i]) == 0)
                own = amount;
        values[i] = own ? *own : zq::Decimal::fromVariant(valueOf(*t.summed[i])).value_or(zq::Decimal());
        t.totals[i] += values[i];
    }
    const double kogus = values[Kogus].toDouble();
    const double sisse = values[Sisse].toDouble();
    const double valja = values[Valja].toDouble();
    m_ssKokku += sisse * kogus;
    m_svKokku += valja * kogus;
    if (kogus != 0) {
        m_ssYhik += sisse / kogus;
        m_svYhik += valja / kogus;
    }
    const int kmId = typed ? typed->kmId.toInt() : valueOf(*t.kmId).toInt();
    const zq::Decimal maar = kmMaar(kmId);
    const QString artId = valueOf(*t.art).toString().trimmed();
    const int kmsEri = valueOf(*t.kmsEri).toInt();
    // A row marked reverse-charged by hand counts as its item would.
    if (!m_poordKmItems && !maar.isZero() && (GetArtKmsEri(artId, dokKuup) > 2 || kmsEri > 2))
        m_poordKmItems = true;
    auto it = std::find_if(m_kmMaksustatav.begin(), m_kmMaksustatav.end(),
                           [&](const TKMMaksustatav& e) { return e.kmId == kmId && e.kmsEri == kmsEri; });
    if (it == m_kmMaksustatav.end()) {
        m_kmMaksustatav.push_back({kmId, kmsEri, maar});
        it = m_kmMaksustatav.end() - 1;
    }
    it->kmMaksust += values[KmMaksust];
    it->kmMaksustVal += values[KmMaksustVal];
    it->ettemKmMaksust += values[Ettem];
    it->ettemKmMaksustVal += values[EttemVal];
    it->maksmataKmMaksust += values[Maksmata];
    it->maksmataKmMaksustVal += values[MaksmataVal];
    const zq::journal::ArtData* art = artId.isEmpty() ? nullptr : Caches().GetArtData(artId);
    if (art) {
        m_netoKaal += art->YHIKU_NETOKAAL.toDouble() * kogus;
        m_brutoKaal += art->YHIKU_BRUTOKAAL.toDouble() * kogus;
    }
    const double soodVal = values[KokkuSoodVal].toDouble();
    const int opt = art ? art->LISAKULU_OPT : 0;
    if (opt == 0)
        m_kaubadKokkuVal += soodVal;
    else if (opt == 1) {
        m_soetuseLisakuludVal += soodVal;
        m_soetuseLisakulud += values[KokkuSood];
    } else if (opt == 2)
        m_muudLisakuludVal += soodVal;
}

// One pass over the rows. A row being typed is not left (leaving it would
// save it): the rows are read where they are, that row with the amounts
// its saving will write. Otherwise the pass moves over the rows, and the
// views follow the rows' data source after it.
void TdmLDokDesktop::sumRows(zq::db::QueryDataSet& rows, const QDate& dokKuup) {
    if (rows.isEditing()) {
        rows.recordCount(); // every row fetched
        const int current = rows.currentRow();
        const RowAmounts typed = rowAmounts(rows);
        for (int r = 0; r < rows.fetchedCount(); ++r)
            addRowToSums(rows, r, dokKuup, r == current ? &typed : nullptr);
        return;
    }
    const int at = rows.recNo();
    rows.disableControls();
    for (rows.first(); !rows.eof(); rows.next())
        addRowToSums(rows, rows.currentRow(), dokKuup);
    if (at > 0)
        rows.setRecNo(at);
    rows.enableControls();
}

// Every row is visited; the taxable-amount entries are reused, and item
// data comes from the engine's item cache.
void TdmLDokDesktop::RecalcRows() {
    RowTotals& t = *m_rowTotals;
    t.rows = -1;
    if (m_suppressRecalc)
        return;
    for (auto& entry : m_kmMaksustatav)
        entry.clearSums();
    for (zq::Decimal& total : t.totals)
        total = {};
    m_poordKmItems = false;
    m_netoKaal = m_brutoKaal = m_ssYhik = m_ssKokku = m_svYhik = m_svKokku = 0;
    m_kaubadKokkuVal = m_soetuseLisakuludVal = m_muudLisakuludVal = 0;
    m_soetuseLisakulud = {};
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    const QDate dokKuup =
        m_quLDokHead->isActive() ? m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate() : QDate();
    if (rows.isActive()) {
        if (!rows.isEmpty())
            sumRows(rows, dokKuup);
        // Totals that count a row still being typed are not the saved
        // rows' own: its saving counts every row again.
        t.rows = rows.isEditing() ? -1 : rows.recordCount();
        t.dokKuup = dokKuup;
    }
    finishRecalc();
}

// After a row is saved: a new row at the end adds its share to the totals
// of the rows before it (the same sums a pass over all rows gives, without
// the pass); any other change, a new document date or totals not known for
// the rows before, counts every row again.
void TdmLDokDesktop::recalcAfterRowPost() {
    RowTotals& t = *m_rowTotals;
    const bool appended = t.appending;
    t.appending = false;
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    const int count = rows.recordCount();
    const QDate dokKuup =
        m_quLDokHead->isActive() ? m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate() : QDate();
    if (!appended || m_suppressRecalc || t.rows < 0 || t.rows != count - 1 || rows.recNo() != count ||
        dokKuup != t.dokKuup) {
        RecalcRows();
        return;
    }
    addRowToSums(rows, rows.currentRow(), dokKuup);
    t.rows = count;
    // The views are told as after a pass over the rows (the rows' data
    // source says its data changed, which the windows follow): the pass's
    // first and last moves without the rows between.
    const int at = rows.recNo();
    rows.disableControls();
    rows.first();
    rows.last();
    rows.next();
    rows.setRecNo(at);
    rows.enableControls();
    finishRecalc();
}

// The totals written from the sums: Sum(), the VAT lines, the head.
void TdmLDokDesktop::finishRecalc() {
    const RowTotals& t = *m_rowTotals;
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const char* n : kSummed)
            out.push_back(QLatin1String(n));
        return out;
    }();
    for (size_t i = 0; i < kSummedCount; ++i)
        m_sums[names[i]] = t.totals[i];
    // The computed VAT lines follow the rows.
    if (m_kmStaticInUse && m_quKMStatic->isActive())
        m_quKMStatic->requery();
    else
        sumKMRead();
    writeHeadTotals();
    if (m_commitEachRow && !m_quLDokRead->isEditing())
        journal().AutoCommitRow(2);
    if (m_rowsView)
        m_rowsView->RowsRecalculated();
}

void TdmLDokDesktop::chooseLineSources() {
    const zq::ui::TGridDesc* vat = m_form ? m_form->findGrid(QStringLiteral("L_DOK_KM")) : nullptr;
    QString sql = vat ? vat->sqlText.join(u'\n').trimmed() : QString();
    m_kmStaticInUse = !sql.isEmpty();
    if (m_kmStaticInUse) {
        // The document's id is a bound parameter, not spliced text.
        sql.replace(QStringLiteral("<#L_DOK_HEAD_ID#>"), QStringLiteral(":L_DOK_HEAD_ID"));
        if (m_quKMStatic->sql() != sql)
            m_quKMStatic->setSql(sql);
    }
    const zq::ui::TGridDesc* lisa = m_form ? m_form->findGrid(QStringLiteral("L_LISA_KULUD")) : nullptr;
    m_lisaInUse = lisa && lisa->visible;
}

void TdmLDokDesktop::sumKMRead() {
    ArvutaKMReadKokku();
}

zq::Decimal TdmLDokDesktop::linkedExtraCosts() {
    zq::Decimal links;
    if (!m_lisaInUse || !m_quLDokLisa->isActive())
        return links;
    const int at = m_quLDokLisa->recNo();
    const zq::db::Field& amount = m_quLDokLisa->fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD"));
    for (m_quLDokLisa->first(); !m_quLDokLisa->eof(); m_quLDokLisa->next())
        links += amount.asDecimal();
    if (at > 0)
        m_quLDokLisa->setRecNo(at);
    return links;
}

zq::Decimal TdmLDokDesktop::Sum(const QString& column) const {
    auto it = m_sums.find(column);
    return it == m_sums.end() ? zq::Decimal() : it->second;
}

// The head's totals from the rows of an editable version: goods, VAT and
// reverse-charged VAT by rate, the totals with VAT and the amount to pay.
void TdmLDokDesktop::writeHeadTotals() {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    const int state = GetState();
    if (!zq::docengine::editableState(state))
        return;
    zq::Decimal km, kmVal, poord, poordVal, maksust, maksustVal, maksustKm, maksustKmVal;
    const bool domestic = IsKoduriigiTehing();
    for (const auto& e : m_kmMaksustatav) {
        if (domestic && e.kmsEri > 2) {
            poord += e.km();
            poordVal += e.kmVal();
        } else {
            km += e.km();
            kmVal += e.kmVal();
            maksustKm += e.km();
            maksustKmVal += e.kmVal();
        }
        maksust += e.kmMaksust;
        maksustVal += e.kmMaksustVal;
    }
    const zq::Decimal kaubad = Sum(QStringLiteral("KOKKU_SOOD"));
    const zq::Decimal kaubadVal = Sum(QStringLiteral("KOKKU_SOOD_VAL"));
    // The rows split by their items' extra-cost option; the extra costs
    // this document carries from cost documents add to its base-currency
    // cost extras only: the document-currency total is what its own rows
    // bill, as the form's totals (EXT_LISAKULU + SOETUSE_LISAKULUD_VAL *
    // VAL_KURSS) count it.
    const zq::Decimal lisaLinks = linkedExtraCosts();
    const zq::Decimal goodsVal = cents(zq::Decimal::fromDouble(m_kaubadKokkuVal, 4));
    const zq::Decimal costExtraVal = cents(zq::Decimal::fromDouble(m_soetuseLisakuludVal, 4));
    const zq::Decimal costExtra = cents(m_soetuseLisakulud) + cents(lisaLinks);
    const zq::Decimal otherExtraVal = cents(zq::Decimal::fromDouble(m_muudLisakuludVal, 4));
    const std::pair<const char*, zq::Decimal> values[] = {
        {"KAUBAD_KOKKU", kaubad},
        {"KAUBAD_KOKKU_VAL", goodsVal},
        {"SOETUSE_LISAKULUD", costExtra},
        {"SOETUSE_LISAKULUD_VAL", costExtraVal},
        {"MUUD_LISAKULUD_VAL", otherExtraVal},
        {"KOKKU_KM_TA", kaubad},
        {"KOKKU_KM_TA_VAL", kaubadVal},
        {"KAIBEMAKS", km},
        {"KAIBEMAKS_VAL", kmVal},
        {"POORDKM", poord},
        {"POORDKM_VAL", poordVal},
        {"KOKKU_KM_MAKSUST", maksust},
        {"KOKKU_KM_MAKSUST_VAL", maksustVal},
        {"KOKKU_KM_MAKSUST_KAIBEMAKS", maksustKm},
        {"KOKKU_KM_MAKSUST_KAIBEMAKS_VAL", maksustKmVal},
        {"KOKKU_KM_MAKSUST_POORDKM", poord},
        {"KOKKU_KM_MAKSUST_POORDKM_VAL", poordVal},
        {"KOKKU_KMGA", kaubad + km},
        {"KOKKU_KMGA_VAL", kaubadVal + kmVal},
        {"KOIK_KOKKU", kaubad + km},
        {"KOIK_KOKKU_VAL", kaubadVal + kmVal},
        {"DOK_TASUMISELE_KUULUB", kaubad + km},
        {"DOK_TASUMISELE_KUULUB_VAL", kaubadVal + kmVal},
    };
    // The head's total fields, found once per call by names made once.
    constexpr size_t kTotals = std::size(values);
    static const std::vector<QString> names = [&values] {
        std::vector<QString> out;
        for (const auto& v : values)
            out.push_back(QLatin1String(v.first));
        return out;
    }();
    zq::db::Field* fields[kTotals];
    for (size_t i = 0; i < kTotals; ++i)
        fields[i] = &head.fieldByName(names[i]);
    bool changed = false;
    for (size_t i = 0; i < kTotals && !changed; ++i)
        changed = !(fields[i]->asDecimal() == values[i].second);
    const int kmsEri = !MassPosting && domestic && m_poordKmItems ? 3 : 0;
    changed =
        changed || (!MassPosting && head.fieldByName(QStringLiteral("DOK_KMS_ERI")).asInteger() != kmsEri);
    if (!changed)
        return;
    // The totals stay a pending edit of the head, saved with the document
    // (confirm, close) rather than written after every row.
    if (!head.isEditing())
        head.edit();
    // The head's names do not depend on its totals: calculated once at the end.
    const bool autoCalc = head.autoCalcFields();
    head.setAutoCalcFields(false);
    for (size_t i = 0; i < kTotals; ++i)
        if (!(fields[i]->asDecimal() == values[i].second))
            fields[i]->setAsDecimal(values[i].second);
    if (!MassPosting)
        head.setValue(QStringLiteral("DOK_KMS_ERI"), kmsEri);
    head.setAutoCalcFields(autoCalc);
}

TLDokRowsViewScope::TLDokRowsViewScope(TdmLDokDesktop& engine, TLDokRowsView& view)
    : m_engine(engine)
    , m_previous(engine.m_rowsView) {
    engine.m_rowsView = &view;
}

TLDokRowsViewScope::~TLDokRowsViewScope() {
    m_engine.m_rowsView = m_previous;
}

} // namespace zq::stockdocs
