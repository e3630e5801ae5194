/*
 * Normalises what is typed into a partner's name, codes and country, and keeps the dependent
 * fields of the same row in step. A handler gets the field and the typed text, cleans it, stores
 * it or clears the field, and reads the row's other columns through the field's dataset.
 * ISIKU_TYYP steers many of the branches: 1 is a person, 0 a company, and isikuTyyp gives -1 when
 * it is unknown. A registry code can also lead to a duplicate warning and to
 * CheckAriregKMKohustus, which hands the register's answer to applyAriregAndmed. Follow-up writes
 * use setQuiet where the target's change rule must not run in turn.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

// What the partner datasets do with a name, registry code, VAT number,
// person name or personal code while it is typed: normalised, the dependent
// fields kept in step, duplicates warned of.

namespace {

QString cleanTyped(const QString& text) {
    QString out = TrimWhitespaceEx(text, false, true, true);
    for (QChar& c : out)
        if (isWhitespaceChar(c))
            c = QLatin1Char(' ');
    return out;
}

QString fieldText(zq::db::DataSet& ds, const char* name) {
    zq::db::Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// -1 stands for both a missing column and a null. Tests for 1 or 0 then take neither branch, while
// a test for "not 1" treats the unknown type like a company.
int isikuTyyp(zq::db::DataSet& ds) {
    zq::db::Field* f = ds.findField(QStringLiteral("ISIKU_TYYP"));
    return !f || f->isNull() ? -1 : f->asInteger();
}

// Writes without running the field's change rule; only a different text is
// written, and an empty one clears the field unless keepWhenEmpty.
void setQuiet(zq::db::Field* field, const QString& text, bool keepWhenEmpty = false) {
    if (!field || field->asString() == text)
        return;
    if (text.isEmpty() && keepWhenEmpty)
        return;
    // A moved-from handler is not guaranteed to be empty, hence the explicit nullptr. The normal
    // path and the catch both put the handler back; otherwise the field would stop following its
    // change rule.
    auto change = std::move(field->onChange);
    field->onChange = nullptr;
    try {
        if (text.isEmpty())
            field->clear();
        else
            field->setAsString(text);
    } catch (...) {
        field->onChange = std::move(change);
        throw;
    }
    field->onChange = std::move(change);
}

} // namespace

void TdmPartnerData::quPartnerNIMISetText(zq::db::Field& field, const QString& text) {
    const QString name = cleanTyped(text);
    zq::db::DataSet& ds = *field.dataSet();
    if (name.isEmpty()) {
        field.clear();
        return;
    }
    const int type = isikuTyyp(ds);
    QString prefix, legalForm, core;
    int implied = -1;
    const bool hasLegalForm = SplitFirNimi(name, prefix, legalForm, implied, core);
    if (type == 1 && !hasLegalForm) {
        field.setAsString(name);
    } else {
        QString chosen = name, regKood;
        const QString country = fieldText(ds, "RIIGI_KOOD").trimmed();
        const QString home = zq::maindata::TdmMainData::GetKoduRiigiKood();
        bool picked = false;
        QString pickedName, pickedCode;
        if ((country.isEmpty() || country == home) && m_host &&
            m_host->AriregNameSearch(name, pickedName, pickedCode)) {
            const QString regnr = fieldText(ds, "REGNR").trimmed();
            DialogQuestion overwrite;
            overwrite.text = QStringLiteral("Olemasolev registrikood erineb. Kas kirjutame üle?");
            overwrite.caption = QStringLiteral("Kinnita");
            // The question appears only when REGNR holds a different code. On any answer but Yes
            // the chosen row is dropped as a whole, so the register's name is not put beside the
            // old code.
            if (regnr.isEmpty() || regnr == pickedCode ||
                getUserDialogs().Ask(overwrite) == DialogAnswer::Yes) {
                picked = true;
                chosen = pickedName;
                regKood = pickedCode;
            }
        }
        // A picked row makes the partner a company (0) and forces out the old prefix and legal
        // form. A typed name passes -1, which leaves the type alone unless the legal form implies
        // one.
        SetPartnerName(field, chosen, picked ? 0 : -1, picked);
        if (picked) {
            // The country goes in before the registry code because the duplicate search and
            // CheckAriregKMKohustus both read RIIGI_KOOD.
            if (zq::db::Field* riik = ds.findField(QStringLiteral("RIIGI_KOOD")))
                riik->setAsString(home);
            if (zq::db::Field* regnr = ds.findField(QStringLiteral("REGNR")); regnr && !regKood.isEmpty())
                regnr->setText(regKood);
        }
    }
    zq::db::Field* first = ds.findField(QStringLiteral("EESNIMI"));
    zq::db::Field* last = ds.findField(QStringLiteral("PERENIMI"));
    if (type == 1 && first && last) {
        QString firstNames, surname;
        SplitNameAtLastSpace(field.asString(), firstNames, surname);
        // An existing split is kept when it joins to the same name. With EESNIMI "A" and PERENIMI
        // "B C", the name "A B C" splits into "A B" and "C"; both pairs join to "A B C", so the
        // stored pair stays. A one-word name leaves one part empty and is written anew.
        if (!(AppendWithSeparator(firstNames, surname, QStringLiteral(" ")) ==
                  AppendWithSeparator(first->asString(), last->asString(), QStringLiteral(" ")) &&
              !firstNames.isEmpty() && !surname.isEmpty())) {
            setQuiet(first, firstNames);
            setQuiet(last, surname);
        }
    } else if (type == 0 && first && last) {
        setQuiet(first, {});
        setQuiet(last, {});
    }
}

// Stores the name and, when it holds a legal form, spreads it over PREFIKS, OMVORM and the core
// name. A personType of -1 leaves ISIKU_TYYP as it is; a type implied by the legal form overrides
// the caller's. The force flag matters only for a name without a legal form: the old PREFIKS and
// OMVORM are cleared with it and kept without it.
void TdmPartnerData::SetPartnerName(zq::db::Field& field, const QString& name, int personType, bool force) {
    zq::db::DataSet& ds = *field.dataSet();
    zq::db::Field* prefiks = ds.findField(QStringLiteral("PREFIKS"));
    zq::db::Field* omvorm = ds.findField(QStringLiteral("OMVORM"));
    QString core = name;
    if (prefiks && omvorm) {
        QString prefix, legalForm, split;
        int implied = -1;
        if (SplitFirNimi(name, prefix, legalForm, implied, split)) {
            core = split;
            setQuiet(prefiks, prefix);
            setQuiet(omvorm, legalForm);
            if (implied != -1)
                personType = implied;
        } else if (force) {
            prefiks->clear();
            omvorm->clear();
        }
    }
    // Written after PREFIKS and OMVORM and not through setQuiet, so a change rule on the name
    // finds the new prefix and legal form in place.
    field.setAsString(core);
    if (personType != -1)
        if (zq::db::Field* tyyp = ds.findField(QStringLiteral("ISIKU_TYYP")))
            tyyp->setAsInteger(personType);
}

// A duplicate is warned of and kept; a value equal to the stored one does
// nothing.
void TdmPartnerData::quPartnerREGNRSetText(zq::db::Field& field, const QString& text) {
    const bool vat = field.fieldName() == QLatin1String("KMREGNR");
    // "ee 100931558" is the same VAT number as "EE100931558": stored once, in
    // the form the duplicate search and the declarations compare.
    const QString value = vat ? NormalizeVatNumber(cleanTyped(text)) : cleanTyped(text);
    if (value.isEmpty()) {
        field.clear();
        return;
    }
    // Compared after normalising, so retyping the stored number in another spelling brings neither
    // the warning nor the register query again.
    if (value == field.asString())
        return;
    zq::db::DataSet& ds = *field.dataSet();
    const QString country = fieldText(ds, "RIIGI_KOOD").trimmed();
    // With a positive id the partner's own stored row is left out of the search, or it would be
    // reported as its own duplicate.
    const int partId =
        ds.findField(QStringLiteral("PART_ID")) ? ds.fieldByName(QStringLiteral("PART_ID")).asInteger() : 0;
    QString sql =
        QStringLiteral("SELECT FIRST 1 FULL_NAME, RIIGI_KOOD FROM PARTNER WHERE TYYP_KOOD = 1 AND %1 = :V")
            .arg(vat ? QStringLiteral("KMREGNR") : QStringLiteral("REGNR"));
    if (partId > 0)
        sql += QStringLiteral(" AND PART_ID <> :P");
    // Partners without a country match any country: for EE the search finds rows with EE, null or
    // an empty code, but not LV. When this partner has no country, the country is not compared at
    // all. The conditions here and the parameters below are added under the same tests and must
    // stay paired.
    if (!country.isEmpty())
        sql += QStringLiteral(" AND (RIIGI_KOOD = :R OR RIIGI_KOOD IS NULL OR RIIGI_KOOD = '')");
    {
        zq::db::TransactionScope scope(trBaasAndmed());
        zq::db::Query q(trBaasAndmed(), sql);
        q.setParam(QStringLiteral("V"), value);
        if (partId > 0)
            q.setParam(QStringLiteral("P"), partId);
        if (!country.isEmpty())
            q.setParam(QStringLiteral("R"), country);
        q.open();
        if (q.next()) {
            // The number is filled in by arg before the found name is appended, so a percent sign
            // in that name is not taken for a placeholder.
            QString message = QString(vat ? _("Partner km.reg.numbriga '%1' on juba olemas")
                                          : _("Partner reg.numbriga '%1' on juba olemas"))
                                  .arg(value) +
                              QStringLiteral(": '") + q.value(0).toString().trimmed() + QLatin1Char('\'');
            const QString found = q.value(1).toString().trimmed();
            if (!found.isEmpty())
                message +=
                    QStringLiteral(", ") + _("riik") + QStringLiteral(" '") + found + QLatin1Char('\'');
            getUserDialogs().ShowMessage(MessageKind::Warning, message, _("Hoiatus"));
        }
        q.close();
        scope.commit();
    }
    // Stored first because CheckAriregKMKohustus reads REGNR back from the dataset, not from an
    // argument.
    field.setAsString(value);
    if (!vat && isikuTyyp(ds) != 1)
        CheckAriregKMKohustus(field, false);
    quPartnFinREGNRChange(field);
}

// Also serves PERENIMI. The typed part is stored first, then NIMI is joined from both columns as
// they now stand. Clearing both parts leaves NIMI as it was.
void TdmPartnerData::quPartnerEESNIMISetText(zq::db::Field& field, const QString& text) {
    const QString value = cleanTyped(text);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
    zq::db::DataSet& ds = *field.dataSet();
    if (isikuTyyp(ds) != 1)
        return;
    const QString name =
        AppendWithSeparator(fieldText(ds, "EESNIMI"), fieldText(ds, "PERENIMI"), QStringLiteral(" "));
    setQuiet(ds.findField(QStringLiteral("NIMI")), name, true);
}

void TdmPartnerData::quPartnerPERENIMISetText(zq::db::Field& field, const QString& text) {
    quPartnerEESNIMISetText(field, text);
}

void TdmPartnerData::quPartnerISIKUKOODSetText(zq::db::Field& field, const QString& text) {
    const QString value = cleanTyped(text);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
    zq::db::DataSet& ds = *field.dataSet();
    const int type = isikuTyyp(ds);
    // An emptied personal code does not empty REGNR. The quiet write keeps a change rule on REGNR
    // from writing back here.
    if (type == 1)
        setQuiet(ds.findField(QStringLiteral("REGNR")), value, true);
    if (value.isEmpty() || type == 0)
        return;
    QString country = fieldText(ds, "RIIGI_KOOD").trimmed();
    if (country.isEmpty())
        country = m_dm.GetFirRiigiKood();
    int year = 0, month = 0, day = 0;
    bool decoded = false;
    try {
        decoded = DecodeIsikukood(value, year, month, day, country) == 1;
    } catch (const EZQError&) {
        decoded = false; // a code that is no personal code leaves the birth date
    }
    if (!decoded)
        return;
    for (const auto& [name, part] :
         {std::pair{"SYNNI_AASTA", year}, {"SYNNI_KUU", month}, {"SYNNI_PAEV", day}})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setAsInteger(part);
}

// For a person the registry code is the personal code; a company has none.
void TdmPartnerData::quPartnFinREGNRChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    const int type = isikuTyyp(ds);
    zq::db::Field* isikukood = ds.findField(QStringLiteral("ISIKUKOOD"));
    // The name test matters because quPartnerREGNRSetText calls this for KMREGNR too; without it a
    // person's VAT number would be copied into ISIKUKOOD.
    if (field.fieldName() != QLatin1String("REGNR") || !isikukood)
        return;
    if (type == 1)
        setQuiet(isikukood, field.asString());
    else if (type == 0)
        setQuiet(isikukood, {});
}

void TdmPartnerData::quPartnerRiigiKoodSetText(zq::db::Field& field, const QString& text) {
    const QString code = text.trimmed().toUpper();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // A code must pass IsRiigiKoodText and also have a country name; " ee " is tested as EE. The
    // throw comes before the write, so the field keeps its old value.
    if (!zq::maindata::TdmMainData::IsRiigiKoodText(code) || m_dm.GetRiigiNimi(code).isEmpty())
        throw EZQError(QString(_("Tundmatu riigi kood '%1'")).arg(text));
    field.setAsString(code);
}

void TdmPartnerData::quPartnerCalcFields(zq::db::DataSet& ds) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"RIIGI_NIMI", "RIIGI_KOOD"},
        {"SYNNIRIIGI_NIMI", "SYNNIRIIGI_KOOD"},
        {"DOK_VALJAST_RIIGI_NIMI", "DOK_VALJAST_RIIGI_KOOD"},
        {"KODAKONDSUS_RIIGI_NIMI", "KODAKONDSUS_RIIGI_KOOD"},
        {"MAKSURESIDENTSUS_RIIGI_NIMI", "MAKSURESIDENTSUS_RIIGI_KOOD"}};
    for (const auto& [nameField, codeField] : kNames) {
        zq::db::Field* target = ds.findField(QString::fromLatin1(nameField));
        if (!target)
            continue;
        const QString code = fieldText(ds, codeField).trimmed();
        // An empty code gives null, and so does a closed firm, in which case GetRiigiNimi is not
        // called.
        target->setValue(code.isEmpty() || !m_dm.isFirmaOpen() ? QVariant()
                                                               : QVariant(m_dm.GetRiigiNimi(code)));
    }
}

// --- the business register -----------------------------------------------------------

bool TdmPartnerData::CheckAriregKMKohustus(zq::db::Field& field, bool interactive) {
    zq::db::DataSet& ds = *field.dataSet();
    zq::db::Field* regnr = ds.findField(QStringLiteral("REGNR"));
    if (!regnr || regnr->asString().trimmed().isEmpty())
        return false;
    const QString country = fieldText(ds, "RIIGI_KOOD").trimmed();
    const QString home = zq::maindata::TdmMainData::GetKoduRiigiKood();
    if (!country.isEmpty() && country != home)
        return false;
    TAriregAndmed found;
    QString error;
    const bool answered =
        m_arireg && m_arireg->AriregLookup(regnr->asString().trimmed(), interactive, found, error);
    if (!answered) {
        // Without the register's client the check cannot run; it says so
        // only when the user asked for it.
        if (!m_arireg) {
            if (interactive)
                getUserDialogs().ShowMessage(MessageKind::Information,
                                             _("Äriregistri päring ei ole selles programmis saadaval"),
                                             _("Teade"));
            return false;
        }
        const QString message = _("Äriregistri otsing:") + QStringLiteral(" '") +
                                regnr->asString().trimmed() + QStringLiteral("': ei leidnud reg.nr vastet");
        // When the user did not ask, the miss is reported only if the country is explicitly home
        // and the partner is no person; with an empty country the method just returns false.
        if (interactive)
            getUserDialogs().ShowMessage(MessageKind::Information, message, _("Teade"));
        else if (country == home && isikuTyyp(ds) != 1)
            getUserDialogs().ShowMessage(MessageKind::Warning, message, _("Hoiatus"));
        return false;
    }
    applyAriregAndmed(ds, found);
    return true;
}

void TdmPartnerData::applyAriregAndmed(zq::db::DataSet& ds, const TAriregAndmed& found) {
    if (zq::db::Field* nimi = ds.findField(QStringLiteral("NIMI")); nimi && nimi->asString().isEmpty())
        SetPartnerName(*nimi, found.Nimi, 0, true);
    if (zq::db::Field* km = ds.findField(QStringLiteral("KMREGNR"))) {
        // An ended VAT number while the register shows a valid one, or a dated number the register
        // lacks, brings a warning and no write. Otherwise the register's number is stored, even
        // when it is empty, so a number with neither date is replaced by empty text. The exception
        // is an ended number without a registration date: it is kept when the register has none.
        const bool hasVat = !km->asString().trimmed().isEmpty();
        const zq::db::Field* ended = ds.findField(QStringLiteral("KMREG_KUSTUT_KUUP"));
        const zq::db::Field* since = ds.findField(QStringLiteral("KMREG_KUUP"));
        const bool vatEnded = hasVat && ended && !ended->isNull();
        const bool vatDated = hasVat && since && !since->isNull();
        bool warned = false;
        if (vatEnded && !found.KmRegNr.isEmpty()) {
            getUserDialogs().ShowMessage(
                MessageKind::Warning,
                QStringLiteral("Äriregistri andmetel on hetkel tegu käibemaksukohustuslasega"), _("Hoiatus"));
            warned = true;
        } else if (vatDated && found.KmRegNr.isEmpty()) {
            getUserDialogs().ShowMessage(
                MessageKind::Warning,
                QStringLiteral("Äriregistri andmetel ei ole hetkel tegu käibemaksukohustuslasega"),
                _("Hoiatus"));
            warned = true;
        }
        if (!warned && (!hasVat || !vatEnded || !found.KmRegNr.isEmpty()))
            km->setText(found.KmRegNr);
    }
    if (zq::db::Field* riik = ds.findField(QStringLiteral("RIIGI_KOOD"));
        riik && riik->asString().trimmed().isEmpty())
        riik->setAsString(zq::maindata::TdmMainData::GetKoduRiigiKood());
    // The presence of AADR_PARSED_OK marks a dataset with the split address columns. AADR is
    // written with its change rule active, the parts quietly after it, and the flag last. The
    // register's answer carries no address country, so both country columns are cleared.
    if (!found.Aadress.isEmpty() && ds.findField(QStringLiteral("AADR_PARSED_OK"))) {
        ds.fieldByName(QStringLiteral("AADR")).setAsString(found.Aadress);
        setQuiet(ds.findField(QStringLiteral("AADR_1")), found.Aadr1);
        setQuiet(ds.findField(QStringLiteral("AADR_2")), found.Aadr2);
        setQuiet(ds.findField(QStringLiteral("AADR_COUNTRY_CODE")), {});
        setQuiet(ds.findField(QStringLiteral("AADR_COUNTRY")), {});
        setQuiet(ds.findField(QStringLiteral("AADR_CITY")), found.Linn);
        setQuiet(ds.findField(QStringLiteral("AADR_COUNTY")), found.Maakond);
        setQuiet(ds.findField(QStringLiteral("AADR_POSTALCODE")), found.Postiindeks);
        ds.fieldByName(QStringLiteral("AADR_PARSED_OK")).setAsInteger(1);
    }
    setQuiet(ds.findField(QStringLiteral("MARGE")), found.Staatus);
}

} // namespace zq::partners
