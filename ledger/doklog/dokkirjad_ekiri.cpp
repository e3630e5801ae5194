// The e-mail forms of documents: their datasets, the placeholder lists and
// their expansion, and the subject and body of one document's mail.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/firma_kasutaja_tags.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/doklog/dokkirjad.h"

#include <QHash>

using namespace zq::util;

namespace zq::ledger::doklog {

namespace {

// The bound transaction types of a form, as the list shows them.
const char* const kTehLiigid =
    "CAST(SUBSTRING((SELECT LIST(TRIM(T.TEH_LIIK_KOOD), '; ') FROM TEH_LIIK T "
    "WHERE T.E_KIRJA_VORM_ID = V.E_KIRJA_VORM_ID) FROM 1 FOR 250) AS VARCHAR(250))";

// The editable columns, from which the insert and update statements are built. A new column must
// be added here to be saved. The suffixes matter: BuildEKiriTekst composes names such as
// TEKST_KIRJAL_ERA_2 from a base, _ERA and a language number.
const char* const kVormiColumns[] = {
    "E_KIRJA_VORM_NIMI",     "KASUTA_VAIKIMISI",     "KASUTA_MASS_SAATMISEL", "E_KIRJA_VORM_AKTIIVNE",
    "E_KIRJA_VORM_KASUTAJA", "SAAJA_E_POST",         "KIRJA_PEALKIRI",        "KIRJA_PEALKIRI_2",
    "KIRJA_PEALKIRI_3",      "TEKST_KIRJAL",         "TEKST_KIRJAL_2",        "TEKST_KIRJAL_3",
    "KIRJA_PEALKIRI_ERA",    "KIRJA_PEALKIRI_ERA_2", "KIRJA_PEALKIRI_ERA_3",  "TEKST_KIRJAL_ERA",
    "TEKST_KIRJAL_ERA_2",    "TEKST_KIRJAL_ERA_3"};

// The argument is appended as it stands, so it must begin with a space; it may be a WHERE or an
// ORDER BY clause.
QString vormidSelect(const QString& where) {
    return QStringLiteral("SELECT V.*, ") + QString::fromLatin1(kTehLiigid) +
           QStringLiteral(" AS TEH_LIIGID FROM E_KIRJA_VORMID V") + where;
}

// For SAAJA_E_POST the three lists get "SAAJA_E_POST", ":SAAJA_E_POST" and "SAAJA_E_POST =
// :SAAJA_E_POST". Names and parameters grow in the same loop, so the insert's columns and values
// stay paired.
zq::db::UpdateSql vormidUpdateSql() {
    QStringList names, params, sets;
    for (const char* c : kVormiColumns) {
        const QString name = QString::fromLatin1(c);
        names << name;
        params << u':' + name;
        sets << name + QStringLiteral(" = :") + name;
    }
    zq::db::UpdateSql upd;
    upd.insertSql = QStringLiteral("INSERT INTO E_KIRJA_VORMID (E_KIRJA_VORM_ID, ") +
                    names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:E_KIRJA_VORM_ID, ") +
                    params.join(QStringLiteral(", ")) + u')';
    upd.modifySql = QStringLiteral("UPDATE E_KIRJA_VORMID SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(", LAST_MOD = CURRENT_TIMESTAMP, LAST_MOD_BY = CURRENT_USER "
                                   "WHERE E_KIRJA_VORM_ID = :OLD_E_KIRJA_VORM_ID");
    upd.deleteSql = QStringLiteral("DELETE FROM E_KIRJA_VORMID WHERE E_KIRJA_VORM_ID = :OLD_E_KIRJA_VORM_ID");
    // The refresh uses the list's own select, so a reread row also brings the computed TEH_LIIGID.
    upd.refreshSql = vormidSelect(QStringLiteral(" WHERE V.E_KIRJA_VORM_ID = :E_KIRJA_VORM_ID"));
    return upd;
}

// An absent field gives an empty text, as a blank one does, so callers can try the columns of any
// document dataset and fall back on another.
QString fieldText(const zq::db::DataSet& ds, const char* name) {
    const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->displayText().trimmed() : QString();
}

// "ARVE" -> "Arve".
QString capitalised(const QString& code) {
    QString s = code.trimmed().toLower();
    // An empty text has no first character to change.
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QString tag(const QString& name) {
    return TFirmaKasutajaTags::Placeholder(name);
}

} // namespace

void TdmDokKirjad::createEKiriDatasets() {
    // The form list comes first because its data source is the master of the second dataset.
    zq::db::QueryDataSet& q = newDataSet(
        m_quEKirjaVormid, vormidSelect(QStringLiteral(" ORDER BY V.E_KIRJA_VORM_NIMI, V.E_KIRJA_VORM_ID")));
    q.setObjectName(QStringLiteral("quEKirjaVormid"));
    q.setUpdateSql(vormidUpdateSql());
    q.setGeneratorField({QStringLiteral("E_KIRJA_VORM_ID"), QStringLiteral("GEN_E_KIRJA_VORMID_ID"), 1,
                         zq::db::GeneratorApply::OnPost});
    q.onNewRecord = [this](zq::db::DataSet& ds) { quEKirjaVormidNewRecord(ds); };
    q.onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) { quEKirjaVormidFilterRecord(ds, accept); };
    q.beforeClose = [this](zq::db::DataSet& ds) { quEKirjaVormidBeforeClose(ds); };
    q.afterOpen = [this](zq::db::DataSet& ds) { setEKirjaVormidTexts(ds); };
    m_dsEKirjaVormid = std::make_unique<zq::db::DataSource>(&q);

