// The field rules of a stock document: the head's calculated names and
// delivery contact, typed codes and names resolved to ids, the head's
// defaults when it is saved, and the items scanned as GS1 codes.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"
#include "warehouse/items/gs1decoder.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QScopedValueRollback>

using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::docengine::idOf;
using zq::util::_;

namespace zq::stockdocs {

namespace {

// Text fields that no column of the head stores; quLDokHeadCalcFields fills them. A name added
// here also needs its value set there, and the column it depends on listed in setCalcInputs, or
// the text stays as it was when that column changes.
const char* const kHeadNames[] = {
    "VAL_NIMI",   "PART_NIMI",     "PART_KOOD",     "MAKSJA_PART_NIMI", "TRANSPORT_PART_NIMI", "AGENT_NIMI",
    "AGENT_KOOD", "TEOSTAJA_NIMI", "TARNE_TELEFON", "TARNE_AADRESS",    "LEPING_NIMI",         "PROJEKT_NIMI",
    "OBJKL_NIMI", "OBJKL_NIMI_2",  "OBJKL_NIMI_3",  "ISIK_NIMI",        "STATE_STR",           "PV_NIMI"};

// Leaves a field that already holds the value untouched, so saving a head whose switches have not
// changed makes no field writes for them.
void setIfDiffers(zq::db::Field& field, const QVariant& value) {
    if (field.value() != value)
        field.setValue(value);
}

} // namespace

// Adds the calculated fields and hooks the handlers. Handlers of single columns are bound in
// afterOpen, so they are set again on each opening of the data set. The lambdas capture this, so
// the data sets must not fire them once this object is gone.
void TdmLDokDesktop::installFieldRules() {
    zq::db::QueryDataSet& head = *m_quLDokHead;
    head.addField(QStringLiteral("MAKSE_KUUP"), FieldType::Date, 0, FieldKind::Calculated);
    for (const char* name : kHeadNames)
        head.addField(QLatin1String(name), FieldType::VarChar, 250, FieldKind::Calculated);
    head.onCalcFields = [this](zq::db::DataSet& ds) { quLDokHeadCalcFields(ds); };
    // What quLDokHeadCalcFields and makseKuup read: a write of a total, a
    // switch or a text of the head does not calculate its names again.
    head.setCalcInputs(
        {QStringLiteral("MAKSETAHTAEG"), QStringLiteral("DOK_KUUP"), QStringLiteral("MAKSE_T_ID"),
         QStringLiteral("VAL_KOOD"), QStringLiteral("PART_ID"), QStringLiteral("MAKSJA_PART_ID"),
         QStringLiteral("TRANSPORT_PART_ID"), QStringLiteral("AGENT_ID"), QStringLiteral("TEOSTAJA_ID"),
         QStringLiteral("PART_KOHT_ID"), QStringLiteral("LEPING_ID"), QStringLiteral("PROJEKT_ID"),
         QStringLiteral("OBJKL_KOOD"), QStringLiteral("OBJKL_KOOD_2"), QStringLiteral("OBJKL_KOOD_3"),
         QStringLiteral("PV_ID"), QStringLiteral("ISIK_ID"), QStringLiteral("STATE")});
    head.beforePost = [this](zq::db::DataSet& ds) { quLDokHeadBeforePost(ds); };
    head.afterOpen = [this](zq::db::DataSet& ds) { bindHeadFields(ds); };
    m_quLDokRead->afterOpen = [this](zq::db::DataSet& ds) {
        bindRowFields(ds);
        bindLinkTexts(ds);
        sumSavedWeights(ds);
    };
    // The document's m_quLDokKM rows take the same KM_ID handlers as its item rows, so a rate is
    // shown and typed by its code in both places.
    auto kmText = [this](zq::db::DataSet& ds) {
        Field& km = ds.fieldByName(QStringLiteral("KM_ID"));
        km.onGetText = [this](Field& f, QString& t, bool d) { quLDokReadKM_IDGetText(f, t, d); };
        km.onSetText = [this](Field& f, const QString& t) { quLDokReadKM_IDSetText(f, t); };
    };
    m_quLDokKM->afterOpen = kmText;
}

void TdmLDokDesktop::sumSavedWeights(zq::db::DataSet& ds) {
    if (zq::docengine::editableState(GetState()))
        return;
    m_netoKaal = m_brutoKaal = 0;
    // The loop leaves the data set past its last row, so the current record is remembered here and
    // restored afterwards. A number of 0 or less means there was no current row to go back to.
    const int at = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        m_netoKaal += ds.fieldByName(QStringLiteral("NETOKAAL")).asFloat();
        m_brutoKaal += ds.fieldByName(QStringLiteral("BRUTOKAAL")).asFloat();
    }
    if (at > 0)
        ds.setRecNo(at);
    if (m_rowsView)
        m_rowsView->RowsRecalculated();
}

