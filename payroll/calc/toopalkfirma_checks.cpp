// The rules on the datasets of the company payroll module: state texts,
// typed times, defaults of new rows, the checks before a save and the
// reporting of database refusals.

#include "core/db/dataset.h"
#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palga_hooks.h"
#include "payroll/calc/palgavalemid.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

namespace {

// Firebird's code for a broken foreign key. The same code comes both when a row names something
// missing and when a row still in use is deleted, so HandlePostDeleteError has to tell the two
// apart.
constexpr std::intptr_t kIscForeignKey = 335544466;
// Firebird gives this SQL code to every exception that a trigger or procedure raises by name, so
// the code alone does not tell which rule refused; the handler also looks for the exception's name
// in the text.
constexpr int kSqlCodeException = -836;

// A missing field and a NULL both count as 0, so the callers can test marks and counters with one
// comparison, also on a query that does not select the column.
int intOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Trimmed because Firebird pads CHAR columns with blanks: without it an empty code would look
// filled. A missing field gives an empty text.
QString textOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

// Saves after each post and each delete, so a change in these lists does not wait for a later
// save. The handler is added to the hook and leaves those already there in place. It holds a
// pointer to this module, so the dataset must not fire it once the module is gone.
void TdmTooPalkFirma::commitAfterChanges(QueryDataSet& ds) {
    hooks::appendTo(ds.afterPost, [this](DataSet& d) { SaveChangesAfterPost(d); });
    hooks::appendTo(ds.afterDelete, [this](DataSet& d) { SaveChangesAfterPost(d); });
}

// Stops editing and deleting of rows that are copies of a general property; inserting is not
// guarded. The name is copied into the handler as a QString because the handler runs long after
// this call. If the query has no such column, the guard lets the change through.
void TdmTooPalkFirma::guardCopied(QueryDataSet& ds, const char* copyMark) {
    const QString mark = QString::fromLatin1(copyMark);
    const auto guard = [this, mark](DataSet& d) {
        if (Field* f = d.findField(mark))
            KontrolliYldOmadus(*f);
    };
    hooks::appendTo(ds.beforeEdit, guard);
    hooks::appendTo(ds.beforeDelete, guard);
}

// Connects the rules of this module to its datasets. It belongs to the setup and should run once
// per module: most handlers are appended, so a second call would add them again and, for example,
// save twice after each post. The field handlers are set through hooks that act when a dataset
// opens, since the fields are not there before.
void TdmTooPalkFirma::wireEvents() {
    for (const char* name :
         {"quPuhkuseLiigid",   "quTooYhikud",      "quTTLSise",       "quTLPeatumLiigid",
          "quTTLPSead",        "quPalgaPerioodid", "quPalgaKonst",    "quPalgaPaketid",
          "quPalgaValemid",    "quTooteYhikud",    "quTehtudTooteid", "quTehtudTooYhikuid",
          "quIsiku_K_Klassid", "quTLPeatumised",   "quTegelikPuhkus", "quHaigusLehed",
          "quTooAeg",          "quTooAegKokku",    "quTooGraafik",    "quTooGrPausid",
          "quTgKirjeldused",   "quTgkRead",        "quTgkReaPaus",    "quIsikuTooGraafikud",
          "quPuhkuseGraafik"})
        commitAfterChanges(dataSet(name));
    guardCopied(quPuhkuseLiigid(), "PUHKUSE_LIIK_YLD_COPY");
    guardCopied(quTLPeatumLiigid(), "TL_PEAT_YLD_COPY");
    guardCopied(quTooYhikud(), "TOO_YHIK_YLD_COPY");
    guardCopied(quTTLSise(), "TTLS_YLD_COPY");

    // These datasets get their refusals translated by HandlePostDeleteError. One handler serves
    // both events, and it finds out from the dataset's state whether a post or a delete failed.
    // Unlike the hooks above, these two are assigned and replace whatever was set before.
    for (const char* name : {"quTLPeatumised", "quTegelikPuhkus", "quTehtudTooteid", "quTehtudTooYhikuid",
                             "quTooAegKokku", "quTooGraafik", "quTooGrPausid", "quTooAeg", "quHaigusLehed"}) {
        QueryDataSet& ds = dataSet(name);
        const auto handler = [this](DataSet& d, const zq::util::EZQError& e, zq::db::DataAction& a) {
            HandlePostDeleteError(d, e, a);
        };
        ds.onPostError = handler;
        ds.onDeleteError = handler;
    }

    wireFieldTexts();
    labelRegisterLists();
    // The database finds the person of the card a row names.
    for (QueryDataSet* ds : {&quTLPeatumised(), &quTooGraafik(), &quTooAeg(), &dataSet("quTehtudTooteid"),
                             &dataSet("quTehtudTooYhikuid")})
        hooks::onOpenedField(*ds, "ISIK_ID", [](Field& f) { f.setRequired(false); });

    hooks::appendTo(quPalgaValemid().onNewRecord, [this](DataSet& d) { quPalgaValemidNewRecord(d); });
    hooks::appendTo(quPalgaValemid().beforeInsert,
                    [this](DataSet& d) { MainData().PostMasterBeforeDetailChange(d); });
    // A pause is changed only under its shift as saved.
    for (auto* hook :
         {&quTooGrPausid().beforeInsert, &quTooGrPausid().beforeEdit, &quTooGrPausid().beforeDelete})
        hooks::appendTo(*hook, [this](DataSet& d) { MainData().PostMasterBeforeDetailChange(d); });
    // The checks before a save refuse in two ways: by a message and abortAction, or by throwing
    // EZQError with the text for the user. In both cases the row is not posted, so the save in
    // afterPost does not happen either.
    hooks::appendTo(quPalgaValemid().beforePost, [this](DataSet& d) { quPalgaValemidBeforePost(d); });
    hooks::appendTo(quTTLSise().beforePost, [this](DataSet& d) { quTTLSiseBeforePost(d); });
    hooks::appendTo(quHaigusLehed().beforePost, [this](DataSet& d) { quHaigusLehedBeforePost(d); });
    hooks::appendTo(quTooAegKokku().onCalcFields, [this](DataSet& d) { quTooAegKokkuCalcFields(d); });
}

// The state texts and typed-input handlers of the query fields, bound
// again after every open.
void TdmTooPalkFirma::wireFieldTexts() {
    // Card list and card history share this one handler. The hooks below capture it by value,
    // because they run at a later open, when this local variable no longer exists.
    const auto cardState = [this](Field& f, QString& t, bool d) { OnPalgaAkStateGetText(f, t, d); };
    hooks::onOpenedField(quPalgaArvestKaardid(), "STATE", [cardState](Field& f) { f.onGetText = cardState; });
    hooks::onOpenedField(quPalgaAkAjalugu(), "STATE", [cardState](Field& f) { f.onGetText = cardState; });
    // Two handlers lie inside each other here: the outer one runs when the dataset opens and gets
    // the field, the inner one runs whenever the field's text is asked for.
    hooks::onOpenedField(quPalgaArvestKaardid(), "VAL_KOOD_MAX", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) {
            quPalgaArvestKaardidVAL_KOOD_MAXGetText(x, t, d);
        };
    });
    const auto orderState = [this](Field& f, QString& t, bool d) { quPalgaOrderidSTATEGetText(f, t, d); };
    hooks::onOpenedField(quPalgaOrderid(), "STATE", [orderState](Field& f) { f.onGetText = orderState; });
    hooks::onOpenedField(quPalgaOrderiAjalugu(), "STATE",
                         [orderState](Field& f) { f.onGetText = orderState; });
    hooks::onOpenedField(quPalgaOrderid(), "MAKSE_YLEK_SULAS", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) {
            quPalgaOrderidMAKSE_YLEK_SULASGetText(x, t, d);
        };
    });
    hooks::onOpenedField(quPalgaOrderid(), "MAKSE_SEISUND", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) { quPalgaOrderidMAKSE_SEISUNDGetText(x, t, d); };
    });
    // Binds a handler that does nothing with the typed text, so the field looks like the others in
    // a grid but typing does not change it.
    hooks::onOpenedField(quTegelikPuhkus(), "PALGA_AK_NR", [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { quTegelikPuhkusPALGA_AK_NRSetText(x, t); };
    });
    // For columns that hold only a time of day; the typed text is brought to the standard form
    // before it reaches the field.
    const auto timeText = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnTimeFieldSetText(x, t); };
    };
    hooks::onOpenedField(quTgkRead(), "TOO_ALGUS", timeText);
    hooks::onOpenedField(quTgkRead(), "TOO_LOPP", timeText);
    hooks::onOpenedField(dataSet("quTgkReaPaus"), "PAUSI_ALGUS", timeText);
    hooks::onOpenedField(dataSet("quTgkReaPaus"), "PAUSI_LOPP", timeText);
    // For columns that hold a date with an optional time. They need their own handler because the
    // text has to be split before each part can be normalised.
    const auto stampText = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnSetTimeStampFieldText(x, t); };
    };
    // Each entry names a dataset and the start and end columns of its interval. A further dataset
    // with such a pair needs only another entry here.
    for (const auto& [ds, a, b] : {std::tuple{"quTooGraafik", "TG_ALGUS", "TG_LOPP"},
                                   std::tuple{"quTooGrPausid", "TG_P_ALGUS", "TG_P_LOPP"},
                                   std::tuple{"quTooAeg", "TA_ALGUS", "TA_LOPP"},
                                   std::tuple{"quIsikuTooGraafikud", "KEHTIV_ALATES", "KEHTIV_KUNI"}}) {
        hooks::onOpenedField(dataSet(ds), a, stampText);
        hooks::onOpenedField(dataSet(ds), b, stampText);
    }
    hooks::onOpenedField(quHaigusLehed(), "HL_LIIK", [this](Field& f) {
        f.onChange = [this](Field& x) { quHaigusLehedHL_LIIKChange(x); };
    });
}