    zq::db::QueryDataSet& t =
        newDataSet(m_quEKirjaVormiTehLiigid,
                   QStringLiteral("SELECT E_KIRJA_VORM_ID, TEH_LIIK_KOOD, TEH_LIIK_NIMI FROM TEH_LIIK "
                                  "WHERE E_KIRJA_VORM_ID = :E_KIRJA_VORM_ID ORDER BY TEH_LIIK_KOOD"));
    t.setObjectName(QStringLiteral("quEKirjaVormiTehLiigid"));
    zq::db::UpdateSql link;
    // A type is bound to one form at most: binding it here takes it from
    // any other.
    link.insertSql = QStringLiteral("UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = :E_KIRJA_VORM_ID "
                                    "WHERE TEH_LIIK_KOOD = :TEH_LIIK_KOOD");
    // A changed row binds the code it now holds, just as an added one does.
    link.modifySql = link.insertSql;
    link.deleteSql = QStringLiteral("UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = NULL "
                                    "WHERE TEH_LIIK_KOOD = :OLD_TEH_LIIK_KOOD");
    t.setUpdateSql(link);
    // The master's current row supplies :E_KIRJA_VORM_ID, so the detail shows the types of the
    // form the list stands on.
    t.setMasterSource(m_dsEKirjaVormid.get());
    // The select is limited to one form, so a new row takes that form's id, which the binding
    // statement then writes.
    t.onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("E_KIRJA_VORM_ID"),
                    quEKirjaVormid().value(QStringLiteral("E_KIRJA_VORM_ID")));
    };
    // A new form gets its id when it is posted. Without posting it first, the row added here would
    // have no id to bind to.
    t.beforeInsert = [this](zq::db::DataSet& ds) { detailBeforeChange(ds); };
    t.beforeEdit = [this](zq::db::DataSet& ds) { detailBeforeChange(ds); };
    // Adding and removing a binding both change the joined codes in the form list, so both end in
    // the same refresh.
    t.afterPost = [this](zq::db::DataSet& ds) { quEKirjaVormiTehLiigidAfterPost(ds); };
    t.afterDelete = [this](zq::db::DataSet& ds) { quEKirjaVormiTehLiigidAfterPost(ds); };
    t.afterOpen = [](zq::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("E_KIRJA_VORM_ID")).setVisible(false);
        ds.fieldByName(QStringLiteral("TEH_LIIK_KOOD")).setDisplayLabel(_("Kood"));
        ds.fieldByName(QStringLiteral("TEH_LIIK_NIMI")).setDisplayLabel(_("Nimi"));
    };
}