void TdmLDokDesktop::bindHeadFields(zq::db::DataSet& head) {
    head.fieldByName(QStringLiteral("VAL_KOOD")).onSetText = [this](Field& f, const QString& t) {
        quLDokHeadVAL_KOODSetText(f, t);
    };
    for (const char* name : {"PART_ID", "MAKSJA_PART_ID", "TRANSPORT_PART_ID"}) {
        Field& part = head.fieldByName(QLatin1String(name));
        part.onSetText = [this](Field& f, const QString& t) { quLDokHeadPART_IDSetText(f, t); };
        // The user knows a partner by its code, which typing takes back.
        part.onGetText = [this](Field& f, QString& t, bool) { t = partnerCodeText(f); };
    }
    head.fieldByName(QStringLiteral("PART_KOHT_ID")).onSetText = [this](Field& f, const QString& t) {
        quLDokHeadPART_KOHT_IDSetText(f, t);
    };
    // A long comment shows on one line; an empty one invites the user to write it.
    for (const char* name : {"L_DOK_KIRJELDUS1", "L_DOK_KIRJELDUS2", "L_DOK_KIRJELDUS3"})
        if (Field* comment = head.findField(QLatin1String(name)))
            comment->onGetText = [](Field& f, QString& t, bool display) {
                // Only the displayed text is altered. The editor gets the stored comment with its
                // line breaks, and gets an empty text for a blank one, so the prompt cannot be
                // saved as if the user had written it. On display each line break character
                // becomes its own space, so a CR LF pair shows as two.
                const QString c = f.isNull() ? QString() : f.asString();
                if (c.trimmed().isEmpty())
                    t = display ? _("(kirjuta selgitus)") : QString();
                else if (display)
                    t = QString(c).replace(u'\r', u' ').replace(u'\n', u' ');
                else
                    t = c;
            };
    // A new date may fall on the other side of the changeover to the euro.
    head.fieldByName(QStringLiteral("DOK_KUUP")).onChange = [](Field& f) {
        // Only the base currency PVAL_KOOD follows the date; the document's own VAL_KOOD stays as
        // chosen. The comparison avoids a write when the new date has the same base currency as
        // the old one.
        const QString baas = zq::maindata::TCurrency::GetBaasValuuta(f.asDate());
        Field& pval = f.dataSet()->fieldByName(QStringLiteral("PVAL_KOOD"));
        if (pval.asString().trimmed() != baas)
            pval.setAsString(baas);
    };
}