// Gives the columns their captions in the lists. Only the caption changes: code still finds a
// field by its column name, so a caption may be reworded freely while the names on the left must
// stay as the queries return them. Labels belong to one dataset, which is why KEHTIV_ALATES can
// read "Kehtiv alates" in one list and "KehtivAlates" in another.
void TdmTooPalkFirma::labelRegisterLists() {
    zq::db::setDisplayLabelsOnOpen(quPuhkuseGraafik(), {{"PUHKUSE_GRAAFIK_ID", "ID"},
                                                        {"PUHKUSE_LIIK_KOOD", "PUHKUSE_LIIK"},
                                                        {"P_G_ALGUS", "Algus"},
                                                        {"P_G_LOPP", "Lõpp"},
                                                        {"P_G_KOMMENT", "Kommentaar"},
                                                        {"PUHKUSE_LIIK_NIMI", "PuhkuseLiigiNimi"},
                                                        {"ISIK_KOGUNIMI", "Isik"},
                                                        {"I_K_VERSIOON", "Kaardi versioon"}});
    zq::db::setDisplayLabelsOnOpen(quPalgaValemid(), {{"PALGA_VALEMID_NIMI", "Nimi"},
                                                      {"VALEM", "Valem"},
                                                      {"TOOTASU_LIIGID_KOOD", "Töötasu liik"},
                                                      {"VAL_KOOD", "Valuuta"},
                                                      {"PALGA_ARU_GR_ID", "Aruandegrupp"},
                                                      {"KEHTIV_ALATES", "Kehtiv alates"},
                                                      {"KEHTIV_KUNI", "Kehtiv kuni"},
                                                      {"SOBIVAD_TOOYHIKUD", "Sobivad tööühikud"},
                                                      {"TOOYHIKUD_AK_REALE", "Tööühikud kaardi reale"},
                                                      {"SELGITUS_AK_REAL", "Selgitus kaardi real"},
                                                      {"VALEMI_RAKEND_TING", "Rakendamise tingimus"},
                                                      {"KOGUSE_VALEM", "Koguse valem"}});
    zq::db::setDisplayLabelsOnOpen(quTooGrPausid(),
                                   {{"TG_P_ALGUS", "Pausi algus"}, {"TG_P_LOPP", "Pausi lõpp"}});
    // Two of these columns tell what the interruption rests on: TEGELIK_PUHKUS_ID points to a
    // vacation, HL_RIDA_ID to a row of a sick-leave certificate. Their captions start with the
    // same word to show that.
    zq::db::setDisplayLabelsOnOpen(quTLPeatumised(), {{"TL_PEATUMINE_ID", "ID"},
                                                      {"TL_PEAT_LIIK_KOOD", "PeatumiseLiik"},
                                                      {"TL_PEAT_LIIK_NIMI", "PeatumiseLiigiNimi"},
                                                      {"TL_PEAT_ALGUS", "Alates"},
                                                      {"TL_PEAT_LOPP", "Kuni"},
                                                      {"TL_P_KOMMENT", "Kommentaar"},
                                                      {"TEGELIK_PUHKUS_ID", "Alus: puhkus"},
                                                      {"HL_RIDA_ID", "Alus: haigusleht"},
                                                      {"TL_P_TOR_KANNE_OK", "TÖR_Kanne"},
                                                      {"TOR_TL_PEAT_KOOD", "TÖR_Tl_Peat_Kood"},
                                                      {"ISIK_KOGUNIMI", "Isik"},
                                                      {"I_K_VERSIOON", "Kaardi versioon"}});
    // Columns of earlier versions that nothing writes any more.
    for (const auto& [ds, name] :
         {std::pair{"quTLPeatumised", "TL_PEAT_KOMMENT"}, std::pair{"quTehtudTooYhikuid", "OBJEKT_KOOD"},
          std::pair{"quTehtudTooYhikuid", "PROJEKT_KOOD"}, std::pair{"quTehtudTooYhikuid", "TOOTEST"}})
        hooks::onOpenedField(dataSet(ds), name, [](Field& f) { f.setVisible(false); });
    // One table of captions serves two datasets. It therefore carries the TTY_ and the TT_ columns
    // side by side, and quantity and explanation read the same in both lists.
    for (const char* name : {"quTehtudTooYhikuid", "quTehtudTooteid"})
        zq::db::setDisplayLabelsOnOpen(dataSet(name), {{"ISIK_KOGUNIMI", "Isik"},
                                                       {"TOO_YHIK_NIMI", "TööühikuNimi"},
                                                       {"TOOTE_YHIK_NIMI", "TooteühikuNimi"},
                                                       {"TTY_KOGUS", "Kogus"},
                                                       {"TT_KOGUS", "Kogus"},
                                                       {"TTY_SELGITUS", "Selgitus"},
                                                       {"TT_SELGITUS", "Selgitus"},
                                                       {"TT_KORDUB_PERIOODIDES", "KordubPerioodides"},
                                                       {"P_PER_ALGUS", "PerioodiAlgus"},
                                                       {"P_PER_LOPP", "PerioodiLõpp"},
                                                       {"P_PER_ALGUS_ERI", "EriperioodiAlgus"},
                                                       {"P_PER_LOPP_ERI", "EriperioodiLõpp"},
                                                       {"I_K_VERSIOON", "Kaardi versioon"},
                                                       {"P_PER_ID", "PPerID"},
                                                       {"TOO_YHIK_KOOD", "TOO_YHIK"},
                                                       {"TOOTE_YHIK_KOOD", "TOOTE_YHIK"},
                                                       {"OBJKL_KOOD", "Obkl"},
                                                       {"OBJKL_KOOD_2", "Obkl2"},
                                                       {"OBJKL_KOOD_3", "Obkl3"},
                                                       {"PROJEKT_ID", "Projekt"},
                                                       {"LEPING_ID", "Leping"},
                                                       {"TTY_KORDUB_PERIOODIDES", "KordubPerioodides"},
                                                       {"IMP_SESS_ID", "Imporditud"}});
    zq::db::setDisplayLabelsOnOpen(quTooGraafik(), {{"TG_ALGUS", "Algus"},
                                                    {"TG_LOPP", "Lõpp"},
                                                    {"ISIK_KOGUNIMI", "Isik"},
                                                    {"I_K_VERSIOON", "Kaardi versioon"},
                                                    {"TL_PEAT_LIIK_KOOD", "Peatumise liik"}});
    zq::db::setDisplayLabelsOnOpen(quTooAeg(), {{"TA_ALGUS", "Algus"},
                                                {"TA_LOPP", "Lõpp"},
                                                {"TA_KONTROLLITUD", "Kontrollitud"},
                                                {"ISIK_KOGUNIMI", "Isik"},
                                                {"I_K_VERSIOON", "Kaardi versioon"}});
    // The description's name and kind are shown under captions of their own, next to the interval
    // for which the schedule applies to the person.
    zq::db::setDisplayLabelsOnOpen(quIsikuTooGraafikud(), {{"KEHTIV_ALATES", "KehtivAlates"},
                                                           {"KEHTIV_KUNI", "KehtivKuni"},
                                                           {"ISIK_KOGUNIMI", "Isik"},
                                                           {"I_K_VERSIOON", "Kaardi versioon"},
                                                           {"TG_KIRJELDUS_NIMI", "GraafikuKirjeldus"},
                                                           {"TG_KIRJELDUSE_LIIK", "GraafikuKirjelduseLiik"}});
    zq::db::setDisplayLabelsOnOpen(quTegelikPuhkus(), {{"PUHKUSE_LIIK_KOOD", "PuhkuseLiik"},
                                                       {"TP_ALGUS", "Algus"},
                                                       {"TP_LOPP", "Lõpp"},
                                                       {"T_P_ALUS", "Alus"},
                                                       {"T_P_KOMMENT", "Selgitus"},
                                                       {"PALGA_AK_NR", "PalgaAkNr"}});
    // Covers the head of the certificate; its rows are captioned separately under quHLRead just
    // below, so a new column has to be added to the table of the dataset that selects it.
    zq::db::setDisplayLabelsOnOpen(quHaigusLehed(), {{"HL_NR", "DokNr"},
                                                     {"HL_VALJAST_KUUP", "VäljastKuup"},
                                                     {"HL_LIIK", "Liik"},
                                                     {"ESMANE_JARG", "Esmane_Järg"},
                                                     {"HL_KOMMENT", "Selgitus"},
                                                     {"HL_SAATE_DOK_ID", "HLSaateDokID"},
                                                     {"HL_TA_ESITATUD", "TööandjaleEsitatud"},
                                                     {"HL_TA_ESITATUD_KUUP", "TööandjaleEsitamKuup"},
                                                     {"HL_MAKSTA_HAIGUSHYV", "MakstaHaigusHüvit"},
                                                     {"HL_HAIGUSHYV_EI_POHJUS", "MittehüvitPõhjus"},
                                                     {"HL_PALGA_AK_NR", "PalgaAkNr"},
                                                     {"HL_ALGUS", "Alates"},
                                                     {"HL_LOPP", "Kuni"},
                                                     {"HL_PAEVADE_ARV", "PäeviKokku"},
                                                     {"HL_LIIK_NIMI", "Liigi nimi"},
                                                     {"ISIK_KOGUNIMI", "Isik"}});
    zq::db::setDisplayLabelsOnOpen(quHLRead(), {{"HL_RIDA_ALGUS", "Alates"},
                                                {"HL_RIDA_LOPP", "Kuni"},
                                                {"HL_RIDA_KOMMENT", "Selgitus"},
                                                {"TL_PEAT_LIIK_KOOD", "Peatumise liik"}});
    zq::db::setDisplayLabelsOnOpen(quHHyvitKoefHead(), {{"H_HYVIT_ARVUT_SKEEM", "Arvutusskeem"},
                                                        {"ISIK_KOGUNIMI", "Isik"},
                                                        {"KEHTIV_ALATES", "Kehtiv alates"},
                                                        {"KEHTIV_KUNI", "Kehtiv kuni"},
                                                        {"H_HYVIT_KOEF_ALUS", "Koefitsiendi alus"}});
}