// The list's labels and the texts of empty and flag values.
void TdmDokKirjad::setEKirjaVormidTexts(zq::db::DataSet& ds) {
    const struct {
        const char* name;
        const char* label;
    } labels[] = {{"E_KIRJA_VORM_ID", "ID"},
                  {"KASUTA_VAIKIMISI", "VaikimisiKäsitsi"},
                  {"KASUTA_MASS_SAATMISEL", "VaikimisiMassSaatmisel"},
                  {"E_KIRJA_VORM_AKTIIVNE", "OnAktiivne"},
                  {"E_KIRJA_VORM_KASUTAJA", "KASUTAJA"},
                  {"TEH_LIIGID", "DOK_TEH_LIIGID"},
                  {"SAAJA_E_POST", "Saaja e-post"},
                  {"MADE", "Koostatud"},
                  {"MADE_BY", "Koostaja"},
                  {"LAST_MOD", "Muudetud"},
                  {"LAST_MOD_BY", "Muutja"}};
    for (const auto& l : labels)
        ds.fieldByName(QString::fromLatin1(l.name)).setDisplayLabel(_(QString::fromUtf8(l.label)));
    // The subjects and texts are the editor's: the lists show the settings.
    for (const char* c : kVormiColumns)
        if (QString::fromLatin1(c).startsWith(QStringLiteral("KIRJA_PEALKIRI")) ||
            QString::fromLatin1(c).startsWith(QStringLiteral("TEKST_KIRJAL")))
            ds.fieldByName(QString::fromLatin1(c)).setVisible(false);
    zq::db::Field& nimi = ds.fieldByName(QStringLiteral("E_KIRJA_VORM_NIMI"));
    nimi.setRequired(true);
    nimi.setDisplayLabel(_("Nimetus"));
    zq::db::Field& tehLiigid = ds.fieldByName(QStringLiteral("TEH_LIIGID"));
    // The column is a subquery's result, not a stored one; bindings are changed through the detail
    // dataset.
    tehLiigid.setReadOnly(true);
    tehLiigid.setUpdatable(false);
    // Makes a display handler that shows a hint for a blank value and leaves the stored value
    // alone. The text is copied into the handler, which outlives this call, and is translated each
    // time it is shown.
    const auto emptyAs = [](const char* shown) {
        return [text = QString::fromUtf8(shown)](zq::db::Field& f, QString& out, bool) {
            out = f.asString();
            if (out.trimmed().isEmpty())
                out = _(text);
        };
    };
    ds.fieldByName(QStringLiteral("E_KIRJA_VORM_KASUTAJA")).onGetText = emptyAs("(kõik kasutajad)");
    ds.fieldByName(QStringLiteral("SAAJA_E_POST")).onGetText = emptyAs("(vaikimisi)");
    tehLiigid.onGetText = emptyAs("(kõik)");
    for (const char* flag : {"KASUTA_VAIKIMISI", "KASUTA_MASS_SAATMISEL", "E_KIRJA_VORM_AKTIIVNE"})
        ds.fieldByName(QString::fromLatin1(flag)).onGetText = [this](zq::db::Field& f, QString& out, bool) {
            // Null shows as empty, 1 as the yes text and any other number as the no text.
            out = f.value().isNull() ? QString() : (f.value().toInt() == 1 ? m_dm.JahText : m_dm.EiText);
        };
    // The update statement itself sets LAST_MOD and LAST_MOD_BY, so the dataset must not write the
    // stamps.
    for (const char* stamp : {"MADE", "MADE_BY", "LAST_MOD", "LAST_MOD_BY"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(stamp)))
            f->setUpdatable(false);
}

void TdmDokKirjad::quEKirjaVormidNewRecord(zq::db::DataSet& ds) {
    // A new form can be chosen at once but is a default for neither single nor mass sending until
    // the user marks it.
    ds.setValue(QStringLiteral("E_KIRJA_VORM_AKTIIVNE"), 1);
    ds.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 0);
    ds.setValue(QStringLiteral("KASUTA_MASS_SAATMISEL"), 0);
}

// Offered: active forms and the one asked for, of every user or this one.
void TdmDokKirjad::quEKirjaVormidFilterRecord(zq::db::DataSet& ds, bool& accept) {
    const int id = ds.value(QStringLiteral("E_KIRJA_VORM_ID")).toInt();
    const bool aktiivne = ds.value(QStringLiteral("E_KIRJA_VORM_AKTIIVNE")).toInt() == 1;
    const QString kasutaja = ds.value(QStringLiteral("E_KIRJA_VORM_KASUTAJA")).toString().trimmed();
    // Being asked for by id overrides the inactive flag but not the owner: inactive form 12 passes
    // when 12 is requested, yet is still refused if it belongs to another user. A requested id of
    // 0 means none. A blank owner means every user, and user names compare without regard to case.
    accept = (aktiivne || (m_requestedEKirjaVormId > 0 && id == m_requestedEKirjaVormId)) &&
             (kasutaja.isEmpty() ||
              kasutaja.compare(m_dm.Kasutaja().UserName.trimmed(), Qt::CaseInsensitive) == 0);
}