void TdmLDokDesktop::bindRowFields(zq::db::DataSet& rows) {
    // A new row's id comes from the generator in its insert.
    rows.fieldByName(QStringLiteral("L_DOK_READ_ID")).setRequired(false);
    rows.fieldByName(QStringLiteral("ART_ID")).onSetText = [this](Field& f, const QString& t) {
        quLDokReadART_IDSetText(f, t);
    };
    Field& km = rows.fieldByName(QStringLiteral("KM_ID"));
    km.onGetText = [this](Field& f, QString& t, bool d) { quLDokReadKM_IDGetText(f, t, d); };
    km.onSetText = [this](Field& f, const QString& t) { quLDokReadKM_IDSetText(f, t); };
    // A row's warehouse by its name; typing keeps the number.
    for (const char* name : {"LAHTE_LADU", "SIHT_LADU"})
        if (Field* ladu = rows.findField(QLatin1String(name)))
            ladu->onGetText = [this](Field& f, QString& t, bool display) {
                // The number is set first and stays as the text when the warehouse is not in the
                // cache or has a blank name, so a filled cell does not look empty.
                t = f.isNull() ? QString() : QString::number(f.asInteger());
                if (!display || f.isNull())
                    return;
                if (const zq::journal::OmaLaduData* d = Caches().GetOmaLaduData(f.asInteger());
                    d && !d->Nimi.trimmed().isEmpty())
                    t = d->Nimi.trimmed();
            };
    // A row without its own contract, project or object class shows the head's.
    for (const char* name :
         {"RIDA_LEPING_ID", "RIDA_PROJEKT_ID", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
        if (Field* own = rows.findField(QLatin1String(name))) {
            // The row's contract and project columns carry a prefix of five characters that the
            // head's do not: RIDA_LEPING_ID reads LEPING_ID of the head. The object class columns
            // have the same name in both.
            const QString headName = QLatin1String(name).startsWith(QLatin1String("RIDA_"))
                                         ? QLatin1String(name).mid(5)
                                         : QString::fromLatin1(name);
            own->onGetText = [this, headName](Field& f, QString& t, bool display) {
                // The head's value stands in only when the row's field is null and the text is for
                // display. An editor gets an empty text instead, so opening and leaving the cell
                // does not turn the inherited value into the row's own.
                if (!f.isNull() || !display) {
                    t = f.isNull() ? QString() : f.asString().trimmed();
                    return;
                }
                const Field* h = m_quLDokHead->isActive() ? m_quLDokHead->findField(headName) : nullptr;
                t = h ? h->displayText() : QString();
            };
        }
    if (Field* roll = rows.findField(QStringLiteral("TOOTM_VALJUND")))
        roll->onGetText = [](Field& f, QString& t, bool display) {
            // Display turns 0, 1 and 2 into words, while the editor gets the number. A null, or on
            // display another number, gives an empty text.
            t.clear();
            if (f.isNull())
                return;
            if (!display) {
                t = QString::number(f.asInteger());
                return;
            }
            switch (f.asInteger()) {
            case 0:
                t = _("Sisend");
                break;
            case 1:
                t = _("Lisaväljund");
                break;
            case 2:
                t = _("Väljund");
                break;
            default:
                break;
            }
        };
    if (Field* kolblik = rows.findField(QStringLiteral("KOLBLIK_KUNI")))
        kolblik->onSetText = [this](Field& f, const QString& t) { quLDokReadKOLBLIK_KUNISetText(f, t); };
}

// The best-before date: a scanned GS1 code fills the row; "+N" is N days
// after the production date.
void TdmLDokDesktop::quLDokReadKOLBLIK_KUNISetText(Field& field, const QString& text) {
    // The date test comes before the GS1 decoder, so digits that read as a date are not taken for
    // a scan. Text starting with a plus sign never reaches the decoder. Anything the decoder does
    // not recognise falls through to the ordinary date handling below.
    const QString s = text.trimmed();
    const bool isDate = !s.isEmpty() && !s.startsWith(u'+') && zq::util::IsDateText(s);
    if (!isDate && !s.startsWith(u'+') && ApplyGS1Code(s))
        return;
    if (s.isEmpty()) {
        field.clear();
        return;
    }
    if (s.startsWith(u'+')) {
        bool ok = false;
        // With a production date of 10 January 2024, "+30" gives 9 February 2024. A plus sign with
        // no whole number after it reports an error and leaves the field as it was.
        const int days = s.mid(1).toInt(&ok);
        if (!ok) {
            zq::util::getUserDialogs().Error(_("'%s' ei ole sobiv väärtus kuupäevale ega päevade arvule")
                                                 .replace(QStringLiteral("%s"), text),
                                             _("Viga"));
            return;
        }
        // The days are counted from the production date of the same row. When that is null there
        // is nothing to count from, and the field keeps its value.
        const Field& made = field.dataSet()->fieldByName(QStringLiteral("PARTII_TOOTM_AEG"));
        if (!made.isNull())
            field.setValue(made.asDate().addDays(days));
        return;
    }
    if (m_ladu)
        m_ladu->OnDateFieldSetText(field, text);
    else
        field.setAsString(text);
}

// A partner missing from the cache, or one with a blank code, is shown by its id, so the cell
// still tells that a partner is set. Only a null field gives an empty text.
QString TdmLDokDesktop::partnerCodeText(const Field& field) {
    if (field.isNull())
        return {};
    const zq::journal::PartnerData* p = Caches().GetPartnerData(field.asInteger());
    return p && !p->KOOD.trimmed().isEmpty() ? p->KOOD.trimmed() : field.asString();
}

// --- caches of the warehouse module, or the company database -----------------------

int TdmLDokDesktop::makseTAeg(int makseTId) {
    // The warehouse module answers only when it has its payment term data loaded; otherwise the
    // term is read from the database. The transaction has to be running before the prepared query
    // is used.
    if (m_ladu && m_ladu->hasMakTInfo())
        return m_ladu->GetMakseTAeg(makseTId);
    trKanne().ensureStarted();
    return preparedValue(QStringLiteral("SELECT AEG FROM MAKSE_T WHERE MAKSE_T_ID = :ID"),
                         {{QStringLiteral("ID"), makseTId}})
        .toInt();
}

QString TdmLDokDesktop::kmKood(int kmId) {
    if (m_ladu)
        return m_ladu->GetKMKood(kmId);
    trKanne().ensureStarted();
    return preparedValue(QStringLiteral("SELECT KOOD FROM KM_MAARAD WHERE KM_ID = :ID"),
                         {{QStringLiteral("ID"), kmId}})
        .toString()
        .trimmed();
}

// A column name cannot be a bound parameter, so it is put into the statement text, and callers
// must pass a constant. The flag is true only for a value above 0; an id of 0 or less answers
// false without a query.
bool TdmLDokDesktop::tarneTFlag(int tarneTId, const QString& column) {
    if (tarneTId <= 0)
        return false;
    trKanne().ensureStarted();
    // The column is one of three fixed names, never typed text.
    return preparedValue(QStringLiteral("SELECT %1 FROM TARNE_T WHERE TARNE_T_ID = :ID").arg(column),
                         {{QStringLiteral("ID"), tarneTId}})
               .toInt() > 0;
}

// The look-ups run for every typed or imported row: prepared once and kept.
QString TdmLDokDesktop::uniqueId(const QString& sql, const QVariantMap& params) {
    trKanne().ensureStarted();
    zq::db::Query& q = prepared(sql);
    // The prepared query is shared by all calls with the same SQL text, so it is closed before new
    // parameters are set and closed again once read.
    q.close();
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QString id;
    if (q.next()) {
        id = q.value(0).toString().trimmed();
        // A second row makes the answer ambiguous, and it is then returned as empty, just like no
        // match. Two items with the same name therefore give no id, and the caller goes on to its
        // next look-up or a picker instead of taking the first one.
        if (q.next())
            id.clear();
    }
    q.close();
    return id;
}

// --- the head ----------------------------------------------------------------------

void TdmLDokDesktop::quLDokHeadCalcFields(zq::db::DataSet& head) {
    auto set = [&](const char* name, const QVariant& v) {
        head.fieldByName(QLatin1String(name)).setValue(v);
    };
    // An invalid due date is stored as a null, so the field shows empty.
    const QDate due = makseKuup(head);
    set("MAKSE_KUUP", due.isValid() ? QVariant(due) : QVariant());
    set("VAL_NIMI",
        dmZQMainData().GetValuutaNimi(head.value(QStringLiteral("VAL_KOOD")).toString().trimmed()));

    zq::journal::TKanneCaches& caches = Caches();
    // The delivery contact is built in two steps: the partner's details go in first, and its
    // location may replace them further down. The location block has to stay after the partner
    // block, or the partner would overwrite the location.
    QString tel, aadr, piirkond;
    const int partId = idOf(head, "PART_ID");
    if (partId >= 1) {
        const zq::journal::PartnerData* p = caches.GetPartnerData(partId);
        set("PART_NIMI", p ? p->Nimi : QString());
        set("PART_KOOD", p ? p->KOOD : QString());
        if (p) {
            tel = p->TEL;
            aadr = p->AADR;
            piirkond = p->GEO_PIIRKOND_NIMI;
        }
    }
    for (const auto& [idName, nimiName] : {std::pair{"MAKSJA_PART_ID", "MAKSJA_PART_NIMI"},
                                           std::pair{"TRANSPORT_PART_ID", "TRANSPORT_PART_NIMI"}}) {
        const int id = idOf(head, idName);
        if (id > 0) {
            const zq::journal::PartnerData* p = caches.GetPartnerData(id);
            set(nimiName, p ? p->Nimi : QString());
        }
    }
    if (const int agent = idOf(head, "AGENT_ID"); agent > 0) {
        const zq::journal::AgentData* a = caches.GetAgentData(agent);
        set("AGENT_NIMI", a ? a->Nimi : QString());
        set("AGENT_KOOD", a ? a->KOOD : QString());
    }
    if (const int teostaja = idOf(head, "TEOSTAJA_ID"); teostaja > 0) {
        const zq::journal::AgentData* a = caches.GetAgentData(teostaja);
        set("TEOSTAJA_NIMI", a ? a->Nimi : QString());
    }
    // The delivery goes to the partner, or to its location when it has one.
    if (const int koht = idOf(head, "PART_KOHT_ID"); koht >= 1 && partId >= 1) {
        if (const zq::journal::PartKohtData* k = caches.GetPartKohtData(koht, partId)) {
            // The location replaces the phone even when its own is empty, and its name takes the
            // place of the address. The region is replaced only when the location has one. A
            // location "Hall 2" in region "North" gives "Hall 2: North"; with either part empty,
            // the other stands alone without the colon.
            tel = k->TEL;
            aadr = k->Nimi;
            if (!k->GEO_PIIRKOND_NIMI.isEmpty())
                piirkond = k->GEO_PIIRKOND_NIMI;
        }
    }
    set("TARNE_TELEFON", tel);
    set("TARNE_AADRESS", piirkond.isEmpty() ? aadr
                         : aadr.isEmpty()   ? piirkond
                                            : aadr + QStringLiteral(": ") + piirkond);
    const int leping = idOf(head, "LEPING_ID");
    set("LEPING_NIMI", leping >= 1 ? caches.GetLepingNimi(leping) : QString());
    const int projekt = idOf(head, "PROJEKT_ID");
    set("PROJEKT_NIMI", projekt >= 1 ? caches.GetProjektNimi(projekt) : QString());
    for (const auto& [kood, nimi] :
         {std::pair{"OBJKL_KOOD", "OBJKL_NIMI"}, std::pair{"OBJKL_KOOD_2", "OBJKL_NIMI_2"},
          std::pair{"OBJKL_KOOD_3", "OBJKL_NIMI_3"}}) {
        const Field& f = head.fieldByName(QLatin1String(kood));
        if (!f.isNull())
            set(nimi, caches.GetObjKlassNimi(f.asString().trimmed()));
    }
    set("PV_NIMI", GetPohivaraNimi(idOf(head, "PV_ID")));
    if (const int isik = idOf(head, "ISIK_ID"); isik >= 1) {
        if (const zq::journal::KontaktIsikData* i = caches.GetKontaktIsikData(isik))
            set("ISIK_NIMI", i->Nimi);
    } else {
        set("ISIK_NIMI", QString());
    }
    set("STATE_STR", zq::journal::TdmKanne::stateText(idOf(head, "STATE"), 0));
}

// Fills in what the user left blank just before the head is written. The order matters: the
// switches of the type are set before IsKoduriigiTehing is asked at the end, because it reads
// TAHAB_LAEKUMIST and TAHAB_TASUMIST from this same head.
void TdmLDokDesktop::quLDokHeadBeforePost(zq::db::DataSet& head) {
    const bool was = m_headPosting;
    m_headPosting = true;
    // The destructor puts m_headPosting back on every way out, an exception included. It restores
    // the earlier value rather than false, so a post nested inside another does not end the outer
    // one's mark.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_headPosting, was};

    Field& dokTyyp = head.fieldByName(QStringLiteral("DOK_TYYP_KOOD"));
    if (dokTyyp.asString().trimmed().isEmpty() && !m_dokTyypKood.isEmpty())
        dokTyyp.setAsString(m_dokTyypKood);
    Field& tehLiik = head.fieldByName(QStringLiteral("TEH_LIIK_KOOD"));
    if (tehLiik.asString().trimmed().isEmpty() && !m_tehLiikKood.isEmpty())
        tehLiik.setAsString(m_tehLiikKood);
    // The switches belong to the type: a bound form gives them every time.
    if (m_form) {
        const char* const flags[5] = {"MUUDAB_LADU", "MUUDAB_BRONNI", "TAHAB_LAEKUMIST", "TAHAB_TASUMIST",
                                      "YMARDA"};
        // The names must stay in the order of m_flags: index 0 is MUUDAB_LADU and index 4 is
        // YMARDA. Reordering one without the other would write switches into the wrong columns.
        for (int i = 0; i < 5; ++i)
            setIfDiffers(head.fieldByName(QLatin1String(flags[i])), m_flags[i] ? 1 : 0);
    }
    const QString baas =
        zq::maindata::TCurrency::GetBaasValuuta(head.fieldByName(QStringLiteral("DOK_KUUP")).asDate());
    // The base currency on the document's date is only a default here. A currency already chosen
    // is kept.
    if (head.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed().isEmpty())
        head.fieldByName(QStringLiteral("VAL_KOOD")).setAsString(baas);
    for (const char* name : {"L_DOK_KIRJELDUS1", "L_DOK_KIRJELDUS2", "L_DOK_KIRJELDUS3"}) {
        Field& f = head.fieldByName(QLatin1String(name));
        // A comment of nothing but white space is stored as null, so blank comments have one form
        // in the database.
        if (!f.isNull() && f.asString().trimmed().isEmpty())
            f.clear();
    }
    if (head.fieldByName(QStringLiteral("PVAL_KOOD")).asString().trimmed().isEmpty())
        head.fieldByName(QStringLiteral("PVAL_KOOD")).setAsString(baas);
    const int state = idOf(head, "STATE");
    // Outside the editable states, and during mass posting, the stored value is left alone.
    // Otherwise it is worked out anew on each save: 3 when the sale or purchase is domestic by
    // IsKoduriigiTehing and m_poordKmItems is set as well, else 0.
    if (zq::docengine::editableState(state) && !MassPosting)
        setIfDiffers(head.fieldByName(QStringLiteral("DOK_KMS_ERI")),
                     IsKoduriigiTehing() && m_poordKmItems ? 3 : 0);
}

void TdmLDokDesktop::quLDokHeadVAL_KOODSetText(Field& field, const QString& text) {
    setCurrencyText(field, text, TextGuard);
}

// A partner's code or id, else its name; ambiguous or unknown text goes to
// the partner picker.
void TdmLDokDesktop::quLDokHeadPART_IDSetText(Field& field, const QString& text) {
    // TextGuard is on while a typed text is being resolved. A text that arrives meanwhile, for
    // example when a picker takes the focus, is ignored, so one entry cannot start a second
    // look-up.
    if (TextGuard)
        return;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        if (!field.isNull())
            field.clear();
        return;
    }
    const QScopedValueRollback<bool> guard(TextGuard, true);
    const QString id = partnerIdOfText(
        typed, [this](const QString& sql, const QVariantMap& params) { return uniqueId(sql, params); });
    // When no partner is settled on, the id is empty and the field keeps the partner it had. Only
    // an emptied text clears it.
    if (!id.isEmpty())
        field.setAsInteger(zq::util::TextToInt(id));
}

void TdmLDokDesktop::quLDokHeadPART_KOHT_IDSetText(Field& field, const QString& text) {
    if (TextGuard)
        return;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        if (!field.isNull())
            field.clear();
        return;
    }
    const QScopedValueRollback<bool> guard(TextGuard, true);
    const Field& part = field.dataSet()->fieldByName(QStringLiteral("PART_ID"));
    // Locations are searched within one partner, so without a partner there is nothing to search
    // and the user is told to set one first.
    if (part.isNull()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, QStringLiteral("Määra partner"),
                                               QStringLiteral("VIGA"));
        return;
    }
    bool isNumber = false;
    const int asId = typed.toInt(&isNumber);
    // Text that is not a number binds a null id, which equals nothing in SQL, so only the name can
    // match. "12" matches the location with id 12 as well as one named "12"; if these are two
    // different rows, uniqueId returns empty and the picker opens.
    QString id =
        uniqueId(QStringLiteral(
                     "SELECT PART_KOHT_ID FROM PARTNER_KOHT WHERE PART_ID = :PART_ID AND (PART_KOHT_ID = :ID "
                     "OR UPPER(NIMI) = UPPER(CAST(:NIMI AS VARCHAR(250))))"),
                 {{QStringLiteral("PART_ID"), part.asInteger()},
                  {QStringLiteral("ID"), isNumber ? QVariant(asId) : QVariant()},
                  {QStringLiteral("NIMI"), typed.left(250)}});
    if (id.isEmpty()) {
        zq::ui::LookupRequest request;
        request.kind = 18;
        request.searchText = typed;
        // The picker is given the partner's id along with the typed text. If it returns nothing,
        // the location already in the field stays.
        request.contextId = part.asInteger();
        request.detail = field.dataSet()->fieldByName(QStringLiteral("PART_NIMI")).asString();
        request.transaction = &trKanne();
        id = dmOtsija().LookupByKind(request).trimmed();
    }
    if (!id.isEmpty())
        field.setAsInteger(zq::util::TextToInt(id));
}