// A positive mark means the row is a copy of a general property and may not be changed here; NULL
// and 0 let the change go on. The message comes first because abortAction leaves the method and
// stops the edit or delete that called the guard.
void TdmTooPalkFirma::KontrolliYldOmadus(Field& copyMark) {
    if (!copyMark.isNull() && copyMark.asInteger() > 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               _("Üldine omadus: ei saa siin muuta!"), QString());
        zq::db::abortAction();
    }
}

bool TdmTooPalkFirma::IsNumericFilterExpr(const QString& text) {
    // The namespace is needed here: inside the class the bare name means this method itself, which
    // would then call itself without end.
    return zq::util::IsNumericFilterExpr(text);
}

QString TdmTooPalkFirma::NormaliseeriAjatempel(const QString& text) const {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const int blank = t.indexOf(u' ');
    const QString datePart = blank < 0 ? t : t.left(blank);
    // Further blanks between date and time stay at the front of this part, so it is trimmed once
    // more.
    const QString timePart = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    QString result = MainData().NormalizeDateText(datePart);
    if (!timePart.isEmpty())
        result += u' ' + zq::util::NormalizeTimeText(timePart);
    return result;
}

// --- state texts ---------------------------------------------------------------

void TdmTooPalkFirma::OnPalgaAkStateGetText(Field& field, QString& text, bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    // State 0 covers both open and confirmed documents; a filled KINNITATUD tells them apart. For
    // other states the general state text is shown even if the document was confirmed. A query
    // that does not select KINNITATUD gets the general text as well.
    const Field* kinnitatud = field.dataSet()->findField(QStringLiteral("KINNITATUD"));
    if (field.asInteger() == 0 && kinnitatud && !kinnitatud->isNull()) {
        text = _("KINNITATUD");
        return;
    }
    MainData().OnDokStateFieldGetText(field, text, displayText);
}