void TdmDokKirjad::quEKirjaVormidBeforeClose(zq::db::DataSet&) {
    // With the detail closed there is nothing to hand on or to close.
    if (!m_quEKirjaVormiTehLiigid->isActive())
        return;
    // Closing the form list is the moment the document types learn of changed bindings, so the
    // next mail finds its form by them.
    syncEKirjaVormIds();
    m_quEKirjaVormiTehLiigid->close();
}

void TdmDokKirjad::syncEKirjaVormIds() {
    // Without document types there is no receiver, and without an open company no transaction to
    // read on.
    if (!m_eKiriDokTypes || !m_dm.isFirmaOpen())
        return;
    // Maps a type's code to its form id. Unbound types are left out, so absence from the map means
    // no form.
    QHash<QString, int> vormid;
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT TEH_LIIK_KOOD, E_KIRJA_VORM_ID FROM TEH_LIIK "
                                       "WHERE E_KIRJA_VORM_ID IS NOT NULL"));
    q.open();
    // Codes are trimmed so that padding from the database does not become part of the key.
    while (q.next())
        vormid.insert(q.value(0).toString().trimmed(), q.value(1).toInt());
    q.close();
    scope.commit();
    m_eKiriDokTypes->SetEKirjaVormIds(vormid);
}

// A binding changed TEH_LIIGID of this form and of the one a type left.
void TdmDokKirjad::quEKirjaVormiTehLiigidAfterPost(zq::db::DataSet&) {
    zq::db::QueryDataSet& vormid = quEKirjaVormid();
    // The list is left as it is while closed or while a form is being edited.
    if (!vormid.isActive() || vormid.isEditing())
        return;
    // Fetches all forms rather than the current one: moving a type from form 3 to form 5 changes
    // the joined codes of both. Rows are matched by id and just TEH_LIIGID is taken over.
    zq::db::Query q(*vormid.transaction(), QStringLiteral("SELECT V.E_KIRJA_VORM_ID, ") +
                                               QString::fromLatin1(kTehLiigid) +
                                               QStringLiteral(" AS TEH_LIIGID FROM E_KIRJA_VORMID V"));
    q.open();
    vormid.applyFetched(QStringLiteral("E_KIRJA_VORM_ID"), q, {QStringLiteral("TEH_LIIGID")});
    q.close();
}

// --- placeholders ------------------------------------------------------------------

void TdmDokKirjad::AddFirmaTags(QStringList& list) {
    // The separator divides these names from what the list already holds; an empty list gets none
    // in front.
    if (!list.isEmpty())
        list << QStringLiteral("-");
    list << TFirmaKasutajaTags::firmaTagNames();
}

void TdmDokKirjad::AddKasutajaTags(QStringList& list) {
    if (!list.isEmpty())
        list << QStringLiteral("-");
    list << QStringLiteral("-") << TFirmaKasutajaTags::kasutajaTagNames();
}

void TdmDokKirjad::AddFirmaKasutajaTags(QStringList& list) {
    AddFirmaTags(list);
    AddKasutajaTags(list);
}

// Bare names, without the <# and #> that stand around them in a text.
void TdmDokKirjad::AddDokTags(QStringList& list) {
    for (const char* name :
         {"DOK_TYYP_KOOD", "DOK_NR", "DOK_KUUP", "DOK_TEG_NIMI", "ALT_VORM_NIMI", "DOK_ALT_NIMI",
          "DOK_TEG_NR", "PART_KOOD", "PART_NIMI", "SELGITUS", "DOK_FAILI_NIMI"})
        list << QString::fromLatin1(name);
}

QString TdmDokKirjad::GetFirmaKasutajaTagValue(const QString& name) const {
    return zq::maindata::firmaKasutajaTags(m_dm).GetFirmaKasutajaTagValue(name);
}

