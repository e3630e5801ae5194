#include "posting/einvoice/earvelugeja.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "posting/einvoice/earvelugeja_sets.h"
#include "posting/print/fmldokprinterdata.h"

#include <functional>

namespace zq::einvoice {

using zq::db::DataSet;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::posting::print::TfmLDokPrinterData;
using namespace detail;

EInvoiceSource EInvoiceSourceOf(TfmLDokPrinterData& d) {
    auto ds = [&d](const char* name) -> DataSet& { return d.dataSet(QLatin1String(name)); };
    return {
        d.DOKUMENDI_PAIS(),  d.DOKUMENDI_READ(),       d.KAIBEMAKSUD(),          ds("PARTNER"),
        ds("PARTNERI_KOHT"), ds("PARTNERI_KONTAKTID"), ds("PARTN_PANGA_KONTOD"), ds("PANGA_KONTOD_DOK_VAL"),
        ds("LAHTE_LADU"),    ds("SIHT_LADU"),          ds("ALUSDOKUMENT_LADU"),  ds("LEPING"),
        d.OMA_FIRMA(),       d.DOKUMENDI_KOOSTAJA()};
}

namespace {

bool isNullOrZero(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0;
}

QVariant headValue(DataSet& head, const char* field) {
    return head.value(QLatin1String(field));
}

// When the print data opens a linked dataset for the head (as its head
// arrival does); null: always.
using OpensFor = std::function<bool(DataSet& head)>;

bool withPartner(DataSet& h) {
    return !headValue(h, "PART_ID").isNull();
}

// The columns each dataset selects: those read by the e-invoice generator
// (earvekoostaja*.cpp), by the send run's checks (earvesaatmine.cpp), by
// this reader (when a linked dataset opens, the author) and by the print
// data's calculations it repeats (payment date, VAT number on the tax
// date). A field read newly from one of these datasets needs its column
// here: a read of a field that is not listed throws. Optional: read where
// the select has them, as empty where it has not (columns our schema does
// not have yet).
struct FieldNames {
    const char* set;
    std::initializer_list<const char*> listed;
    std::initializer_list<const char*> optional = {};
    // Address columns read with their parsed parts (see addressParts).
    std::initializer_list<const char*> addresses = {};
};

const FieldNames kFieldNames[] = {
    {"DOKUMENDI_PAIS",
     {"L_DOK_HEAD_ID",
      "VERSIOON",
      "STATE",
      "PART_ID",
      "PART_KOHT_ID",
      "ISIK_ID",
      "DOK_TYYP_KOOD",
      "TEH_LIIK_KOOD",
      "DOK_NR",
      "DOK_TEG_NR",
      "DOK_TEG_NIMI",
      "DOK_KUUP",
      "MAKSUSTAMIS_KUUP",
      "MAKSETAHTAEG",
      "MAKSE_T_ID",
      "MAKSE_T_AEG",
      "LAHTE_LADU",
      "SIHT_LADU",
      "ALUSDOK_ID",
      "ALUSDOK_KLASS",
      "LEPING_ID",
      "MADE_BY",
      "KASUTA_TEIST_KEELT",
      "SELGITUS",
      "VIITENUMBER",
      "VAL_KOOD",
      "DOK_KMS_ERI",
      "KOKKU_KM_TA_VAL",
      "KAIBEMAKS_VAL",
      "YMARDUS_VAL",
      "KOIK_KOKKU_VAL",
      "DOK_TASUMISELE_KUULUB_VAL"}},
    {"DOKUMENDI_READ",
     {"ART_ID", "LISASTR", "JOON_KOOD", "YHIK", "KOGUS", "HIND_VAL", "KOKKU_VAL", "KOKKU_SOOD_VAL",
      "KM_MAKSUST_VAL", "KM_ID", "KM_MAAR", "KM_LIIK", "RIDA_KMS_ERI", "KOLBLIK_KUNI", "SN_NUM",
      "ART_RIIGI_KOOD_P"},
     {"ART_TOOTJA_BRAND"}},
    {"KAIBEMAKSUD", {"KM_ID", "ALUNE_SUMMA", "MAKSU_SUMMA", "KM_MAAR"}},
    {"PARTNER",
     {"FULL_NAME", "REGNR", "KMREGNR", "KMREG_KUUP", "KMREG_KUSTUT_KUUP", "RIIGI_KOOD", "JUHT_NIMI",
      "JUHT_PERE", "TEL", "TEL2", "FAX", "E_POST", "ARVE_EPOST"},
     {},
     {"AADR", "POSTAADR", "ARVE_POSTAADR"}},
    {"PARTNERI_KOHT",
     {"NIMI", "TEL", "TEL2", "FAX", "E_POST", "JUHT_NIMI", "JUHT_PERE", "RAAMV_NIMI", "RAAMV_PERE", "KMREGNR",
      "KMREG_KUUP", "KMREG_KUSTUT_KUUP", "RIIGI_KOOD"},
     {},
     {"AADR", "POSTAADR"}},
    {"PARTNERI_KONTAKTID", {"KOGUNIMI", "E_POST", "TEL", "TEL2", "PART_KOHT_ID"}},
    // Only whether the partner has an account is asked.
    {"PARTN_PANGA_KONTOD", {"BIC"}},
    {"PANGA_KONTOD_DOK_VAL", {"PKONTO_ID", "IBAN", "KONTO_NR", "BIC", "PANGA_NIMI", "POHIKONTO"}},
    // The warehouses' own VAT numbers are read where they exist.
    {"LAHTE_LADU", {"OMA_LADU_ID"}, {"KMREGNR", "KMREG_KUUP", "KMREG_KUSTUT_KUUP"}},
    {"SIHT_LADU", {"OMA_LADU_ID"}, {"KMREGNR", "KMREG_KUUP", "KMREG_KUSTUT_KUUP"}},
    {"ALUSDOKUMENT_LADU", {"TAHAB_LAEKUMIST", "LAHTE_LADU", "PART_ID", "DOK_TEG_NR", "DOK_NR"}},
    {"LEPING", {"NIMI"}},
    {"OMA_FIRMA",
     {"FIR_KOGUNIMI", "REGNR", "KMREGNR", "KMREG_KUUP", "KMREG_KUSTUT_KUUP", "RIIGI_KOOD", "TELEFON", "FAX",
      "EPOST"},
     {},
     {"AADR", "POSTAADR"}},
    {"DOKUMENDI_KOOSTAJA", {"EESNIMI", "PERENIMI"}},
};

const RunFieldList& fieldListOf(const QString& set) {
    static const QHash<QString, RunFieldList> lists = [] {
        QHash<QString, RunFieldList> out;
        for (const FieldNames& f : kFieldNames) {
            RunFieldList& l = out[QLatin1String(f.set)];
            for (const char* n : f.listed)
                l.listed.insert(QLatin1String(n));
            for (const char* n : f.optional)
                l.optional.insert(QLatin1String(n));
            for (const char* a : f.addresses) {
                const QString address = QLatin1String(a);
                l.listed.insert(address);
                for (const char* part : {"_PARSED_OK", "_COUNTY", "_CITY", "_1", "_2", "_POSTALCODE"})
                    l.listed.insert(address + QLatin1String(part));
            }
        }
        return out;
    }();
    const auto it = lists.constFind(set);
    if (it == lists.constEnd())
        throw zq::util::EZQError(QStringLiteral("E-arve andmestikul pole väljade nimekirja"), set);
    return it.value();
}

} // namespace

void RequireSelected(const DataSet& ds, const char* field) {
    if (const auto* run = dynamic_cast<const RunDataSet*>(&ds))
        run->requireSelected(field);
}

struct EInvoiceRunReader::Linked {
    Linked(const char* n, OpensFor o, bool shown = true, QString e = {})
        : name(QLatin1String(n))
        , set(name)
        , opens(std::move(o))
        , shownOpen(shown)
        , extra(std::move(e)) {}
    QString name;
    RunDataSet set;
    RunRows rows;
    OpensFor opens;
    // Shown closed: its reader opens it when it needs it.
    bool shownOpen;
    QString extra;
    std::unique_ptr<zq::db::Query> query;
    // The print data's select the run-wide one was made from, the
    // run-wide one (empty: read per document) and its in-memory sort keys.
    QString printSql;
    QString wideSql;
    std::vector<bool> descending;
};

EInvoiceRunReader::EInvoiceRunReader(TfmLDokPrinterData& data, std::vector<int> documentIds, int chunk)
    : m_data(data)
    , m_ids(std::move(documentIds))
    , m_chunkSize(std::size_t(std::max(chunk, 1))) {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        m_chunkOf.insert(m_ids[i], int(i / m_chunkSize));
    m_data.Prepare();
    auto add = [this](auto&&... args) {
        m_sets.push_back(std::make_unique<Linked>(std::forward<decltype(args)>(args)...));
        return m_sets.back().get();
    };
    m_head = add("DOKUMENDI_PAIS", nullptr);
    add("DOKUMENDI_READ", nullptr);
    m_vat = add("KAIBEMAKSUD", nullptr);
    // The place of business before the partner: the partner's VAT number
    // and country are worked out from it when the partner is shown.
    Linked* place = add("PARTNERI_KOHT",
                        [](DataSet& h) { return withPartner(h) && !headValue(h, "PART_KOHT_ID").isNull(); });
    Linked* partner = add("PARTNER", withPartner);
    // Only the document's own contact person is ever read.
    add("PARTNERI_KONTAKTID", nullptr, false, QStringLiteral("RUN_H.ISIK_ID IS NOT NULL"));
    add("PARTN_PANGA_KONTOD", withPartner);
    add("PANGA_KONTOD_DOK_VAL", nullptr);
    add("LAHTE_LADU", [](DataSet& h) { return !isNullOrZero(headValue(h, "LAHTE_LADU")); });
    add("SIHT_LADU", [](DataSet& h) { return !isNullOrZero(headValue(h, "SIHT_LADU")); });
    add("ALUSDOKUMENT_LADU", [](DataSet& h) {
        return !headValue(h, "ALUSDOK_ID").isNull() && headValue(h, "ALUSDOK_KLASS").toInt() == 2;
    });
    add("LEPING", [](DataSet& h) { return !headValue(h, "LEPING_ID").isNull(); });
    m_own = std::make_unique<RunDataSet>(QStringLiteral("OMA_FIRMA"));
    m_author = std::make_unique<RunDataSet>(QStringLiteral("DOKUMENDI_KOOSTAJA"));
    for (const auto& s : m_sets)
        s->set.setFieldList(&fieldListOf(s->name));
    for (RunDataSet* ds : {m_own.get(), m_author.get()})
        ds->setFieldList(&fieldListOf(ds->objectName()));

    // The calculated columns the e-invoice reads, worked out as the print
    // data does when the dataset opens for the document.
    DataSet& head = m_head->set;
    head.addField(QStringLiteral("MAKSE_KUUP"), FieldType::Date, 0, FieldKind::Calculated);
    head.onCalcFields = [](DataSet& h) {
        h.setValue(QStringLiteral("MAKSE_KUUP"), TfmLDokPrinterData::MakseKuup(h));
    };
    for (DataSet* ds : {static_cast<DataSet*>(&partner->set), static_cast<DataSet*>(m_own.get())}) {
        ds->addField(QStringLiteral("KMREGNR_DOK_KUUP"), FieldType::VarChar, 20, FieldKind::Calculated);
        ds->addField(QStringLiteral("RIIK_ON_EU"), FieldType::Integer, 0, FieldKind::Calculated);
        DataSet* of = ds == &partner->set ? &place->set : nullptr;
        ds->onCalcFields = [this, of](DataSet& d) {
            const QDate tax = taxDate();
            d.setValue(QStringLiteral("KMREGNR_DOK_KUUP"),
                       TfmLDokPrinterData::PartnerKmregnrDokKuup(d, of, tax));
            QString country = d.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
            if (of && of->isActive() && !of->isEmpty())
                if (const QString own = of->value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
                    !own.isEmpty())
                    country = own;
            d.setValue(QStringLiteral("RIIK_ON_EU"), m_data.IsRiikEu(country, tax) ? 1 : 0);
        };
    }
    auto set = [this](const char* name) -> DataSet& {
        for (const auto& s : m_sets)
            if (s->name == QLatin1String(name))
                return s->set;
        throw zq::util::EZQError(QStringLiteral("Trükiandmetes pole andmestikku ") + QLatin1String(name));
    };
    m_source.reset(new EInvoiceSource{set("DOKUMENDI_PAIS"), set("DOKUMENDI_READ"), set("KAIBEMAKSUD"),
                                      set("PARTNER"), set("PARTNERI_KOHT"), set("PARTNERI_KONTAKTID"),
                                      set("PARTN_PANGA_KONTOD"), set("PANGA_KONTOD_DOK_VAL"),
                                      set("LAHTE_LADU"), set("SIHT_LADU"), set("ALUSDOKUMENT_LADU"),
                                      set("LEPING"), *m_own, *m_author});
}

EInvoiceRunReader::~EInvoiceRunReader() {
    Close();
    m_sets.clear();
    m_data.RollbackTransactions();
}

QDate EInvoiceRunReader::taxDate() const {
    DataSet& head = m_head->set;
    if (!head.isActive() || head.isEmpty())
        return {};
    const QDate d = head.value(QStringLiteral("MAKSUSTAMIS_KUUP")).toDate();
    return d.isValid() ? d : head.value(QStringLiteral("DOK_KUUP")).toDate();
}

std::vector<int> EInvoiceRunReader::chunkIds(int chunk) const {
    const std::size_t from = std::size_t(chunk) * m_chunkSize;
    const std::size_t to = std::min(m_ids.size(), from + m_chunkSize);
    return {m_ids.begin() + std::ptrdiff_t(from), m_ids.begin() + std::ptrdiff_t(to)};
}

void EInvoiceRunReader::loadChunk(int chunk) {
    m_data.StartTransactions();
    const std::vector<int> ids = chunkIds(chunk);
    for (const auto& s : m_sets) {
        s->set.close();
        const QString sql = s.get() == m_vat ? m_data.KAIBEMAKSUD().sql() : m_data.dataSet(s->name).sql();
        loadLinked(*s, sql, ids);
    }
    m_vatSql = m_data.KAIBEMAKSUD().sql();
    if (!m_ownRows)
        loadOwn();
    m_chunk = chunk;
}

void EInvoiceRunReader::loadLinked(Linked& set, const QString& sql, const std::vector<int>& ids) {
    zq::db::QueryDataSet& printed = m_data.dataSet(set.name);
    QStringList bound;
    for (const QString& name : selectParams(sql))
        if (printed.isParamSet(name))
            bound << name;
    if (set.printSql != sql) {
        set.printSql = sql;
        chooseSelect(set, sql, bound);
    }
    if (set.wideSql.isEmpty()) {
        loadPerDocument(set, sql, ids);
        return;
    }
    zq::db::Query& q = *set.query;
    q.setTransaction(m_data.trFirma());
    q.setSql(set.wideSql);
    // A parameter of a column the run-wide select left out is not there.
    const QStringList params = q.paramNames();
    for (const QString& name : bound)
        if (params.contains(name))
            q.setParam(name, printed.param(name));
    const QSet<int> only(ids.begin(), ids.end());
    set.rows.clear();
    for (const auto& [lowest, highest] : idRanges(ids, kMaxGap)) {
        q.setParam(QStringLiteral("RUN_FROM"), lowest);
        q.setParam(QStringLiteral("RUN_TO"), highest);
        q.open();
        ++m_statements;
        const int keys = int(set.descending.size());
        set.rows.columns = runColumns(q, 1 + keys);
        readRunRows(q, set.rows, q.fieldCount() - 1, 0, &only, keys);
        q.close();
    }
    finishRunRows(set.rows, set.descending, fieldListOf(set.name));
}

// The run-wide select made to return only the columns of the dataset's
// list: the print data's selects return whole rows (H.*, R.*, P.*, blobs
// included), and fetching those is most of a run's time.
void EInvoiceRunReader::narrow(Linked& set, const QStringList& bound) {
    zq::db::Query& q = *set.query;
    q.setTransaction(m_data.trFirma());
    q.setSql(set.wideSql);
    q.prepare();
    const int keys = int(set.descending.size());
    const std::vector<RunColumn> all = runColumns(q, 1 + keys);
    if (&set == m_head) {
        m_headColumns.clear();
        for (const RunColumn& c : all)
            m_headColumns.insert(c.name.toUpper());
    }
    const RunFieldList& fields = fieldListOf(set.name);
    std::vector<int> keep;
    std::vector<QString> names;
    for (std::size_t c = 0; c < all.size(); ++c)
        if (fields.selects(all[c].name.toUpper())) {
            keep.push_back(int(c));
            names.push_back(all[c].name);
        }
    // The print data's select with only these columns, made run-wide
    // again; else the whole select wrapped, only these columns taken out.
    std::vector<zq::db::FieldInfo> list;
    for (int c = 0; c < q.fieldCount() - 1 - keys; ++c)
        list.push_back(q.fieldInfo(c));
    if (const std::optional<QString> select = selectOfColumns(set.printSql, list, keep)) {
        std::vector<bool> descending;
        const std::optional<QString> wide = keys > 0 ? runWideSql(*select, bound, set.extra, &descending)
                                                     : runWideSql(*select, bound, set.extra);
        if (wide && descending == set.descending) {
            set.wideSql = *wide;
            return;
        }
    }
    if (const std::optional<QString> narrowed =
            narrowedRunSql(set.wideSql, q.fieldCount(), keep, names, keys))
        set.wideSql = *narrowed;
}

// The run-wide select of a dataset: its rows sorted in memory when its sort
// keys are numbers or dates (a sort of the whole wide rows costs the
// database more than the reading), else by the database.
void EInvoiceRunReader::chooseSelect(Linked& set, const QString& sql, const QStringList& bound) {
    set.wideSql.clear();
    set.descending.clear();
    const std::optional<QString> plain = runWideSql(sql, bound, set.extra);
    if (!plain)
        return;
    if (!set.query)
        set.query = std::make_unique<zq::db::Query>(m_data.trFirma());
    zq::db::Query& q = *set.query;
    q.setTransaction(m_data.trFirma());
    std::vector<bool> descending;
    if (const std::optional<QString> keyed = runWideSql(sql, bound, set.extra, &descending)) {
        bool numeric = true;
        try {
            q.setSql(*keyed);
            q.prepare();
            const int first = q.fieldCount() - 1 - int(descending.size());
            for (int i = first; i < q.fieldCount() - 1; ++i)
                switch (q.fieldInfo(i).type) {
                case FieldType::SmallInt:
                case FieldType::Integer:
                case FieldType::BigInt:
                case FieldType::Numeric:
                case FieldType::Float:
                case FieldType::Double:
                case FieldType::Date:
                case FieldType::Time:
                case FieldType::Timestamp:
                    break;
                default:
                    numeric = false;
                }
        } catch (const zq::util::EZQError&) {
            // A key the select list cannot take (an alias of it): the
            // database sorts.
            numeric = false;
        }
        if (numeric) {
            set.wideSql = *keyed;
            set.descending = std::move(descending);
            narrow(set, bound);
            return;
        }
    }
    set.wideSql = *plain;
    narrow(set, bound);
}

// A select of a shape the run-wide form cannot take (a document type's own
// VAT select may be anything): one statement per document, its parameters
// from the document's head as the print data takes them.
void EInvoiceRunReader::loadPerDocument(Linked& set, const QString& sql, const std::vector<int>& ids) {
    zq::db::QueryDataSet& printed = m_data.dataSet(set.name);
    zq::db::Query q(m_data.trFirma(), sql);
    set.rows.clear();
    bool described = false;
    for (int id : ids) {
        const std::optional<RunRowList> head = set.name == m_head->name ? std::nullopt : m_head->rows.of(id);
        for (const QString& name : q.paramNames()) {
            QVariant v;
            if (name == QLatin1String("L_DOK_HEAD_ID") &&
                (set.name == m_head->name || !printed.isParamSet(name)))
                v = id;
            else if (printed.isParamSet(name))
                v = printed.param(name);
            else if (head) {
                bool found = false;
                for (std::size_t c = 0; c < m_head->rows.columns.size(); ++c)
                    if (m_head->rows.columns[c].name.compare(name, Qt::CaseInsensitive) == 0) {
                        v = head->row(0)[c];
                        found = true;
                    }
                // A head column the head's list leaves out.
                if (!found && m_headColumns.contains(name.toUpper()))
                    m_head->set.requireSelected(name.toLatin1().constData());
            }
            q.setParam(name, v);
        }
        q.open();
        ++m_statements;
        if (!described) {
            set.rows.columns = runColumns(q, 0);
            described = true;
        }
        readRunRows(q, set.rows, -1, id);
        q.close();
    }
    finishRunRows(set.rows, {}, fieldListOf(set.name));
}

void EInvoiceRunReader::loadOwn() {
    zq::db::Query q(m_data.trKesk(), m_data.OMA_FIRMA().sql());
    q.setParam(QStringLiteral("FIR_KOOD"), m_data.mainData().GetFirKood().trimmed());
    q.open();
    ++m_statements;
    m_ownRows = std::make_unique<RunRows>();
    m_ownRows->columns = runColumns(q, 0);
    readRunRows(q, *m_ownRows, -1, 0);
    finishRunRows(*m_ownRows, {}, fieldListOf(m_own->objectName()));
}

const RunRows& EInvoiceRunReader::authorRows(const QString& madeBy) {
    if (const auto it = m_authors.constFind(madeBy); it != m_authors.constEnd())
        return *it.value();
    m_data.StartTransactions();
    zq::db::Query q(m_data.trKesk(), m_data.DOKUMENDI_KOOSTAJA().sql());
    q.setParam(QStringLiteral("MADE_BY"), madeBy);
    q.open();
    ++m_statements;
    auto rows = std::make_shared<RunRows>();
    rows->columns = runColumns(q, 0);
    readRunRows(q, *rows, -1, 0);
    finishRunRows(*rows, {}, fieldListOf(m_author->objectName()));
    m_authors.insert(madeBy, rows);
    return *rows;
}

bool EInvoiceRunReader::Open(int documentId) {
    Close();
    const auto chunk = m_chunkOf.constFind(documentId);
    if (chunk == m_chunkOf.constEnd())
        throw zq::util::EZQError(QStringLiteral("Dokument ei kuulu saatmise nimekirja"),
                                 QString::number(documentId));
    if (chunk.value() != m_chunk)
        loadChunk(chunk.value());
    const std::optional<RunRowList> head = m_head->rows.of(documentId);
    if (!head)
        return false;
    m_current = documentId;
    m_head->set.show(m_head->rows.columns, head, true);
    showLinked(documentId);
    m_own->show(m_ownRows->columns, m_ownRows->of(0), true);
    const QVariant madeBy = m_head->set.value(QStringLiteral("MADE_BY"));
    // UPPER(NULL) names nobody.
    static const RunRows kNobody;
    const RunRows& author = madeBy.isNull() ? kNobody : authorRows(madeBy.toString());
    m_author->show(author.columns, author.of(0), true);
    return true;
}

void EInvoiceRunReader::showLinked(int documentId) {
    DataSet& head = m_head->set;
    for (const auto& s : m_sets) {
        if (s.get() == m_head)
            continue;
        const bool open = s->shownOpen && (!s->opens || s->opens(head));
        s->set.show(s->rows.columns, s->rows.of(documentId), open);
    }
}

void EInvoiceRunReader::UseKmSql() {
    const QString sql = m_data.KAIBEMAKSUD().sql();
    if (sql == m_vatSql || m_chunk < 0)
        return;
    m_vatSql = sql;
    const std::vector<int> ids = chunkIds(m_chunk);
    m_data.StartTransactions();
    m_vat->set.close();
    loadLinked(*m_vat, sql, ids);
    if (m_head->set.isActive())
        m_vat->set.show(m_vat->rows.columns, m_vat->rows.of(m_current), true);
}

void EInvoiceRunReader::Close() {
    for (const auto& s : m_sets)
        s->set.close();
    if (m_own)
        m_own->close();
    if (m_author)
        m_author->close();
}

} // namespace zq::einvoice