// Orders follow the same rule as cards, so a change in OnPalgaAkStateGetText shows in both, and in
// their history lists.
void TdmTooPalkFirma::quPalgaOrderidSTATEGetText(Field& field, QString& text, bool displayText) {
    OnPalgaAkStateGetText(field, text, displayText);
}

void TdmTooPalkFirma::quPalgaOrderidMAKSE_YLEK_SULASGetText(Field& field, QString& text, bool) {
    // Cleared first, so that NULL and values other than 0 and 1 show as blank and do not keep the
    // text passed in.
    text.clear();
    if (field.isNull())
        return;
    if (field.asInteger() == 0)
        text = _("Ülekandega");
    else if (field.asInteger() == 1)
        text = _("Sularahas");
}

void TdmTooPalkFirma::quPalgaOrderidMAKSE_SEISUNDGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int state = field.asInteger();
    // The name comes from a lookup table held by the module. A state with no row there shows as
    // its number, so a value 7 unknown to the table reads "7" and not as an empty cell.
    const QVariant name = m_tamMakseSeisundLU->lookup(QStringLiteral("ID"), state, QStringLiteral("NIMI"));
    text = name.isNull() ? QString::number(state) : name.toString();
}

void TdmTooPalkFirma::quPalgaArvestKaardidVAL_KOOD_MAXGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    // The row stands for a card that may use several currencies. With a count of 0 or 1 the one
    // code is shown; with 3 it would be misleading, so "(mitu)" takes its place. If the query has
    // no count column, intOf gives 0 and the code is shown.
    text = intOf(*field.dataSet(), "VAL_KOOD_COUNT") < 2 ? field.asString().trimmed() : _("(mitu)");
}