QString TdmDokKirjad::ExpandFirmaKasutajaTags(const QString& text, const QString& dokFailiNimi) const {
    return zq::maindata::firmaKasutajaTags(m_dm).ExpandFirmaKasutajaTags(text, dokFailiNimi);
}

// Works in steps whose order matters: the recipient, the document's fields, the two names of the
// document form, then the company and user. With DOK_TYYP_KOOD "ARVE", DOK_NR "17", a visible but
// blank DOK_TEG_NR and no other names, "<#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>" becomes "Arve nr 17".
QString TdmDokKirjad::ExpandDokTags(const QString& text, const zq::db::DataSet& ds, const QString& saajaNimi,
                                    const QString& altVormNimi, const QString& dokFailiNimi) const {
    QString out = text;
    const QString saaja = tag(QStringLiteral("SAAJA_PART_NIMI"));
    // Without a recipient name the placeholder turns into that of PART_NIMI, which the loop below
    // fills. This must therefore stay ahead of the loop.
    if (out.contains(saaja))
        out.replace(saaja, saajaNimi.isEmpty() ? tag(QStringLiteral("PART_NIMI")) : saajaNimi);
    for (const zq::db::Field* f : ds.fieldList()) {
        // A hidden field is passed over here, so its placeholder stays unless a later step knows
        // the name.
        if (!f->isVisible())
            continue;
        const QString placeholder = tag(f->fieldName());
        if (!out.contains(placeholder))
            continue;
        QString value = f->displayText().trimmed();
        // A document without its own number text falls back on DOK_NR.
        if (value.isEmpty() && f->fieldName() == QStringLiteral("DOK_TEG_NR"))
            value = fieldText(ds, "DOK_NR");
        // A blank name falls back on the type code in capitalised form, "ARVE" giving "Arve".
        if (value.isEmpty() && f->fieldName() == QStringLiteral("DOK_TEG_NIMI"))
            value = capitalised(fieldText(ds, "DOK_TYYP_KOOD"));
        out.replace(placeholder, value);
    }
    // Replaced even when altVormNimi is empty, so the placeholder then disappears from the text.
    out.replace(tag(QStringLiteral("ALT_VORM_NIMI")), altVormNimi);
    const QString altNimi = tag(QStringLiteral("DOK_ALT_NIMI"));
    if (out.contains(altNimi)) {
        // The first of these that is not blank wins: the alternative form's name, the document's
        // DOK_TEG_NIMI, the capitalised type code.
        QString value = altVormNimi;
        if (value.isEmpty())
            value = fieldText(ds, "DOK_TEG_NIMI");
        if (value.isEmpty())
            value = capitalised(fieldText(ds, "DOK_TYYP_KOOD"));
        out.replace(altNimi, value);
    }
    // Company and user values are looked up just when some placeholder is still left.
    if (out.contains(QStringLiteral("<#")))
        out = ExpandFirmaKasutajaTags(out, dokFailiNimi);
    return out;
}

// --- the partner and the texts of one mail -------------------------------------------

std::optional<TEKiriPartner> TdmDokKirjad::partnerOf(const zq::db::DataSet& ds, int partId) const {
    // Without document types no partner can be found, and the callers then return 0.
    return m_eKiriDokTypes ? m_eKiriDokTypes->PartnerOf(ds, partId) : std::nullopt;
}

int TdmDokKirjad::GetPartnerKeel(const zq::db::DataSet& ds, int partId) const {
    // With no partner given, the document's own KASUTA_TEIST_KEELT decides if the dataset has that
    // field, even when its value is null and reads as 0. A given partId skips the document's field
    // and asks for that partner. An unknown partner counts as language 0, the own one.
    if (partId == 0)
        if (const zq::db::Field* f = ds.findField(QStringLiteral("KASUTA_TEIST_KEELT")))
            return f->value().toInt();
    const std::optional<TEKiriPartner> p = partnerOf(ds, partId);
    return p ? p->keel : 0;
}

