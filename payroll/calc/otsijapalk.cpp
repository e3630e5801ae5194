/*
 * Answers the payroll program's lookups in two steps. A field name is first matched against a
 * fixed table, which gives the lookup kind and the fields to fill; a request of that kind is then
 * run by a picker. Names and kinds that are not payroll's go on to the base class. Two kinds run
 * here as simple lists over the datasets of m_palk, the other payroll kinds through Pick under an
 * operation name. The direct reads at the end use only the caller's transaction.
 */
#include "payroll/calc/otsijapalk.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "payroll/calc/toopalkfirma.h"

#include <array>

namespace zq::payroll {

using zq::lookup::TFieldLookup;
using zq::ui::LookupRequest;
using zq::util::_;

namespace {

// One row of the payroll field table. A row with a prefix matches every
// field name that begins with it; the others match the names exactly.
struct TFieldRow {
    // Slots a row does not fill are null, and rowMatches skips them.
    std::array<const char*, 4> names;
    bool prefix;
    // Some rows carry kinds outside TPalgaOtsinguLiik, such as 4, 14 and 48; LookupByKind hands
    // those to the base class.
    int kind;
    // Null means that the field asked about is itself the key field, which prefix rows need
    // because the full name is not known beforehand.
    const char* key;
    const char* name;
    const char* extra1;
    const char* extra2;
    const char* valueField; // handed to the picker and written back
    const char* condition;  // handed to the picker
};

// In the order the rows are tried; the first match wins.
constexpr TFieldRow kFieldRows[] = {
    {{"ML_KOOD", "ML_NIMI"}, false, 51, "ML_KOOD", "ML_NIMI", nullptr, nullptr, nullptr, nullptr},
    {{"PALGA_PAKETID_ID", "PALGA_PAKETID_NIMI"},
     false,
     47,
     "PALGA_PAKETID_ID",
     "PALGA_PAKETID_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"TOOTASU_LIIGID_KOOD", "TOOTASU_LIIGID_NIMI"},
     false,
     25,
     "TOOTASU_LIIGID_KOOD",
     "TOOTASU_LIIGID_NIMI",
     "SISALDUB_PUHKUSES",
     "TOOTASU_LIIGID_PSEAD_KOOD",
     nullptr,
     nullptr},
    {{"EELM_PER_TASULIIK_"},
     true,
     25,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     "TTLPS.SISALDUB_PUHKUSES=1"},
    {{"EP_TASUD_VAL_KOOD_"}, true, 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {{"TOOTASU_LIIK_ALUS"}, false, 25, nullptr, nullptr, nullptr, nullptr, "TOOTASU_LIIGID_KOOD", nullptr},
    {{"PUHKUSE_TASULIIK", "PUHKUSEKOMP_TASULIIK"},
     false,
     76,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"HAIGUSHYV_TASULIIK"}, true, 79, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {{"TOOTASU_LIIGID_PSEAD_KOOD", "TTLPS_NIMI"},
     false,
     41,
     "TOOTASU_LIIGID_PSEAD_KOOD",
     "TTLPS_NIMI",
     "SISALDUB_PUHKUSES",
     nullptr,
     nullptr,
     nullptr},
    {{"TOOTASU_LIIGID_TSD_KOOD", "TOOTASU_LIIGID_TSD_NIMI"},
     false,
     42,
     "TOOTASU_LIIGID_TSD_KOOD",
     "TOOTASU_LIIGID_TSD_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"TL_PEAT_LIIK_KOOD", "TL_PEAT_LIIK_NIMI"},
     false,
     26,
     "TL_PEAT_LIIK_KOOD",
     "TL_PEAT_LIIK_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"PUHKUSE_LIIK_KOOD", "PUHKUSE_LIIK_NIMI"},
     false,
     43,
     "PUHKUSE_LIIK_KOOD",
     "PUHKUSE_LIIK_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"TOOTE_YHIK_KOOD", "TOOTE_YHIK_NIMI"},
     false,
     45,
     "TOOTE_YHIK_KOOD",
     "TOOTE_YHIK_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"TOO_YHIK_KOOD", "TOO_YHIK_NIMI"},
     false,
     44,
     "TOO_YHIK_KOOD",
     "TOO_YHIK_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"P_PER_ID", "P_PER_NIMI", "P_PER_ALGUS", "P_PER_LOPP"},
     false,
     49,
     "P_PER_ID",
     "P_PER_NIMI",
     "P_PER_ALGUS",
     "P_PER_LOPP",
     nullptr,
     nullptr},
    {{"KP_SAAJA_I_K_ID", "KP_SAAJA_KOGUNIMI"},
     false,
     48,
     "KP_SAAJA_I_K_ID",
     "KP_SAAJA_KOGUNIMI",
     nullptr,
     nullptr,
     "KP_SAAJA_I_K_VERSIOON",
     nullptr},
    {{"KP_SAAJA_PART_ID", "KP_SAAJA_PART_NIMI"},
     false,
     14,
     "KP_SAAJA_PART_ID",
     "KP_SAAJA_PART_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"TG_KIRJELDUS_ID", "TG_KIRJELDUS_NIMI"},
     false,
     52,
     "TG_KIRJELDUS_ID",
     "TG_KIRJELDUS_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
    {{"I_K_KLASS_ID", "I_K_KLASS_NIMI"},
     false,
     57,
     "I_K_KLASS_ID",
     "I_K_KLASS_NIMI",
     nullptr,
     nullptr,
     nullptr,
     nullptr},
};

// Case counts in the comparison. EELM_PER_TASULIIK_2 matches its prefix row, while
// TOOTASU_LIIK_ALUS_2 does not match the exact row TOOTASU_LIIK_ALUS.
bool rowMatches(const TFieldRow& row, const QString& name) {
    for (const char* n : row.names) {
        if (!n)
            continue;
        const QLatin1String text(n);
        if (row.prefix ? name.startsWith(text) : name == text)
            return true;
    }
    return false;
}

// Null becomes an empty string, so table cells left out arrive in the lookup as empty field names.
QString text(const char* s) {
    return s ? QString::fromLatin1(s) : QString();
}

} // namespace

// The payroll data module is kept by reference and must outlive this object.
TdmOtsijaPalk::TdmOtsijaPalk(zq::ledger::TdmZQMainData& mainData, TdmTooPalkFirma& tooPalkFirma,
                             QObject* owner)
    : zq::lookup::TdmOtsija(mainData, Program::Payroll, owner)
    , m_palk(tooPalkFirma) {
    setObjectName(QStringLiteral("dmOtsijaPalk"));
}

// The payroll table is tried before the base class, so a name found in both gets the payroll
// meaning. When no row matches, lookup reaches the base class as the caller passed it.
bool TdmOtsijaPalk::GetFieldLookup(const QString& name, TFieldLookup& lookup) {
    for (const TFieldRow& row : kFieldRows) {
        if (!rowMatches(row, name))
            continue;
        // Clears what an earlier lookup left in the caller's structure, since the lines below set
        // only some of its members.
        lookup = TFieldLookup{};
        lookup.kind = row.kind;
        lookup.keyField = row.key ? text(row.key) : name;
        lookup.nameField = text(row.name);
        lookup.extraFields[0] = text(row.extra1);
        lookup.extraFields[1] = text(row.extra2);
        // The two context members carry the row's last two columns. For TOOTASU_LIIK_ALUS the key
        // is that field itself and contextField is TOOTASU_LIIGID_KOOD; for an EELM_PER_TASULIIK_
        // field contextField is empty and contextValue holds the condition.
        lookup.contextField = text(row.valueField);
        lookup.contextValue = text(row.condition);
        // True only when the user stands on the name field: PALGA_PAKETID_NIMI gives true,
        // PALGA_PAKETID_ID and P_PER_ALGUS give false.
        lookup.isNameField = !lookup.nameField.isEmpty() && lookup.nameField == name;
        return true;
    }
    return zq::lookup::TdmOtsija::GetFieldLookup(name, lookup);
}

// Also serves as the test of what is a payroll kind: LookupByKind sends a kind with an empty
// operation to the base class. A kind added to the enum therefore needs its case here too, or it
// never reaches runPayrollKind.
QString TdmOtsijaPalk::OperationOfKind(int kind) {
    switch (TPalgaOtsinguLiik(kind)) {
    case TPalgaOtsinguLiik::LopetamiseLiik:
        return QStringLiteral("PickLopetamiseLiik");
    case TPalgaOtsinguLiik::TooTasuLiik:
        return QStringLiteral("PickTooTasuLiik");
    case TPalgaOtsinguLiik::PeatumiseLiik:
        return QStringLiteral("PickPeatumiseLiik");
    case TPalgaOtsinguLiik::TooTasuLiikPSead:
        return QStringLiteral("PickTooTasuLiikPSead");
    case TPalgaOtsinguLiik::TooTasuLiikTsd:
        return QStringLiteral("PickTooTasuLiikTsd");
    case TPalgaOtsinguLiik::PuhkuseLiik:
        return QStringLiteral("PickPuhkuseLiik");
    case TPalgaOtsinguLiik::TooYhik:
        return QStringLiteral("PickTooYhik");
    case TPalgaOtsinguLiik::TooteYhik:
        return QStringLiteral("PickTooteYhik");
    case TPalgaOtsinguLiik::PalgaKonstant:
        return QStringLiteral("PickPalgaKonstant");
    case TPalgaOtsinguLiik::PalgaPakett:
        return QStringLiteral("PickPalgaPakett");
    case TPalgaOtsinguLiik::PalgaPerioodKuupaevad:
        return QStringLiteral("PickPalgaPerioodKuupaevad");
    case TPalgaOtsinguLiik::PalgaMaksuliik:
        return QStringLiteral("PickPalgaMaksuliik");
    case TPalgaOtsinguLiik::TooGraafikuKirjeldus:
        return QStringLiteral("PickTooGraafikuKirjeldus");
    case TPalgaOtsinguLiik::IsikuKaardiKlass:
        return QStringLiteral("PickIsikuKaardiKlass");
    case TPalgaOtsinguLiik::PuhkuseTasuliik:
        return QStringLiteral("PickPuhkuseTasuliik");
    case TPalgaOtsinguLiik::HaigushyvitiseTasuliik:
        return QStringLiteral("PickHaigushyvitiseTasuliik");
    }
    return {};
}

// Runs a payroll kind and leaves the trimmed key both in request.result and as the return value.
// The context goes in as a number and comes back as text if the picker changed it.
QString TdmOtsijaPalk::LookupByKind(LookupRequest& request) {
    if (OperationOfKind(request.kind).isEmpty())
        return zq::lookup::TdmOtsija::LookupByKind(request);
    // Emptied first, so that a name found after the run is known to come from the picker and not
    // from an earlier request.
    request.name.clear();
    int entryId = request.contextId;
    // A context text takes precedence over the contextId given: " 17 " is read as 17, an empty or
    // non-numeric text as 0.
    if (request.contextText) {
        bool ok = false;
        const int id = request.contextText->trimmed().toInt(&ok);
        request.contextId = ok ? id : 0;
        entryId = request.contextId;
    }
    const QString key = runPayrollKind(request);
    // The text is rewritten only when the picker changed the id. A text such as "abc", read as 0,
    // stays as typed if the picker leaves the id at 0.
    if (request.contextText && request.contextId != entryId)
        request.contextText = QString::number(request.contextId);
    // A picker that gives no name gets its key shown instead; after a cancelled choice both are
    // empty.
    if (request.name.isEmpty())
        request.name = key.trimmed();
    request.result = key.trimmed();
    return request.result;
}

// The register lists are the pickers their windows installed; the simple
// pick lists run here over the payroll module's datasets.
QString TdmOtsijaPalk::runPayrollKind(LookupRequest& request) {
    // Kinds with a method of their own return from the switch; the rest leave it for the picker
    // installed under the operation's name. TooYhik is one of these, but its flag has to be set
    // before Pick gets the request.
    switch (TPalgaOtsinguLiik(request.kind)) {
    case TPalgaOtsinguLiik::TooYhik:
        request.keyIsCode = true;
        break;
    case TPalgaOtsinguLiik::PalgaPerioodKuupaevad:
        return PickPalgaPerioodKuupaevad(request);
    case TPalgaOtsinguLiik::TooTasuLiikPSead:
        return PickTooTasuLiikPSead(request);
    default:
        break;
    }
    return Pick(OperationOfKind(request.kind), request);
}

// Opens the dataset if needed, moves it to the typed key, lets the user choose and returns the
// key. The dataset stays open afterwards, because the callers read further fields from its current
// row.
QString TdmOtsijaPalk::simplePick(zq::db::DataSet& ds, const QString& caption, const char* keyField,
                                  const char* nameField, LookupRequest& request, const QString& section) {
    // With no pick list installed the answer is an empty key, which callers cannot tell from a
    // cancelled choice.
    if (!SimplePickList)
        return {};
    if (!ds.isActive())
        ds.open();
    zq::lookup::TSimplePickRequest pick;
    pick.dataSet = &ds;
    pick.caption = caption;
    pick.keyField = text(keyField);
    pick.nameField = text(nameField);
    pick.saveSection = section;
    // The search text only sets the starting row. It must equal a whole key, ignoring case and
    // outer spaces; without a match the list starts at the first row, and without a text the
    // cursor stays where it was.
    const QString typed = request.searchText.trimmed();
    if (!typed.isEmpty()) {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName(pick.keyField).asString().trimmed().compare(typed, Qt::CaseInsensitive) == 0)
                break;
        if (ds.eof())
            ds.first();
    }
    QString key, name;
    // Cancelling leaves request.name untouched, so a caller that does not clear it first still has
    // the old name.
    if (!SimplePickList(pick, key, name))
        return {};
    request.name = name;
    return key;
}

// The dates are read from the dataset's current row, so this relies on the pick list leaving the
// cursor on the chosen period. On cancel *algus and *lopp are not written.
QString TdmOtsijaPalk::PickPalgaPeriood(LookupRequest& request, QDate* algus, QDate* lopp) {
    zq::db::QueryDataSet& per = m_palk.quPalgaPerioodid();
    const QString key = simplePick(per, _("Palgaperioodid"), "P_PER_ID", "P_PER_NIMI", request);
    if (!key.isEmpty()) {
        if (algus)
            *algus = per.fieldByName(QStringLiteral("P_PER_ALGUS")).asDate();
        if (lopp)
            *lopp = per.fieldByName(QStringLiteral("P_PER_LOPP")).asDate();
    }
    return key;
}

QString TdmOtsijaPalk::PickPalgaPerioodKuupaevad(LookupRequest& request) {
    QDate algus, lopp;
    const QString key = PickPalgaPeriood(request, &algus, &lopp);
    if (!key.isEmpty()) {
        // The extras are texts, so the dates are written in the program's short date format, the
        // start in extra1 and the end in extra2.
        const QString format = zq::util::getFormatSettings().shortDateFormat;
        request.extra1 = algus.toString(format);
        request.extra2 = lopp.toString(format);
    }
    return key;
}

QString TdmOtsijaPalk::PickTooTasuLiikPSead(LookupRequest& request) {
    zq::db::QueryDataSet& kinds = m_palk.quTTLPSead();
    const QString key = simplePick(kinds, _("Töötasu liigid palgaseaduse järgi"), "TOOTASU_LIIGID_PSEAD_KOOD",
                                   "TTLPS_NIMI", request);
    // Read from the current row as in PickPalgaPeriood, so it must come before anything moves the
    // dataset.
    if (!key.isEmpty())
        request.extra1 = kinds.fieldByName(QStringLiteral("SISALDUB_PUHKUSES")).asString();
    return key;
}

bool TdmOtsijaPalk::GetPuhkuseLiigiAndmed(const QString& puhkuseLiikKood, TPuhkuseLiigiAndmed& data,
                                          zq::db::Transaction& tr) {
    zq::db::Query q(
        tr, QStringLiteral("SELECT ON_TASUSTATUD, ON_KORRALINE, TL_PEAT_LIIK_KOOD FROM PUHKUSE_LIIGID "
                           "WHERE PUHKUSE_LIIK_KOOD = :KOOD"));
    q.setParam(QStringLiteral("KOOD"), puhkuseLiikKood);
    q.execute();
    const bool found = !q.eof();
    if (found) {
        // Any positive number counts as true; zero and NULL count as false.
        data.tasustatud = q.value(0).toInt() > 0;
        data.korraline = q.value(1).toInt() > 0;
        // Takes out spaces inside the code as well as around it, unlike the trimming of keys
        // elsewhere here.
        data.tlPeatLiikKood = q.value(2).toString().remove(u' ');
    }
    q.close();
    return found;
}

// The statement must take :NR and select the head id first and the version second, with the newest
// version as its first row, since only that row is read. When there is none the result is 0 and
// *versioon keeps its old value.
int TdmOtsijaPalk::newestVersion(const QString& sql, int number, zq::db::Transaction& tr, int* versioon) {
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("NR"), number);
    q.execute();
    int id = 0;
    if (!q.eof()) {
        id = q.value(0).toInt();
        if (versioon)
            *versioon = q.value(1).toInt();
    }
    q.close();
    return id;
}

// With versions 1, 2 and 3 of a card number, the descending order and FIRST 1 give the head id of
// version 3.
int TdmOtsijaPalk::FindPalgaAKHeadByNr(int palgaAkNr, zq::db::Transaction& tr, int* versioon) {
    return newestVersion(QStringLiteral("SELECT FIRST 1 PALGA_AK_HEAD_ID, VERSIOON FROM PALGA_AK_HEAD "
                                        "WHERE PALGA_AK_NR = :NR ORDER BY VERSIOON DESC"),
                         palgaAkNr, tr, versioon);
}

// Works as FindPalgaAKHeadByNr does, over the payroll order heads.
int TdmOtsijaPalk::FindPalgaOrderHeadByNr(int orderiNr, zq::db::Transaction& tr, int* versioon) {
    return newestVersion(QStringLiteral("SELECT FIRST 1 PALGAORDERI_HEAD_ID, VERSIOON FROM PALGAORDERI_HEAD "
                                        "WHERE PALGAORDERI_NR = :NR ORDER BY VERSIOON DESC"),
                         orderiNr, tr, versioon);
}

} // namespace zq::payroll