// --- typed input -------------------------------------------------------------------

// The card of an actual vacation is set by the vacation-pay run, never typed.
void TdmTooPalkFirma::quTegelikPuhkusPALGA_AK_NRSetText(Field&, const QString&) {}

void TdmTooPalkFirma::OnTimeFieldSetText(Field& field, const QString& text) {
    // Clearing the cell has to store NULL: an empty string is not a time, so it is sent to clear()
    // and not to setAsString().
    const QString t = zq::util::NormalizeTimeText(text.trimmed());
    if (t.isEmpty())
        field.clear();
    else
        field.setAsString(t);
}

void TdmTooPalkFirma::OnSetTimeStampFieldText(Field& field, const QString& text) {
    // Works as OnTimeFieldSetText does, but through NormaliseeriAjatempel, which also handles the
    // date part.
    const QString t = NormaliseeriAjatempel(text);
    if (t.isEmpty())
        field.clear();
    else
        field.setAsString(t);
}

// --- new rows and checks before a save ------------------------------------------

void TdmTooPalkFirma::quPalgaValemidNewRecord(DataSet& ds) {
    // Defaults for a new formula: the firm's base currency, and working units carried to the card
    // row. They are set before the user sees the row and can be changed like typed values.
    ds.setValue(QStringLiteral("VAL_KOOD"), GetBaasValuuta());
    ds.setValue(QStringLiteral("TOOYHIKUD_AK_REALE"), 1);
}