// --- the rows -----------------------------------------------------------------------

void TdmLDokDesktop::quLDokReadART_IDSetText(Field& field, const QString& text) {
    // With the guard on, the text is stored directly, cut to 20 characters, with no search. This
    // is how an item code that is already resolved can be written without being looked up again.
    if (TextGuard) {
        field.setAsString(text.left(20));
        return;
    }
    const QString typed = text.trimmed();
    zq::db::DataSet& row = *field.dataSet();
    if (typed.isEmpty()) {
        field.setAsString(QString());
        // The unit and the pack code were copied from the item, so they go when the item is
        // removed.
        row.fieldByName(QStringLiteral("YHIK")).clear();
        row.fieldByName(QStringLiteral("HULGI_PAK_KOOD")).clear();
        return;
    }
    const QScopedValueRollback<bool> guard(TextGuard, true);
    if (ArtJoonKoodDekodeeriGS1) {
        // An existing item code takes precedence over a GS1 reading of the same characters. Text
        // longer than 20 characters cannot be an item code, so the query is skipped for it. When
        // the decoder finds nothing usable either, the text goes on to the ordinary search in
        // SetRowArtikkel.
        const bool isCode = typed.size() <= 20 &&
                            !uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE ART_ID = :ART_ID"),
                                      {{QStringLiteral("ART_ID"), typed}})
                                 .isEmpty();
        if (!isCode && ApplyGS1Code(typed))
            return;
    }
    SetRowArtikkel(typed);
}