int TdmDokKirjad::GetPartnerIsikuTyyp(const zq::db::DataSet& ds, int partId) const {
    // Follows the same order as GetPartnerKeel, with PART_ISIKU_TYYP as the document's field.
    // BuildEKiriTekst takes 1 as a private person.
    if (partId == 0)
        if (const zq::db::Field* f = ds.findField(QStringLiteral("PART_ISIKU_TYYP")))
            return f->value().toInt();
    const std::optional<TEKiriPartner> p = partnerOf(ds, partId);
    return p ? p->isikuTyyp : 0;
}

// Finds the form id, opens the filtered form list, settles on a form, copies its texts out, closes
// the list and fills the gaps with built-in texts. The outputs are emptied first, so a cancelled
// choice leaves them empty.
bool TdmDokKirjad::BuildEKiriTekst(zq::db::DataSet& ds, QString& subject, bool massSaatmine,
                                   const QString& tehLiik, int altSaajaPartId, QString& saajaEPost,
                                   QString& body) {
    subject.clear();
    body.clear();
    saajaEPost.clear();
    int vormId = 0;
    if (m_eKiriDokTypes) {
        // An explicit type goes before the document's own TEH_LIIK_KOOD. Just the explicit one
        // raises the error when it is not found; otherwise vormId stays 0 and no particular form
        // is requested.
        const QString tt = tehLiik.trimmed().isEmpty() ? fieldText(ds, "TEH_LIIK_KOOD") : tehLiik.trimmed();
        const std::optional<int> found = m_eKiriDokTypes->EKirjaVormId(fieldText(ds, "DOK_TYYP_KOOD"), tt);
        if (found)
            vormId = *found;
        else if (!tehLiik.trimmed().isEmpty())
            throw EZQError(QStringLiteral("Unsupported usage of ") + tehLiik.trimmed());
    }
    const int keel = GetPartnerKeel(ds, altSaajaPartId);
    const bool era = GetPartnerIsikuTyyp(ds, altSaajaPartId) == 1;

    zq::db::QueryDataSet& vormid = quEKirjaVormid();
    // Set before the list opens, because the filter reads it to let an inactive bound form
    // through.
    m_requestedEKirjaVormId = vormId;
    // Brings the shared form list back to closed and unfiltered with no form requested. Each way
    // out after this point has to run it, or the form editor would later see a filtered list.
    const auto reset = [&] {
        if (vormid.isActive())
            vormid.close();
        vormid.setFiltered(false);
        m_requestedEKirjaVormId = 0;
    };
    bool chosen = false;
    try {
        // The list may be open from earlier use, so it is closed and opened again under the
        // filter.
        if (vormid.isActive())
            vormid.close();
        vormid.setFiltered(true);
        vormid.open();
        // Counted up to two: one form is taken without asking.
        int offered = 0;
        if (!vormid.isEmpty()) {
            vormid.first();
            // A step that succeeds proves a second form exists, so there is no need to walk the
            // whole list. The cursor then returns to the first row, since the step may have moved
            // it.
            offered = vormid.moveBy(1) == 1 ? 2 : 1;
            vormid.first();
        }
        // For mass sending a single offered form is not enough: it must also be the bound one or
        // carry the mass-sending flag, which the next branch tests.
        if (offered == 1 && !massSaatmine) {
            chosen = true;
        } else if (offered > 0) {
            const QString flag =
                massSaatmine ? QStringLiteral("KASUTA_MASS_SAATMISEL") : QStringLiteral("KASUTA_VAIKIMISI");
            // The bound form comes first and the default flag is tried when that form is not bound
            // or not in the filtered list.
            const bool positioned =
                (vormId > 0 && vormid.locate(QStringLiteral("E_KIRJA_VORM_ID"), vormId)) ||
                vormid.locate(flag, 1);
            if (massSaatmine) {
                // Nobody is asked during mass sending, so without a bound or flagged form the
                // built-in texts are used.
                chosen = positioned;
            } else {
                // The row found above is where the choice starts; the user may move to another,
                // and the texts are read from the row the list stands on afterwards.
                if (m_eKirjaVormiValija &&
                    !m_eKirjaVormiValija->ValiVorm(vormid, _("E-kirja vormi valik"),
                                                   QStringLiteral("E_KIRJA_VORM_ID"))) {
                    // This return bypasses the reset further down, so the list is restored here.
                    reset();
                    return false;
                }
                chosen = true;
            }
        }
        if (chosen) {
            // The private person's text first, then the ordinary one, each
            // language from the partner's down to the own one.
            const auto pick = [&](const char* column) {
                // For keel 2 and a private person the subject is sought in KIRJA_PEALKIRI_ERA_3,
                // KIRJA_PEALKIRI_3, KIRJA_PEALKIRI_ERA_2, KIRJA_PEALKIRI_2, KIRJA_PEALKIRI_ERA and
                // KIRJA_PEALKIRI, and the first that is not blank is returned untrimmed. For
                // others the _ERA columns are skipped. The columns end at _3, which matches keel 0
                // to 2.
                const QString base = QString::fromLatin1(column);
                for (int l = keel; l >= 0; --l) {
                    const QString suffix = l == 0 ? QString() : u'_' + QString::number(l + 1);
                    if (era) {
                        const QString v = vormid.value(base + QStringLiteral("_ERA") + suffix).toString();
                        if (!v.trimmed().isEmpty())
                            return v;
                    }
                    const QString v = vormid.value(base + suffix).toString();
                    if (!v.trimmed().isEmpty())
                        return v;
                }
                return QString();
            };
            // Body and subject are sought separately, so a form with a translated subject but no
            // translated body gives a mail in two languages.
            body = pick("TEKST_KIRJAL");
            subject = pick("KIRJA_PEALKIRI");
            saajaEPost = vormid.value(QStringLiteral("SAAJA_E_POST")).toString().trimmed();
        }
    } catch (...) {
        // The list is restored on an error too, and the error then goes on to the caller.
        reset();
        throw;
    }
    // Closes the list, so anything needed from the form must have been copied out before this.
    reset();

    const QString firma = m_dm.GetFirKoguNimi().trimmed();
    // Tests whether the dataset has partner columns at all, not whether they hold a value.
    const bool hasPartner =
        ds.findField(QStringLiteral("PART_NIMI")) || ds.findField(QStringLiteral("PART_ID"));
    // A single mail gets "<#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#> - <#PART_NIMI#> - <#DOK_KUUP#>" after
    // the company's name; mass sending stops after the number. The placeholders are filled later
    // by ExpandDokTags.
    if (subject.trimmed().isEmpty()) {
        subject = firma + QStringLiteral(" <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>");
        if (!massSaatmine) {
            if (hasPartner)
                subject += QStringLiteral(" - <#PART_NIMI#>");
            subject += QStringLiteral(" - <#DOK_KUUP#>");
        }
    }
    // A single mail may keep an empty body, while mass sending gets a built-in one.
    if (massSaatmine && body.trimmed().isEmpty()) {
        // There are two built-in languages: keel 0 gets the Estonian text and any other value the
        // English one.
        const bool own = keel == 0;
        QString greeting = QStringLiteral("Tere!");
        if (!own)
            greeting = !hasPartner ? QStringLiteral("Hello!")
                                   : (era ? QStringLiteral("Dear <#PART_NIMI#>,")
                                          : QStringLiteral("Dear representative of <#PART_NIMI#>,"));
        const zq::maindata::TFirmaInfo& f = m_dm.Firma();
        // The document's file name goes in as a placeholder, because it is not known here;
        // ExpandDokTags receives it as dokFailiNimi.
        body =
            greeting + QStringLiteral("\r\n\r\n") +
            (own ? QStringLiteral("Saadame arve / dokumendi.")
                 : QStringLiteral("Please find an invoice / document enclosed.")) +
            QStringLiteral("\r\n") + tag(TFirmaKasutajaTags::dokFailiNimiTag()) + QStringLiteral("\r\n\r\n") +
            (own ? QStringLiteral("Tervitades,") : QStringLiteral("Best regards,")) + QStringLiteral("\r\n") +
            firma + QStringLiteral("\r\n") + f.AADR.trimmed() + QStringLiteral("\r\n") +
            (own ? QStringLiteral("Tel: ") : QStringLiteral("Phone: ")) + f.TELEFON.trimmed();
        // The fax line is left out when the company has no fax number, unlike the phone line,
        // which is written even without a number.
        if (!f.FAX.trimmed().isEmpty())
            body += QStringLiteral("\r\n") + (own ? QStringLiteral("Faks: ") : QStringLiteral("Fax: ")) +
                    f.FAX.trimmed();
    }
    return true;
}

} // namespace zq::ledger::doklog