void TdmTooPalkFirma::quPalgaValemidBeforePost(DataSet& ds) {
    // A formula that uses the quantity of working units needs to know which units to count. The
    // name is searched for as plain text with exact case, so it is also found as part of a longer
    // name. With no units given, the save stops here and the row stays open for correction.
    if (textOf(ds, "VALEM").contains(QLatin1String("TOOYHIKUTE_KOGUS")) &&
        textOf(ds, "SOBIVAD_TOOYHIKUD").isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Warning,
            _("Valemis tööühikute koguse kasutamisel tuleb määrata ka sobiv(ad) tööühik(ud)!"), QString());
        zq::db::abortAction();
    }
    // Reached only when the units are in order. The formula itself is checked here, with the
    // module's transaction at hand for that check.
    kontrolliPalgaValem(ds, GetTransaction());
}

// Checks that the pay types filled in on the row fit its kind. A kind that is part of vacations
// needs both vacation pay and vacation compensation, any other kind may have neither; a kind that
// is part of the average needs the sickness benefit type, any other must leave it empty. A row
// with no kind passes unchecked. The first rule broken throws, so the user sees one message at a
// time.
void TdmTooPalkFirma::quTTLSiseBeforePost(DataSet& ds) {
    const QString kind = textOf(ds, "TOOTASU_LIIGID_PSEAD_KOOD");
    if (kind.isEmpty())
        return;
    QueryDataSet& kinds = quTTLPSead();
    // Opened on first use and left open, so later saves find the kinds already loaded.
    if (!kinds.isActive())
        kinds.open();
    // Asking for two fields at once gives a list with two values. When the kind is not found the
    // list does not have that size and both marks become 0, so such a row may not have any of the
    // three pay types.
    const QVariant flags = kinds.lookup(QStringLiteral("TOOTASU_LIIGID_PSEAD_KOOD"), kind,
                                        QStringLiteral("SISALDUB_PUHKUSES;SISALDUB_KESKMISES"));
    const QVariantList pair = flags.toList();
    const int puhkuses = pair.size() == 2 ? pair.at(0).toInt() : 0;
    const int keskmises = pair.size() == 2 ? pair.at(1).toInt() : 0;
    // Two tests are needed because the rules differ: a single filled type is already too much
    // where none is allowed, and not yet enough where both are required. With SISALDUB_PUHKUSES 1
    // and only PUHKUSE_TASULIIK filled, puhkTasu is true and puhkBoth false, and the second rule
    // throws.
    const bool puhkTasu =
        !textOf(ds, "PUHKUSE_TASULIIK").isEmpty() || !textOf(ds, "PUHKUSEKOMP_TASULIIK").isEmpty();
    const bool puhkBoth =
        !textOf(ds, "PUHKUSE_TASULIIK").isEmpty() && !textOf(ds, "PUHKUSEKOMP_TASULIIK").isEmpty();
    const bool haigus = !textOf(ds, "HAIGUSHYV_TASULIIK").isEmpty();
    if (puhkuses <= 0 && puhkTasu)
        throw zq::util::EZQError(_("Puhkusetasu / puhkusekompensatsiooni tasuliiki ei saa siin määrata!"));
    if (puhkuses > 0 && !puhkBoth)
        throw zq::util::EZQError(_("Vajalik määrata puhkusetasu ja puhkusekompensatsiooni tasuliik!"));
    if (keskmises <= 0 && haigus)
        throw zq::util::EZQError(_("Haigushüvitise tasuliiki ei saa siin määrata!"));
    if (keskmises > 0 && !haigus)
        throw zq::util::EZQError(_("Vajalik määrata haigushüvitise tasuliik!"));
}