void TdmLDokDesktop::quLDokReadKM_IDGetText(Field& field, QString& text, bool) {
    text = field.isNull() ? QString() : kmKood(field.asInteger());
}

void TdmLDokDesktop::quLDokReadKM_IDSetText(Field& field, const QString& text) {
    if (TextGuard) {
        field.setAsString(text);
        return;
    }
    const QString typed = text.trimmed().toUpper();
    if (typed.isEmpty()) {
        field.clear();
        return;
    }
    const QScopedValueRollback<bool> guard(TextGuard, true);
    zq::ui::LookupRequest request;
    request.kind = 12;
    request.searchText = typed;
    request.transaction = &trKanne();
    const QString found = dmOtsija().FindKMMaar(request, false).trimmed();
    // Unlike the partner fields, which keep their old value, an unknown rate clears the field.
    if (found.isEmpty())
        field.clear();
    else
        field.setAsString(found);
}

// Tries the item code without regard to case, then the exact bar code, then the full name, then
// the picker if one is set. The first search with a single match wins; several matches count as
// none and the next search is tried. It returns false with the row untouched when all of them
// fail.
bool TdmLDokDesktop::SetRowArtikkel(const QString& text) {
    const QString typed = text.trimmed();
    QString artId =
        uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE UPPER(ART_ID) = UPPER(:ART_ID)"),
                 {{QStringLiteral("ART_ID"), typed}});
    if (artId.isEmpty() && typed.size() <= 25)
        artId = uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE JOON_KOOD = :KOOD"),
                         {{QStringLiteral("KOOD"), typed}});
    if (artId.isEmpty())
        artId = uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE UPPER(NIMI) = UPPER(CAST(:NIMI AS "
                                        "VARCHAR(200)))"),
                         {{QStringLiteral("NIMI"), typed.left(200)}});
    if (artId.isEmpty() && m_artikkelPicker)
        artId = m_artikkelPicker->PickArtikkel(typed).trimmed();
    if (artId.isEmpty())
        return false;
    zq::db::Query& q =
        prepared(QStringLiteral("SELECT YHIK, HULGI_PAK_KOOD FROM ARTIKKEL WHERE ART_ID = :ART_ID"));
    q.close();
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.open();
    // The values are copied out so that the shared query can be closed before the row is written.
    QVariant yhik, hulgiPak;
    const bool found = q.next();
    if (found) {
        yhik = q.value(0);
        hulgiPak = q.value(1);
    }
    q.close();
    // The item goes into the current row of m_quLDokRead, which is put into edit mode if needed.
    // The row is not posted here; that is left to the caller.
    zq::db::DataSet& row = *m_quLDokRead;
    if (!row.isEditing())
        row.edit();
    // The earlier value is restored, not false, because quLDokReadART_IDSetText calls this with
    // the guard already on and relies on it until it returns.
    const bool was = TextGuard;
    TextGuard = true;
    row.fieldByName(QStringLiteral("ART_ID")).setAsString(artId);
    TextGuard = was;
    if (found) {
        row.setValue(QStringLiteral("YHIK"), yhik);
        row.setValue(QStringLiteral("HULGI_PAK_KOOD"), hulgiPak);
    }
    return true;
}

// Writes only the parts the code contains, so a scan with just a batch leaves the item and dates
// alone. A trade number that matches no item does not stop the batch and dates from being stored.
// The row is left in edit mode.
void TdmLDokDesktop::applyGS1Struct(const zq::items::GSstruct& gs) {
    zq::db::DataSet& row = *m_quLDokRead;
    if (!gs.itemNumber.isEmpty()) {
        // A 14-digit trade number with a leading zero is the item's EAN-13.
        QString artId = uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE JOON_KOOD = :KOOD"),
                                 {{QStringLiteral("KOOD"), gs.itemNumber.left(25)}});
        if (artId.isEmpty() && gs.itemNumber.size() == 14 && gs.itemNumber.startsWith(u'0'))
            artId = uniqueId(QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE JOON_KOOD = :KOOD"),
                             {{QStringLiteral("KOOD"), gs.itemNumber.mid(1)}});
        if (!artId.isEmpty())
            SetRowArtikkel(artId);
    }
    // SetRowArtikkel has started the edit only if an item was found, so it is checked again before
    // the other fields are written.
    if (!row.isEditing())
        row.edit();
    if (!gs.batch.isEmpty())
        row.setValue(QStringLiteral("SN_NUM"), gs.batch);
    if (gs.productionDateSet)
        row.setValue(QStringLiteral("PARTII_TOOTM_AEG"), gs.productionDate);
    if (gs.expiryDateSet)
        row.setValue(QStringLiteral("KOLBLIK_KUNI"), gs.expiryDate);
}