// The mark that the certificate was handed to the employer requires a date. The reverse is not
// checked: a date without the mark passes.
void TdmTooPalkFirma::quHaigusLehedBeforePost(DataSet& ds) {
    if (intOf(ds, "HL_TA_ESITATUD") > 0 && ds.fieldByName(QStringLiteral("HL_TA_ESITATUD_KUUP")).isNull())
        throw zq::util::EZQError(_("Vajalik on märkida haiguslehe tööandjale esitamise kuupäev"));
}

// Keeps the shown name in step with the kind as soon as the kind changes, before the row is saved.
// It does nothing where the query has no name column.
void TdmTooPalkFirma::quHaigusLehedHL_LIIKChange(Field& field) {
    Field* name = field.dataSet()->findField(QStringLiteral("HL_LIIK_NIMI"));
    if (!name || field.isNull())
        return;
    // The list of kinds is opened when first needed and stays open for the next change.
    QueryDataSet& kinds = dataSet("tamHaigusLeheLiigid");
    if (!kinds.isActive())
        kinds.open();
    name->setValue(kinds.lookup(QStringLiteral("KOOD"), field.asString(), QStringLiteral("NIMI")));
}

// Computes the overtime balance: opening balance plus new hours, less the hours to be paid,
// cancelled and compensated with time off. With 10 opening, 5 new, 4 to be paid, 1 cancelled and 2
// compensated, it is 8. A NULL or missing part counts as 0, so one empty column does not empty the
// whole balance. The sum is kept in Decimal, free of binary rounding.
void TdmTooPalkFirma::quTooAegKokkuCalcFields(DataSet& ds) {
    const auto dec = [&ds](const char* name) {
        const Field* f = ds.findField(QString::fromLatin1(name));
        return f && !f->isNull() ? f->asDecimal() : zq::Decimal();
    };
    ds.setValue(QStringLiteral("TA_YLE_TUNDE_JAAK"),
                QVariant::fromValue(dec("TA_YLE_TUNDE_ALG") + dec("TA_YLE_TUNDE") -
                                    dec("TA_YLE_TUNDE_TASUDA") - dec("TA_YLE_T_TYHIST") -
                                    dec("TA_YLE_T_AJA_KOMP")));
}