bool TdmLDokDesktop::ApplyGS1Code(const QString& text) {
    if (!ArtJoonKoodDekodeeriGS1 || text.trimmed().isEmpty())
        return false;
    zq::items::GSstruct gs;
    zq::items::DecodeGS1Struct(text.trimmed(), false, gs);
    // A code counts as recognised when it holds at least one part the row can take, even if its
    // trade number matches no item. The callers then stop, and do not search for the raw scan as
    // an item or a date.
    if (gs.itemNumber.isEmpty() && gs.batch.isEmpty() && !gs.productionDateSet && !gs.expiryDateSet)
        return false;
    applyGS1Struct(gs);
    return true;
}

QString TdmLDokDesktop::GetPohivaraNimi(int pvId) {
    if (pvId <= 0)
        return {};
    auto known = m_pvNimi.find(pvId);
    // Each name is read from the database once and then served from the map, an empty result
    // included, so an id without a name is not asked again on each recalculation of the head.
    if (known == m_pvNimi.end()) {
        trKanne().ensureStarted();
        const QString nimi = preparedValue(QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = :ID"),
                                           {{QStringLiteral("ID"), pvId}})
                                 .toString()
                                 .trimmed();
        known = m_pvNimi.emplace(pvId, nimi).first;
    }
    return known->second;
}

int TdmLDokDesktop::GetArtKmsEri(const QString& artId, const QDate& date) {
    const zq::journal::ArtData* art =
        artId.trimmed().isEmpty() ? nullptr : Caches().GetArtData(artId.trimmed());
    if (!art)
        return 0;
    // Code 36 counts only from the start of 2017: on 31 December 2016 the result is 0, a day later
    // it is 36. Without a valid date the item's code is returned unchanged.
    if (art->ART_KMS_ERI == 36 && date.isValid() && date < QDate(2017, 1, 1))
        return 0;
    return art->ART_KMS_ERI;
}

// True only when the document expects money or shows VAT, has a partner, and both the warehouse
// and the partner are in the home country and registered for VAT there. The tests needing no
// look-up come first, so most of the work is skipped for documents that cannot qualify.
bool TdmLDokDesktop::IsKoduriigiTehing() {
    zq::db::DataSet& head = *m_quLDokHead;
    if (!head.isActive() || head.isEmpty())
        return false;
    const zq::ui::TGridDesc* vat = m_form ? m_form->findGrid(QStringLiteral("L_DOK_KM")) : nullptr;
    // A visible VAT grid on the form counts as much as the two payment switches. Without a bound
    // form only the switches decide.
    const bool expects =
        idOf(head, "TAHAB_LAEKUMIST") > 0 || idOf(head, "TAHAB_TASUMIST") > 0 || (vat && vat->visible);
    const int partId = idOf(head, "PART_ID");
    if (!expects || partId <= 0)
        return false;
    // The source warehouse decides when both are set. With neither, the key is 0 and the company's
    // own country is used.
    const int ladu = idOf(head, "LAHTE_LADU") > 0 ? idOf(head, "LAHTE_LADU") : idOf(head, "SIHT_LADU");
    auto known = m_laduRiik.find(ladu);
    if (known == m_laduRiik.end()) {
        QString riik;
        if (ladu > 0)
            riik = preparedValue(QStringLiteral("SELECT RIIGI_KOOD FROM OMA_LADU WHERE LADU_ID = :ID"),
                                 {{QStringLiteral("ID"), ladu}})
                       .toString()
                       .trimmed();
        // A warehouse with no country recorded takes the company's. The result is kept per
        // warehouse, so the query runs once for each.
        if (riik.isEmpty())
            riik = dmZQMainData().GetFirRiigiKood().trimmed();
        known = m_laduRiik.emplace(ladu, riik).first;
    }
    const QString& laduRiik = known->second;
    const QString partRiik = Lookups().GetPartnerRiigiKood(partId, idOf(head, "PART_KOHT_ID")).trimmed();
    const QString ee = zq::maindata::TdmMainData::GetKoduRiigiKood();
    if (laduRiik != ee || partRiik != ee)
        return false;
    // Both sides are registered for VAT here on the document's date; the
    // own warehouses keep no VAT number of their own, so the company's counts.
    QDate kuup = head.fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    // A document without a date yet is judged by today's registrations.
    if (!kuup.isValid())
        kuup = QDate::currentDate();
    // Each VAT number has to begin with the home country's code, so a party with no number on that
    // date makes the answer false.
    return Lookups().GetOmaKmkr(0, kuup).trimmed().startsWith(ee) &&
           Lookups().GetPartnerKmkr(partId, idOf(head, "PART_KOHT_ID"), kuup).trimmed().startsWith(ee);
}

// Lends the engine a picker for the life of this object. Both are held by reference and have to
// outlive it. The previous picker is remembered, so scopes can be nested as long as they end in
// reverse order.
TLDokArtikkelPickerScope::TLDokArtikkelPickerScope(TdmLDokDesktop& engine, TLDokArtikkelPicker& picker)
    : m_engine(engine)
    , m_previous(engine.m_artikkelPicker) {
    engine.m_artikkelPicker = &picker;
}

TLDokArtikkelPickerScope::~TLDokArtikkelPickerScope() {
    // Puts back the picker that was set before, which may be none; SetRowArtikkel then returns
    // false for text it cannot match.
    m_engine.m_artikkelPicker = m_previous;
}

} // namespace zq::stockdocs