// --- database refusals ----------------------------------------------------------------

void TdmTooPalkFirma::HandlePostDeleteError(DataSet& ds, const zq::util::EZQError& error,
                                            zq::db::DataAction& action) {
    // Only refusals by the database are translated. For other errors the method returns with
    // action unchanged, which leaves them to the dataset's usual handling.
    const auto* db = dynamic_cast<const zq::db::DbError*>(&error);
    if (!db)
        return;
    // The name of the exception is looked for both in Firebird's own text and in the message, and
    // finding it in either is enough. The name must match the one in the database: if it is
    // renamed there, the refusal falls through to the general handling.
    if (db->sqlCode() == kSqlCodeException &&
        (db->firebirdText().contains(QLatin1String("E_PALGAPERIOOD_LUKUS")) ||
         db->message().contains(QLatin1String("E_PALGAPERIOOD_LUKUS")))) {
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error, _("Viga:") + u' ' + _("seotud palgaperiood(id) on kinnitatud!"),
            QString());
        // The user has already been told, so the action is ended without a second message.
        action = zq::db::DataAction::Abort;
        return;
    }
    if (db->hasCode(kIscForeignKey)) {
        // Inserting or changing: the row names something that does not
        // exist; deleting: other rows still refer to this one.
        const bool deleting = !ds.isEditing();
        // Replaces the database error with one the user can understand and passes Firebird's own
        // text along as the detail. Other database errors reach the end of the method with action
        // untouched.
        throw zq::util::EZQError(deleting ? _("Kirjet ei saa kustutada: sellele viitavad teised andmed")
                                          : _("Viga: kirjes viidatud andmeid ei ole olemas"),
                                 db->firebirdText());
    }
}

} // namespace zq::payroll
